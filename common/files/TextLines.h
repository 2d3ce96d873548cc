#pragma once

#include "common/files/WriteResult.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace zq7 {

// The settings files are 8-bit text (Latin-1 both ways). A line ends at CR LF, at a lone CR or at
// a lone LF, so that a file edited on any system reads alike; the writers always end lines with
// CR LF. A last line without an end still counts.
QStringList SplitLines(const QByteArray& bytes);

// Every line of a file; nothing when it cannot be opened or read.
std::optional<QStringList> ReadTextLines(const QString& path);

// The first `count` lines of a file; nothing when the file is missing, unreadable or shorter,
// so that the caller falls back to the defaults of all its values.
std::optional<QStringList> ReadSettingsLines(const QString& path, int count);

// Who may read a settings file: everyone the system lets, or its owner alone (passwords).
enum class FileAccess { Shared, OwnerOnly };

// Replaces the file with the lines, each ended by CR LF, through a temporary file that is renamed
// over it: a crash mid-write never leaves half a file.
WriteResult WriteSettingsLines(const QString& path, const QStringList& lines,
                               FileAccess access = FileAccess::Shared);

}  // namespace zq7
