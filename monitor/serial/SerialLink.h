#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

namespace zq7 {

// The serial control's operations that the monitor uses. One link is one port; the monitor's main
// window has one, and the port dialog has its own for probing.
class SerialLink : public QObject {
    Q_OBJECT

public:
    // Error numbers the callers test for; any other failure carries only a description.
    static constexpr int kErrorNoSuchPort = 8002;
    static constexpr int kErrorPortInUse = 8005;
    static constexpr int kErrorOther = -1;

    struct OpenResult {
        bool ok = false;
        int error = 0;        // 0, kErrorNoSuchPort, kErrorPortInUse or kErrorOther
        QString description;  // shown to the user when the open failed
    };

    using QObject::QObject;
    ~SerialLink() override = default;

    // Port number n stands for "COMn"; settings are baud, parity, data bits and stop bits joined by
    // commas ("9600,N,8,1"). Settings the port refuses fail the open; nothing is half-applied.
    virtual OpenResult Open(int portNumber, const QString& settings) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    // Writes the bytes and returns once they have left (or failed). False on failure; the link has
    // then reported the failure through LinkLost when the device is gone.
    virtual bool Write(const QByteArray& bytes) = 0;
    // A device without an RTS line is not an error: the call then does nothing.
    virtual void SetRts(bool on) = 0;
    // Every byte that arrives within ms milliseconds from now, including those already waiting.
    virtual QByteArray GatherFor(int ms) = 0;
    // Every byte waiting now.
    virtual QByteArray ReadAll() = 0;
    // Drops every byte waiting in the input buffer.
    virtual void ClearInput() = 0;

signals:
    // Bytes are waiting to be read (the data-received event).
    void DataReceived();
    // The device failed or vanished while open; the link is closed already when this is emitted.
    void LinkLost(const QString& description);
};

}  // namespace zq7
