#pragma once

#include <QByteArray>
#include <QString>

namespace zq7 {

// Appends one data-log line to the end of a file in a single write and closes the file again, so
// that the viewer may read it at any time. A missing file is created; its folder never is, and an
// existing file is never truncated. False when the file cannot be opened or the line was not
// written whole.
bool AppendLogLine(const QString& file, const QByteArray& line);

}  // namespace zq7
