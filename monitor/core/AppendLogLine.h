#pragma once

#include "common/files/WriteResult.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace zq7 {

// One write call of the system: the number of bytes written, or -1 with errno set.
using WriteCall = std::int64_t (*)(int fd, const char* data, std::int64_t size);

// The system's own write call.
std::int64_t SystemWrite(int fd, const char* data, std::int64_t size);

// Appends one data-log line to the end of a file and closes the file again, so that the viewer
// may read it at any time. A missing file is created; its folder never is, and an existing file
// is never truncated below its length before the line. A line that cannot be written whole (a
// full disk) is taken out again: the file goes back to its length before it, so that the next
// line does not run on from a torn one. The result says why a line was not written.
// `write` stands for the system's write call, so that tests can run out of space part-way.
WriteResult AppendLogLine(const QString& file, const QByteArray& line,
                          WriteCall write = SystemWrite);

}  // namespace zq7
