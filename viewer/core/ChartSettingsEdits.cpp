/*
 * Writes what the chart settings dialogs return into the settings, either into row 1 of sprdHSM
 * (one column per entry), into sprdDisp, or into the YDecimals and XLabelAngle fields, and then
 * calls the matching Save method and returns its WriteResult. The Display Enable functions run in
 * order: DesignDisplayEnable lays out the dialog grid, LoadDisplayEnable fills it from sprdDisp,
 * and StoreDisplayEnable copies it back and derives each series' visibility. The Y bound field
 * pattern and the Y bound text both clamp the decimals through ShownDecimals, so the field and the
 * label agree on how many decimals are in force.
 */
#include "viewer/core/ChartSettingsEdits.h"

#include "common/text/NumberText.h"

#include <algorithm>
#include <limits>

namespace zq7 {
namespace {

constexpr int kDisplayColumns = 4;
constexpr int kSeriesPerRow = 3;

// Row 1 of sprdHSM.
constexpr int kHsmRow = 1;
// StoreYScale, StoreTitle and StorePrintMargins each write only their own columns of this row. All
// three then save through SaveScaleTitle.
constexpr int kYMinCol = 1;
constexpr int kYMaxCol = 2;
constexpr int kMvMinCol = 3;
constexpr int kMvMaxCol = 4;
constexpr int kTitleCol = 5;
constexpr int kMarginTopCol = 6;
constexpr int kMarginBottomCol = 7;
constexpr int kMarginLeftCol = 8;
constexpr int kMarginRightCol = 9;

// The axis labels show at most 15 decimals.
constexpr int kMaxYDecimals = 15;

// Clamps a hand-edited setting into range, so -2 gives 0 and 20 gives 15.
int ShownDecimals(std::int32_t yDecimals) {
    return std::clamp(yDecimals, 0, kMaxYDecimals);
}

// A check-box cell counts as on when the number its text begins with is above 0: "1" is on and "0"
// is off.
bool Above0(const Grid& grid, int col, int row) {
    return NumberPrefix(grid.Text(col, row)) > 0;
}

}  // namespace

// Header texts go into row 0. Row 1 gets "1" in every column, so the design starts with every
// check box on.
void DesignDisplayEnable(Grid& grid) {
    grid.SetMaxCols(kDisplayColumns);
    grid.SetMaxRows(1);
    const char* headers[] = {"CH", "PV", "SV", "MV"};
    for (int col = 1; col <= kDisplayColumns; ++col) {
        grid.SetText(col, 0, QLatin1String(headers[col - 1]));
        grid.SetColumnKind(col, CellKind::CheckBox);
        grid.SetText(col, 1, QStringLiteral("1"));
    }
}

void LoadDisplayEnable(const ChartSettings& settings, Grid& dialogGrid) {
    // The copy runs over the dialog grid's rows only, so rows of sprdDisp beyond them stay unread.
    dialogGrid.SetColHidden(1, true);
    for (int row = 1; row <= dialogGrid.MaxRows(); ++row) {
        for (int col = 1; col <= kDisplayColumns; ++col) {
            dialogGrid.SetText(col, row, settings.sprdDisp.Text(col, row));
        }
    }
}

std::vector<SeriesVisibility> DisplayEnableSeries(const Grid& dialogGrid) {
    std::vector<SeriesVisibility> series;
    for (int row = 1; row <= dialogGrid.MaxRows(); ++row) {
        // The first series of this row: row 2 gives b = 3, so columns 2, 3 and 4 switch series 3,
        // 4 and 5.
        const int b = kSeriesPerRow * (row - 1);
        // The CH cell gates all three series of the row: with CH off, each of them is hidden
        // whatever its own cell holds.
        const bool on = !dialogGrid.IsRowHidden(row) && Above0(dialogGrid, 1, row);
        for (int k = 0; k < kSeriesPerRow; ++k) {
            series.push_back({b + k, on && Above0(dialogGrid, k + 2, row)});
        }
    }
    return series;
}

DisplayEnableResult StoreDisplayEnable(ChartSettings& settings, const Grid& dialogGrid) {
    for (int row = 1; row <= dialogGrid.MaxRows(); ++row) {
        // Every column is copied, including the hidden CH column. The row and column bounds come
        // from the dialog grid.
        for (int col = 1; col <= dialogGrid.MaxCols(); ++col) {
            settings.sprdDisp.SetText(col, row, dialogGrid.Text(col, row));
        }
    }
    // Visibility is worked out from the dialog grid, so it is returned even when the save fails.
    return {settings.SaveDispEnable(), DisplayEnableSeries(dialogGrid)};
}

WriteResult StoreTitle(ChartSettings& settings, const QString& title) {
    const QString before = settings.sprdHSM.Text(kTitleCol, kHsmRow);
    settings.sprdHSM.SetText(kTitleCol, kHsmRow, title);
    const WriteResult saved = settings.SaveScaleTitle();
    // Restores the old title so that memory matches the file after a failed save.
    if (!saved.ok) settings.sprdHSM.SetText(kTitleCol, kHsmRow, before);
    return saved;
}

WriteResult StorePrintMargins(ChartSettings& settings, const PrintMarginTexts& margins) {
    settings.sprdHSM.SetText(kMarginTopCol, kHsmRow, margins.top);
    settings.sprdHSM.SetText(kMarginBottomCol, kHsmRow, margins.bottom);
    settings.sprdHSM.SetText(kMarginLeftCol, kHsmRow, margins.left);
    settings.sprdHSM.SetText(kMarginRightCol, kHsmRow, margins.right);
    return settings.SaveScaleTitle();
}

YScaleResult StoreYScale(ChartSettings& settings, const YScaleTexts& texts) {
    Grid& hsm = settings.sprdHSM;
    YScaleResult result;
    hsm.SetText(kYMinCol, kHsmRow, texts.min);
    // Each bound is read back from its cell after the store, so the chart gets the same number
    // that a later read of that cell gives. The MV texts are stored without being read.
    result.min = NumberPrefix(hsm.Text(kYMinCol, kHsmRow));
    hsm.SetText(kYMaxCol, kHsmRow, texts.max);
    result.max = NumberPrefix(hsm.Text(kYMaxCol, kHsmRow));
    hsm.SetText(kMvMinCol, kHsmRow, texts.mvMin);
    hsm.SetText(kMvMaxCol, kHsmRow, texts.mvMax);
    result.saved = settings.SaveScaleTitle();
    return result;
}

std::optional<int> ResolveOptionOf(std::int32_t yDecimals) {
    // For example, 4 decimals checks option 4, while 5 or -1 checks none.
    if (yDecimals < 0 || yDecimals >= kResolveOptions) return std::nullopt;
    return yDecimals;
}

WriteResult StoreYDecimals(ChartSettings& settings, std::optional<int> firstChecked) {
    // The option's index is stored as the decimal count itself.
    if (firstChecked) settings.YDecimals = *firstChecked;
    return settings.SaveYDecimals();
}

QString AngleFieldPattern() {
    return QStringLiteral("-?[0-9]{0,3}");
}

QString MarginFieldPattern() {
    return QStringLiteral("[0-9]{0,3}(\\.[0-9]?)?");
}

QString YBoundFieldPattern(std::int32_t yDecimals) {
    // The max with 1 lets a dot and one digit be typed even with 0 decimals in force: decimals of
    // 3 give "{0,3}" and 0 gives "{0,1}".
    return QStringLiteral("-?[0-9]*(\\.[0-9]{0,%1})?").arg(std::max(1, ShownDecimals(yDecimals)));
}

QString YBoundText(double bound, std::int32_t yDecimals) {
    const int decimals = ShownDecimals(yDecimals);
    QString pattern = QStringLiteral("0");
    // For example, 2 decimals give the pattern "0.00" and 0 give "0".
    if (decimals > 0) pattern += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    return FormatPattern(bound, pattern);
}

std::int32_t AngleOfText(QStringView text) {
    // A field of three characters can still hold "9E9".
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    // The clamp is done on doubles before the cast, so the conversion stays in range: "9E9" gives
    // 2147483647.
    return static_cast<std::int32_t>(
        std::clamp(RoundToInteger(NumberPrefix(text)), kLowest, kHighest));
}

WriteResult StoreXLabelAngle(ChartSettings& settings, QStringView text) {
    settings.XLabelAngle = AngleOfText(text);
    return settings.SaveXLabelAngle();
}

}  // namespace zq7
