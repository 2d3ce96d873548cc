#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>

namespace zq7::metersim {

// The frame log: "<ms since start> RECV|SEND <hex bytes>", one line per request received and per
// chunk sent, flushed at once so that tests can read it while the simulator runs.
class FrameLog {
public:
    explicit FrameLog(const QElapsedTimer& clock) : clock_(clock) {}

    // Without a path the log is off.
    bool Open(const QString& path, QString* error);
    void Record(const char* direction, const QByteArray& bytes);

private:
    const QElapsedTimer& clock_;
    QFile file_;
};

}  // namespace zq7::metersim
