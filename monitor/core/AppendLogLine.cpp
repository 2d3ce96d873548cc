#include "monitor/core/AppendLogLine.h"

#include <QFile>

#include <cerrno>
#include <system_error>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cstdio>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace zq7 {
namespace {

// The system calls themselves: a cycle writes up to 100 lines within one tick, and QFile adds two
// status queries and a seek to every line.
#ifdef Q_OS_WIN
int OpenForAppend(const QString& file) {
    return ::_wopen(reinterpret_cast<const wchar_t*>(file.utf16()),
                    _O_WRONLY | _O_APPEND | _O_CREAT | _O_BINARY | _O_NOINHERIT,
                    _S_IREAD | _S_IWRITE);
}
std::int64_t EndOf(int fd) { return ::_lseeki64(fd, 0, SEEK_END); }
bool CutBackTo(int fd, std::int64_t length) { return ::_chsize_s(fd, length) == 0; }
int Close(int fd) { return ::_close(fd); }
#else
int OpenForAppend(const QString& file) {
    return ::open(QFile::encodeName(file).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC,
                  0666);
}
std::int64_t EndOf(int fd) { return ::lseek(fd, 0, SEEK_END); }
bool CutBackTo(int fd, std::int64_t length) { return ::ftruncate(fd, length) == 0; }
int Close(int fd) { return ::close(fd); }
#endif

WriteResult Failed(int error) {
    return {false, QString::fromStdString(std::generic_category().message(error))};
}

}  // namespace

std::int64_t SystemWrite(int fd, const char* data, std::int64_t size) {
#ifdef Q_OS_WIN
    return ::_write(fd, data, static_cast<unsigned>(size));
#else
    return ::write(fd, data, static_cast<std::size_t>(size));
#endif
}

WriteResult AppendLogLine(const QString& file, const QByteArray& line, WriteCall write) {
    const int fd = OpenForAppend(file);
    if (fd < 0) return Failed(errno);
    const char* data = line.constData();
    std::int64_t left = line.size();
    int error = 0;
    while (left > 0) {
        const std::int64_t written = write(fd, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            error = written < 0 ? errno : EIO;
            break;
        }
        data += written;
        left -= written;
    }
    // A torn line would glue the next one to itself. The file's length before the line is asked
    // for only now: a seek before every line would cost a tenth of the logging.
    if (error != 0 && left < line.size()) {
        const std::int64_t written = line.size() - left;
        const std::int64_t end = EndOf(fd);
        if (end >= written) CutBackTo(fd, end - written);
    }
    if (Close(fd) != 0 && error == 0) error = errno;
    return error == 0 ? WriteResult{true, {}} : Failed(error);
}

}  // namespace zq7
