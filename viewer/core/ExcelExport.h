#pragma once

#include "common/files/TextLines.h"
#include "viewer/core/ExportProgress.h"
#include "viewer/core/SampleState.h"

#include <QString>

#include <optional>

namespace zq7 {

// Samples below the header row of one data sheet.
inline constexpr qsizetype kSamplesPerSheet = 60000;

// Writes the selected range as a workbook to path. Sample k goes to the sheet "Data" & (k \ 60000
// + 1), row (k mod 60000) + 2, under the header cells A1 "Date/Time" and B1 "PV": its label as a
// text cell in column A, its value in column B as the number that NumberText writes (a value
// without a number, such as an infinity, as that text). The sheets stand from the highest number
// down to "Data1"; an empty range gives "Data1" with its header alone. The workbook is built in a
// temporary file with rows streamed to disk, so a range of millions of samples takes little
// memory, and replaces path only when complete: a failed export leaves the old file as it was.
// progress is told how far the workbook has come, counting each sample twice: once as its row
// is written, once as the workbook is packed and copied into place.
WriteResult ExportExcel(const QString& path, const SampleState& state,
                        const ExportProgress& progress = {});

// The number a spreadsheet reads from the entry NumberText(value), found without that text: value
// rounded to 15 significant digits. Nothing where the entry reads as no number: an infinity, or a
// value that rounds beyond the largest double.
std::optional<double> EntryNumber(double value);

}  // namespace zq7
