#include "monitor/core/AppendLogLine.h"

#include <QFile>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <unistd.h>
#endif

namespace zq7 {

#ifdef Q_OS_WIN

bool AppendLogLine(const QString& file, const QByteArray& line) {
    QFile out(file);
    // Unbuffered: the line reaches the file in one write call, not at close.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) return false;
    const bool whole = out.write(line) == line.size();
    out.close();
    return whole;
}

#else

// The system calls themselves: a cycle writes up to 100 lines within one tick, and QFile adds two
// status queries and a seek to every line.
bool AppendLogLine(const QString& file, const QByteArray& line) {
    const int fd = ::open(QFile::encodeName(file).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const ssize_t written = ::write(fd, line.constData(), static_cast<std::size_t>(line.size()));
    const bool closed = ::close(fd) == 0;
    return written == line.size() && closed;
}

#endif

}  // namespace zq7
