#pragma once

#include "common/files/TextLines.h"
#include "common/grid/Grid.h"
#include "common/grid/GridImageFile.h"
#include "viewer/core/ChartSettings.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <vector>

namespace zq7 {

// What the chart settings dialogs store on OK. Each changes its cells or value in the settings,
// saves its file at once and tells the caller what to apply to the chart; a failed save keeps the
// setting in memory.

// Display Enable: the dialog's own grid has the columns CH, PV, SV, MV; row i switches the series
// 3(i-1) to 3(i-1)+2.
// The dialog's grid at design: one row of check boxes, all on.
void DesignDisplayEnable(Grid& grid);
// Hides the CH column and copies the main grid's cells into the dialog's grid (cells the main
// grid lacks read as empty).
void LoadDisplayEnable(const ChartSettings& settings, Grid& dialogGrid);
// The series of each row: a hidden row hides all three, else series 3(i-1)+k (k = 0, 1, 2) is
// visible when both the CH cell and the cell of column k + 2 read as numbers above 0.
std::vector<SeriesVisibility> DisplayEnableSeries(const Grid& dialogGrid);

struct DisplayEnableResult {
    WriteResult saved;
    std::vector<SeriesVisibility> series;
};

// Copies the dialog's cells into sprdDisp (which keeps its columns CH and PV) and saves its texts.
DisplayEnableResult StoreDisplayEnable(ChartSettings& settings, const Grid& dialogGrid);

// Graph Title: the title into column 5; HSM.CFG. A failed save leaves the title as it was, since
// the dialog stays open with the operator's title.
WriteResult StoreTitle(ChartSettings& settings, const QString& title);

// Print Margin: the four texts into columns 6 to 9; HSM.CFG.
WriteResult StorePrintMargins(ChartSettings& settings, const PrintMarginTexts& margins);

// Y-axis Scale: the texts as typed into columns 1 to 4.
struct YScaleTexts {
    QString min;
    QString max;
    QString mvMin;
    QString mvMax;
};

struct YScaleResult {
    WriteResult saved;
    double min = 0;  // the chart's new Y bounds, as the cells read
    double max = 0;
};

YScaleResult StoreYScale(ChartSettings& settings, const YScaleTexts& texts);

// Y-axis Resolve: option k stands for k decimals (0 to 4).
constexpr int kResolveOptions = 5;
// The option to check for the decimals in force; none for decimals outside 0 to 4.
std::optional<int> ResolveOptionOf(std::int32_t yDecimals);
// YDecimals becomes the first checked option; with none checked it stays. YDP.CFG.
WriteResult StoreYDecimals(ChartSettings& settings, std::optional<int> firstChecked);

// What the dialogs' entry fields take, as regular expressions that every text on the way to a
// valid entry matches in full (so no keystroke is refused half way).
// X Label Angle: an integer of up to 3 digits.
QString AngleFieldPattern();
// Print Margin: millimetres with one decimal.
QString MarginFieldPattern();
// Y-axis Scale: a signed number with the Y decimals in force, and one decimal at least.
QString YBoundFieldPattern(std::int32_t yDecimals);
// A Y bound as the Y axis labels it: rounded to the Y decimals (0 to 15) and written in full.
QString YBoundText(double bound, std::int32_t yDecimals);

// X Label Angle: the whole number a text begins with, held within 32 bits.
std::int32_t AngleOfText(QStringView text);
// XLabelAngle from the text; XAngle.CFG.
WriteResult StoreXLabelAngle(ChartSettings& settings, QStringView text);

}  // namespace zq7
