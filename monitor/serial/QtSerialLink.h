#pragma once

#include <QSerialPort>

#include "monitor/serial/SerialLink.h"

namespace zq7 {

// SerialLink on Qt SerialPort. "COMn" is the device that ResolvePortDevice names. Opening a link
// that is open closes its port first. Bytes that arrive during Write, GatherFor or ReadAll raise
// no DataReceived from inside those calls: the caller is still busy with the port.
class QtSerialLink : public SerialLink {
    Q_OBJECT

public:
    explicit QtSerialLink(const QString& programFolder, QObject* parent = nullptr);

    OpenResult Open(int portNumber, const QString& settings) override;
    void Close() override;
    bool IsOpen() const override;
    bool Write(const QByteArray& bytes) override;
    void SetRts(bool on) override;
    QByteArray GatherFor(int ms) override;
    QByteArray ReadAll() override;
    void ClearInput() override;

private:
    bool WaitUntilSent();
    void OnReadyRead();
    void OnError(QSerialPort::SerialPortError error);
    void LoseLink();
    void ReportMissedData();

    QString programFolder_;
    QString portName_;
    QString device_;  // the open port's device file
    QSerialPort* port_;
    int openCount_ = 0;  // tells a loss report of an earlier open from one of this open
    bool busy_ = false;  // inside a call that reads the port itself
    bool missedData_ = false;
};

}  // namespace zq7
