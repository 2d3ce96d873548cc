/*
 * Reads and writes the block colours of the multi-monitoring list, one line per list position.
 * Loading parses each line as two decimal colours and paints the block of that position, stopping
 * at the first bad line. Saving writes one "back,fore" line per used meter from each block's first
 * cell. Both map line k to a block through BlockOfPosition, so a line's meaning rests on that
 * layout.
 */
#include "monitor/core/MultiColorFile.h"

#include "common/grid/Grid.h"
#include "common/text/NumberText.h"
#include "monitor/core/MultiLayout.h"

#include <optional>

namespace zq7 {
namespace {

const QString kFileName = QStringLiteral("MultiColor.CFG");
constexpr double kMaxColor = 0xFFFFFF;

// The writer only ever writes the grid's colours; anything else is a bad line.
std::optional<Rgb> ReadColor(const QString& field) {
    const double value = RoundToInteger(NumberPrefix(field));
    // Written as a negated range test, so a value that compares false both ways, such as NaN, is
    // also turned away.
    if (!(value >= 0 && value <= kMaxColor)) return std::nullopt;
    return Rgb(value);
}

}  // namespace

QString MultiColorFilePath(const ProgramFolder& folder) {
    return folder.CfgFilePath(kFileName);
}

MultiColorLoad LoadMultiColors(const ProgramFolder& folder, Grid& sprdList, int meters) {
    folder.EnsureCfgFolder();
    const std::optional<QStringList> lines = ReadFirstLines(MultiColorFilePath(folder), meters);
    if (!lines) return {};
    for (int k = 1; k <= lines->size(); ++k) {
        const QString& line = (*lines)[k - 1];
        const MultiColorLoad bad{MultiColorLoad::Outcome::BadLine, k};
        if (line.isEmpty() || IsTooLong(line)) return bad;
        const QStringList fields = line.split(QLatin1Char(','));
        const MultiBlock block = BlockOfPosition(k);
        const std::optional<Rgb> back = ReadColor(fields[0]);
        if (!back) return bad;
        // The back colour is applied before the second field is checked, so a line without ","
        // still leaves its block's back colour changed.
        SetBlockBackColor(sprdList, block, *back);
        if (fields.size() < 2) return bad;
        const std::optional<Rgb> fore = ReadColor(fields[1]);
        if (!fore) return bad;
        SetBlockForeColor(sprdList, block, *fore);
    }
    return {MultiColorLoad::Outcome::Read, 0};
}

WriteResult SaveMultiColors(const ProgramFolder& folder, const Grid& sprdList, int meters) {
    QStringList lines;
    for (int k = 1; k <= meters; ++k) {
        const MultiBlock block = BlockOfPosition(k);
        lines << NumberText(sprdList.BackColor(block.col, block.row)) + QLatin1Char(',') +
                     NumberText(sprdList.ForeColor(block.col, block.row));
    }
    return WriteSettingsLines(MultiColorFilePath(folder), lines);
}

}  // namespace zq7
