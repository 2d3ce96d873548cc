#pragma once

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QString>

#include <memory>
#include <vector>

namespace zq7::metersim {

// A pseudo-terminal whose slave side is linked as the monitor's port. One slave descriptor stays
// open here so that reads on the master never fail while the monitor has the port closed.
class PseudoTerminal : public QObject {
    Q_OBJECT

public:
    explicit PseudoTerminal(QString linkPath, QObject* parent = nullptr);
    ~PseudoTerminal() override;

    // Opens a new pseudo-terminal and points the link at it.
    bool Open(QString* error);
    // Closes both sides and removes the link: an open port on the slave sees the device vanish.
    void Close();
    bool IsOpen() const { return master_ >= 0; }
    // Bytes the line cannot take (nobody reads the port and its buffer is full) are dropped.
    void Write(const QByteArray& bytes);

    QString LinkPath() const { return linkPath_; }
    QString SlavePath() const { return slavePath_; }

signals:
    void BytesReceived(const QByteArray& bytes);

private:
    void OnReadable();
    bool Link(QString* error);
    void Unlink();

    QString linkPath_;
    QString slavePath_;
    int master_ = -1;
    int slave_ = -1;
    std::vector<int> parkedSlaves_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace zq7::metersim
