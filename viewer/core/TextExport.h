#pragma once

#include "common/files/TextLines.h"
#include "viewer/core/ExportProgress.h"
#include "viewer/core/SampleState.h"

#include <QString>

#include <cstdint>

namespace zq7 {

// text preceded by blanks up to 10 characters; a text of 10 or more characters unchanged.
QString RightAlign10(const QString& text);

// One line of the text export without its line end: index -1 gives the header ("Date/Time",
// blanks, "PV" right-aligned in a column of 10), any other index the sample of the range at that
// index: its label, one blank and its value right-aligned in 10 characters (longer values whole).
// An index outside the range gives an empty text.
QString FormatTextLine(const SampleState& state, std::int32_t index);

// The header and every sample of the selected range, each line ended by CR LF, as 8-bit text.
// The file is written beside the target and renamed over it when complete, so a failed export
// leaves the old file as it was. progress is told the samples written of the range's.
WriteResult WriteTextExport(const QString& path, const SampleState& state,
                            const ExportProgress& progress = {});

}  // namespace zq7
