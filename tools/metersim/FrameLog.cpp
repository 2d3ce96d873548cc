/*
 * Writes the frame log to a file when it is opened with a path; otherwise Record does nothing.
 */
#include "tools/metersim/FrameLog.h"

namespace zq7::metersim {

bool FrameLog::Open(const QString& path, QString* error) {
    if (path.isEmpty()) {
        return true;
    }
    file_.setFileName(path);
    // Truncate starts a fresh log each run.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = path + ": " + file_.errorString();
        return false;
    }
    return true;
}

void FrameLog::Record(const char* direction, const QByteArray& bytes) {
    if (!file_.isOpen()) {
        return;
    }
    // A line looks like "1532 SEND 02 41 03": the elapsed ms of the shared clock, the caller's
    // direction and the bytes as upper-case hex.
    const QByteArray line = QByteArray::number(clock_.elapsed()) + ' ' + direction + ' ' +
                            bytes.toHex(' ').toUpper() + '\n';
    file_.write(line);
    file_.flush();
}

}  // namespace zq7::metersim
