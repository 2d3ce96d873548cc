#pragma once

#include "common/grid/Grid.h"
#include "viewer/core/SampleState.h"

class QLabel;
class QPrinter;

namespace zq7 {

class ChartWidget;
class CommonDialog;

// The main window's exports and chart print. Each runs to its end on the caller's thread; a
// cancelled dialog ends it without a word, a failure is told in a message box.

// Save to Text: the save dialog, the ".TXT" extension, "Overwrite?" for an existing file, then
// the selected range written with lblMSG showing "Please wait. Data saving...".
void SaveToText(CommonDialog& dialogs, const SampleState& samples, QLabel& lblMSG);
// Save to Excel: the same with ".XLS" and the workbook.
void SaveToExcel(CommonDialog& dialogs, const SampleState& samples, QLabel& lblMSG);
// Save Graph: the chart as a BMP picture under the chosen name as typed, replacing a file
// without a question.
void SaveGraph(CommonDialog& dialogs, ChartWidget& chart);
// The chart on one landscape page of printer, within the margins of sprdHSM; no dialog.
void PrintChart(ChartWidget& chart, const Grid& sprdHSM, QPrinter& printer);

}  // namespace zq7
