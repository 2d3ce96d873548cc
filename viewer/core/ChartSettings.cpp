/*
 * Keeps the viewer's chart settings in three one-row grids and two numbers, and moves them to and
 * from the CFG files of the program folder. The Load functions read a file into a grid or field,
 * then derive what the chart needs. The Apply functions derive the same from the grids as they
 * stand, and the Save functions write the grids or numbers back. The number readers set their
 * defaults before reading, so a file that cannot be used leaves the default in the field and in
 * the result.
 */
#include "viewer/core/ChartSettings.h"

#include "common/text/NumberText.h"
#include "viewer/core/SettingsGridFile.h"

#include <limits>

namespace zq7 {
namespace {

// The settings grids' sizes at design: their files must hold every cell of them.
constexpr int kHsmCols = 9;
constexpr int kDispCols = 2;
constexpr int kColorCols = 1;
constexpr int kSettingsRows = 1;

}  // namespace

// A colour of 197121 (3 × 65536 + 2 × 256 + 1) gives {1, 2, 3}: red comes from the low byte.
std::array<int, 3> ColorToRGB(Rgb colour) {
    return {static_cast<int>(colour % 256), static_cast<int>(colour / 256 % 256),
            static_cast<int>(colour / 65536 % 256)};
}

ChartSettings::ChartSettings(ProgramFolder folder)
    : sprdHSM(kHsmCols, kSettingsRows),
      sprdDisp(kDispCols, kSettingsRows),
      sprdColor(kColorCols, kSettingsRows),
      folder_(std::move(folder)) {
    // Row 0 holds column captions; the values are in row 1.
    sprdHSM.SetText(1, 0, QStringLiteral("Scale Y1"));
    sprdHSM.SetText(3, 0, QStringLiteral("Scale Y2"));
    sprdHSM.SetText(5, 0, QStringLiteral("Header"));
    sprdHSM.SetText(6, 0, QStringLiteral("P Margin"));
    sprdDisp.SetText(1, 0, QStringLiteral("CH"));
    sprdDisp.SetText(2, 0, QStringLiteral("PV"));
    // Both switches of row 1 are "1", so series 0 starts visible.
    sprdDisp.SetText(1, 1, QStringLiteral("1"));
    sprdDisp.SetText(2, 1, QStringLiteral("1"));
    sprdColor.SetText(1, 0, QStringLiteral("PV"));
}

std::int16_t ChartSettings::LoadXLabelAngle() {
    // The field is reset first, so a file that fails leaves the angle at 0 rather than at an
    // earlier value.
    XLabelAngle = 0;
    const std::optional<QStringList> lines = ReadSettingsLines(CfgFile("XAngle.CFG"), 1);
    if (!lines) return 0;
    const std::optional<std::int32_t> angle = ReadInt32(lines->first());
    // An angle outside the 16-bit range, such as 40000, is rejected whole rather than cut down,
    // and the field stays 0.
    if (!angle || *angle < std::numeric_limits<std::int16_t>::min() ||
        *angle > std::numeric_limits<std::int16_t>::max()) {
        return 0;
    }
    XLabelAngle = *angle;
    return static_cast<std::int16_t>(*angle);
}

std::int32_t ChartSettings::LoadYDecimals() {
    YDecimals = 3;
    const std::optional<QStringList> lines = ReadSettingsLines(CfgFile("YDP.CFG"), 1);
    if (!lines) return YDecimals;
    const std::optional<std::int32_t> decimals = ReadInt32(lines->first());
    // Any 32-bit number is accepted, negatives included.
    if (decimals) YDecimals = *decimals;
    return YDecimals;
}

ScaleTitle ChartSettings::LoadScaleTitle() {
    if (!LoadSettingsGrid(sprdHSM, CfgFile("HSM.CFG"), kHsmCols, kSettingsRows).ok) {
        return ScaleTitle{};
    }
    return ScaleTitleOfGrid();
}

ScaleTitle ChartSettings::ApplyScaleTitle() const {
    // A blank Y minimum means the chart only fits its axis; the maximum and the title are not read
    // then.
    if (sprdHSM.Text(1, 1).isEmpty()) {
        ScaleTitle fit;
        fit.fit = true;
        return fit;
    }
    return ScaleTitleOfGrid();
}

ScaleTitle ChartSettings::ScaleTitleOfGrid() const {
    ScaleTitle scale;
    scale.min = NumberPrefix(sprdHSM.Text(1, 1));
    scale.max = NumberPrefix(sprdHSM.Text(2, 1));
    // Min 5 and max 5 become 5 and 6, so the range is never zero wide.
    if (scale.max == scale.min) scale.max = scale.min + 1;
    scale.title = sprdHSM.Text(5, 1);
    return scale;
}

std::vector<SeriesVisibility> ChartSettings::LoadDispEnable() {
    // The load's result is not checked: visibility comes from whatever sprdDisp holds afterwards.
    LoadSettingsGrid(sprdDisp, CfgFile("GDisp.CFG"), kDispCols, kSettingsRows);
    return ApplyDispEnable();
}

std::vector<SeriesVisibility> ChartSettings::ApplyDispEnable() const {
    std::vector<SeriesVisibility> series;
    for (int i = 1; i <= sprdDisp.MaxRows(); ++i) {
        const bool visible =
            NumberPrefix(sprdDisp.Text(1, i)) > 0 && NumberPrefix(sprdDisp.Text(2, i)) > 0;
        series.push_back({3 * (i - 1), visible});
    }
    return series;
}

std::optional<Rgb> ChartSettings::LoadLineColor() {
    if (!LoadSettingsGrid(sprdColor, CfgFile("GColor.CFG"), kColorCols, kSettingsRows).ok) {
        return std::nullopt;
    }
    const std::array<int, 3> rgb = ColorToRGB(sprdColor.BackColor(1, 1));
    // Packs the parts back with red in the low byte, so the result is the cell's colour cut to 24
    // bits.
    return Rgb(rgb[0]) | Rgb(rgb[1]) << 8 | Rgb(rgb[2]) << 16;
}

PrintMarginTexts ChartSettings::PrintMargins() const {
    return {sprdHSM.Text(6, 1), sprdHSM.Text(7, 1), sprdHSM.Text(8, 1), sprdHSM.Text(9, 1)};
}

WriteResult ChartSettings::SaveScaleTitle() const {
    return SaveGridToFile(sprdHSM, CfgFile("HSM.CFG"), false);
}

WriteResult ChartSettings::SaveDispEnable() const {
    // Passes true where the other grid writers pass false; per the header, GDisp.CFG gets only the
    // texts.
    return SaveGridToFile(sprdDisp, CfgFile("GDisp.CFG"), true);
}

WriteResult ChartSettings::SaveLineColor(Rgb colour) {
    sprdColor.SetBackColor(1, 1, colour);
    return SaveGridToFile(sprdColor, CfgFile("GColor.CFG"), false);
}

WriteResult ChartSettings::SaveYDecimals() const {
    // A blank stands where a minus sign would, and one follows the digits.
    const QString digits = NumberText(YDecimals);
    const QString line =
        YDecimals < 0 ? digits + QLatin1Char(' ') : QLatin1Char(' ') + digits + QLatin1Char(' ');
    return WriteSettingsLines(CfgFile("YDP.CFG"), {line});
}

WriteResult ChartSettings::SaveXLabelAngle() const {
    return WriteSettingsLines(CfgFile("XAngle.CFG"), {NumberText(XLabelAngle)});
}

QString ChartSettings::CfgFile(const char* name) const {
    return folder_.CfgFilePath(QLatin1String(name));
}

}  // namespace zq7
