#pragma once

#include "common/files/WriteResult.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zq7 {

// The settings files are 8-bit text (Latin-1 both ways). A line ends at CR LF, at a lone CR or at
// a lone LF, so that a file edited on any system reads alike; the writers always end lines with
// CR LF. A last line without an end still counts.
//
// No setting needs more than kMaxSettingsLine characters: the entry fields take no more, the
// writers store no more, and the readers take a longer line as a bad value. A reader reads only
// the lines it needs and keeps only that much of each, so a file of any size costs it little.
inline constexpr qsizetype kMaxSettingsLine = 255;

// A line that no setting can be: longer than kMaxSettingsLine.
bool IsTooLong(const QString& line);

// Up to the first `count` lines of a file (fewer when it has fewer), each cut after
// kMaxSettingsLine + 1 characters, so that a line too long still shows as such (IsTooLong).
// Nothing when the file cannot be opened or read.
std::optional<QStringList> ReadFirstLines(const QString& path, int count);

// The first `count` lines of a file; nothing when the file is missing, unreadable, shorter or
// holds a line too long among them, so that the caller falls back to the defaults of all its
// values.
std::optional<QStringList> ReadSettingsLines(const QString& path, int count);

// Who may read a settings file: everyone the system lets, or its owner alone (passwords).
enum class FileAccess { Shared, OwnerOnly };

// Replaces the file with the lines, each ended by CR LF, through a temporary file that is renamed
// over it: a crash mid-write never leaves half a file. A line that the readers would not take
// back (a character outside Latin-1, more than kMaxSettingsLine characters) leaves the file as
// it was.
WriteResult WriteSettingsLines(const QString& path, const QStringList& lines,
                               FileAccess access = FileAccess::Shared);

}  // namespace zq7
