#pragma once

#include "common/files/ProgramFolder.h"
#include "common/files/TextLines.h"
#include "common/grid/Grid.h"
#include "common/grid/GridImageFile.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace zq7 {

// The Y scale and chart title a reader gives the chart. Unless fit, the chart keeps min and max
// after it draws the points.
struct ScaleTitle {
    bool fit = false;  // only have the chart fit its Y axis to the data; nothing else changes
    double min = 0;
    double max = 100;
    std::optional<QString> title;  // the chart title, when it is to be set
};

struct SeriesVisibility {
    int series = 0;
    bool visible = false;
};

// The print margins top, bottom, left and right in millimetres (row 1 of sprdHSM, columns 6 to 9).
struct PrintMarginTexts {
    QString top;
    QString bottom;
    QString left;
    QString right;
};

// Red, green and blue of a colour value (colour mod 256, \ 256 mod 256, \ 65536 mod 256).
std::array<int, 3> ColorToRGB(Rgb colour);

// The viewer's chart settings: the hidden grids sprdHSM (Y scale, MV scale, title, print
// margins), sprdDisp (series visibility) and sprdColor (line colour), the Y label decimals and the
// X label angle, with their files in the CFG folder of the program folder. Readers fall back
// silently to their defaults and never write; writers never create the CFG folder.
class ChartSettings {
public:
    explicit ChartSettings(ProgramFolder folder);

    // Row 1: Y min, Y max, MV min, MV max, title, margins top, bottom, left, right (mm).
    Grid sprdHSM;
    // Row i: "CH" and "PV" switches of series 3(i-1).
    Grid sprdDisp;
    // Back colour of cell (1, 1): the line colour of series 0.
    Grid sprdColor;
    std::int32_t YDecimals = 3;
    std::int32_t XLabelAngle = 0;

    // Start-up readers, in the order the main window calls them. LoadXLabelAngle returns the
    // chart's X label angle; LoadLineColor nothing when the chart keeps its default colour.
    std::int16_t LoadXLabelAngle();
    std::int32_t LoadYDecimals();
    ScaleTitle LoadScaleTitle();
    std::vector<SeriesVisibility> LoadDispEnable();
    std::optional<Rgb> LoadLineColor();

    // First and last step of every draw.
    ScaleTitle ApplyScaleTitle() const;
    std::vector<SeriesVisibility> ApplyDispEnable() const;

    // The print margins as typed in the Print Margin dialog.
    PrintMarginTexts PrintMargins() const;

    // Writers: HSM.CFG and GColor.CFG as whole images, GDisp.CFG texts only.
    WriteResult SaveScaleTitle() const;
    WriteResult SaveDispEnable() const;
    // The line colour into cell (1, 1) of sprdColor, then GColor.CFG.
    WriteResult SaveLineColor(Rgb colour);
    WriteResult SaveYDecimals() const;
    WriteResult SaveXLabelAngle() const;

private:
    // Y minimum and maximum (a maximum equal to the minimum becomes minimum + 1) and the title.
    ScaleTitle ScaleTitleOfGrid() const;
    QString CfgFile(const char* name) const;

    ProgramFolder folder_;
};

}  // namespace zq7
