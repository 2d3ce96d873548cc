#pragma once

#include "common/files/WriteResult.h"

#include <QString>

#include <functional>

namespace zq7 {

// Writers that take only a file name (a printer's output file, a picture) write straight into
// their file: one stopped half way, cancelled or failed, would leave a partial file that looks
// whole. WriteWholeFile hands write the name of a new empty file beside target, and that file
// takes target's place only when write returns true; otherwise it is removed, and target stays
// as it was. Not ok with an empty error: write stopped; with an error: the file beside target
// could not be made or put in its place.
WriteResult WriteWholeFile(const QString& target,
                           const std::function<bool(const QString& path)>& write);

}  // namespace zq7
