#pragma once

#include "common/grid/Grid.h"
#include "viewer/core/SampleState.h"

#include <QString>

#include <functional>

class QLabel;
class QPrinter;

namespace zq7 {

class ChartWidget;
class CommonDialog;

// The main window's exports and chart print. Each runs to its end on the caller's thread; a
// cancelled dialog ends it without a word, a failure is told in a message box. None ever writes
// over the open data file: a name that leads to it is refused with a message, and a save dialog
// is then shown again.

// Save to Text: the save dialog, the ".TXT" extension, "Overwrite?" for an existing file, then
// the selected range written with lblMSG showing "Please wait. Data saving...". Work that lasts
// more than a second shows its progress with the hourglass, and the window repaints meanwhile.
void SaveToText(CommonDialog& dialogs, const SampleState& samples, QLabel& lblMSG);
// Save to Excel: the same with ".XLS" and the workbook.
void SaveToExcel(CommonDialog& dialogs, const SampleState& samples, QLabel& lblMSG);
// Save Graph: the chart as a BMP picture under the chosen name as typed. An existing BMP picture
// is replaced without a question; any other existing file only after "Overwrite?". A picture
// that cannot be written whole leaves the file as it was.
void SaveGraph(CommonDialog& dialogs, ChartWidget& chart, const QString& dataFile);
// The chart on one landscape page of printer, within the margins of sprdHSM; no dialog where a
// printer is available.
void PrintChart(ChartWidget& chart, const Grid& sprdHSM, QPrinter& printer, CommonDialog& dialogs,
                const QString& dataFile);
// Runs print, which prints on printer and tells whether it printed every page. Where printer
// writes nowhere (it has no output file and the system knows no printer) the user is first
// offered a PDF file instead: "No printer is available. Save the print as a PDF file?", then the
// save dialog, ".PDF" appended as the exports append theirs, and "Overwrite?" for an existing
// file; print then writes the same pages into that file, and the printer writes nowhere again
// afterwards. No or Cancel prints nothing. A print into a file that stops half way (cancelled or
// failed) leaves nothing of itself: the file that stood there stays as it was.
void PrintOrSaveAsPdf(QPrinter& printer, CommonDialog& dialogs, const QString& dataFile,
                      const std::function<bool()>& print);

// True, after a message that says why, when writing file would replace dataFile, the open data
// file.
bool RefuseDataFile(const QString& file, const QString& dataFile);

}  // namespace zq7
