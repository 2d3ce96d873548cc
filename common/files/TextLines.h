#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace zq7 {

// The settings and data files are 8-bit text (Latin-1 both ways). A line ends at CR LF or at a
// lone CR; a lone LF stays in the line. A last line without an end still counts.
QStringList SplitLines(const QByteArray& bytes);

// Every line of a file; nothing when it cannot be opened or read.
std::optional<QStringList> ReadTextLines(const QString& path);

// The first `count` lines of a file; nothing when the file is missing, unreadable or shorter,
// so that the caller falls back to the defaults of all its values.
std::optional<QStringList> ReadSettingsLines(const QString& path, int count);

struct WriteResult {
    bool ok = false;
    QString error;  // why it failed, for a message naming the file
};

// Replaces the file with the lines, each ended by CR LF, through a temporary file that is renamed
// over it: a crash mid-write never leaves half a file.
WriteResult WriteSettingsLines(const QString& path, const QStringList& lines);

}  // namespace zq7
