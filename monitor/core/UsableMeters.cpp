/*
 * Reads the meter settings file as flag and description lines, turns it into the list of usable
 * meter numbers, fills the Usable Meter grid from it and writes the grid back, and rebuilds the
 * main grids and MonitorState from a chosen list. ReadMeterLines is the one reader that
 * LoadUsableMeterNumbers and LoadMeterGrid share, and SaveMeterGrid writes the same two-field
 * shape that SplitMeterLine reads back. ApplyMeterList carries the grid's checked rows through
 * BuildMeterList into MeterGrids and MonitorState. EnsureSelectedMeter then pulls the selected
 * meter back into that list.
 */
#include "monitor/core/UsableMeters.h"

#include "common/grid/Grid.h"
#include "common/text/NumberText.h"
#include "monitor/core/MeterGrids.h"
#include "monitor/core/MonitorState.h"

#include <algorithm>

namespace zq7 {
namespace {

constexpr Rgb kOddRowBack = 0xC0FFC0;
constexpr Rgb kEvenRowBack = 0xFFFFFF;

// These two texts are what a check-box cell holds, and SaveMeterGrid writes them unchanged as the
// flag field.
QString CheckText(bool checked) {
    return checked ? QStringLiteral("1") : QStringLiteral("0");
}

// Replacing TAB, CR and LF with blanks keeps a saved row on one line with a single TAB, so
// SplitMeterLine reads back the same two fields. For example, a description "a<TAB>b" is saved as
// "a b".
QString OneLineField(QString text) {
    for (QChar& c : text) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            c = QLatin1Char(' ');
        }
    }
    return text;
}

}  // namespace

// For "1<TAB>Pump<TAB>x" the result is flag "1", description "Pump" and hasTab true, and the text
// after the second TAB is dropped. For "abc" the result is flag "abc", an empty description and
// hasTab false.
MeterLine SplitMeterLine(const QString& line) {
    const qsizetype firstTab = line.indexOf(QLatin1Char('\t'));
    if (firstTab < 0) return {line, QString(), false};
    const qsizetype secondTab = line.indexOf(QLatin1Char('\t'), firstTab + 1);
    const qsizetype end = secondTab < 0 ? line.size() : secondTab;
    return {line.left(firstTab), line.mid(firstTab + 1, end - firstTab - 1), true};
}

bool IsUsableFlag(const QString& flag) {
    return NumberPrefix(flag) > 0;
}

QString MeterFilePath(const ProgramFolder& folder) {
    return folder.CfgFilePath(QStringLiteral("SetMeter.INI"));
}

// The CFG folder is created first, and at most kMeterCount lines are taken. A single over-long
// line makes the whole file unreadable rather than skipping that line.
std::optional<std::vector<MeterLine>> ReadMeterLines(const ProgramFolder& folder) {
    folder.EnsureCfgFolder();
    const std::optional<QStringList> lines = ReadFirstLines(MeterFilePath(folder), kMeterCount);
    if (!lines) return std::nullopt;
    std::vector<MeterLine> meters;
    meters.reserve(static_cast<std::size_t>(lines->size()));
    for (const QString& line : *lines) {
        // No description is that long: the file is not one the dialog wrote.
        if (IsTooLong(line)) return std::nullopt;
        meters.push_back(SplitMeterLine(line));
    }
    return meters;
}

// Index k in the file is meter number k. The fallback is returned even after usable meters have
// been collected, because any error discards the partial list.
std::vector<int> LoadUsableMeterNumbers(const ProgramFolder& folder) {
    const std::vector<int> fallback{1};
    const std::optional<std::vector<MeterLine>> lines = ReadMeterLines(folder);
    if (!lines) return fallback;

    std::vector<int> numbers;
    for (int k = 0; k < static_cast<int>(lines->size()); ++k) {
        const MeterLine& meter = (*lines)[static_cast<std::size_t>(k)];
        if (meter.IsEmpty()) return fallback;
        // The flag is tested before hasTab, so a line without a TAB only fails when it is usable.
        // An unusable line without a TAB is simply skipped.
        if (!IsUsableFlag(meter.flag)) continue;
        if (!meter.hasTab) return fallback;
        numbers.push_back(k);
    }
    return numbers;
}

// Cells are addressed as (column, row), and column 0 and row 0 hold the headings. That is why the
// two data columns are 1 and 2 even though MaxCols is 2.
void SetUpMeterList(Grid& sprdList) {
    sprdList.SetMaxCols(2);
    sprdList.SetMaxRows(kMeterCount);
    sprdList.SetColumnKind(kListUsableCol, CellKind::CheckBox);
    sprdList.SetText(0, 0, QStringLiteral("M-NO"));
    sprdList.SetText(kListUsableCol, 0, QStringLiteral("Usable"));
    sprdList.SetText(kListDescriptionCol, 0, QStringLiteral("Description"));
    for (int r = 1; r <= kMeterCount; ++r) {
        sprdList.SetText(0, r, NumberText(r - 1));
        sprdList.SetText(kListUsableCol, r, CheckText(false));
        sprdList.SetText(kListDescriptionCol, r, QString());
    }
    sprdList.SetAlternateRowColors(kOddRowBack, kRgbBlack, kEvenRowBack, kRgbBlack);
}

bool LoadMeterGrid(const ProgramFolder& folder, Grid& sprdList) {
    const std::optional<std::vector<MeterLine>> lines = ReadMeterLines(folder);
    if (!lines) return false;
    int r = 0;
    for (const MeterLine& meter : *lines) {
        // The counter is raised first, so the file's first line lands in row 1, below the heading
        // row.
        ++r;
        if (meter.IsEmpty()) return false;
        sprdList.SetText(kListUsableCol, r, CheckText(IsUsableFlag(meter.flag)));
        if (!meter.hasTab) return false;
        sprdList.SetText(kListDescriptionCol, r, meter.description);
    }
    return true;
}

// The number of lines written follows MaxRows, which SetUpMeterList sets to kMeterCount. The box
// text becomes the flag that IsUsableFlag tests on the next load.
WriteResult SaveMeterGrid(const ProgramFolder& folder, const Grid& sprdList) {
    folder.EnsureCfgFolder();
    QStringList lines;
    for (int r = 1; r <= sprdList.MaxRows(); ++r) {
        lines.append(sprdList.Text(kListUsableCol, r) + QLatin1Char('\t') +
                     OneLineField(sprdList.Text(kListDescriptionCol, r)));
    }
    return WriteSettingsLines(MeterFilePath(folder), lines);
}

void BuildMeterList(const std::vector<std::int32_t>& numbers, MonitorState& state,
                    MeterGrids& grids) {
    // The old rows are removed before the new ones are added, and only then does the state take
    // the new list, so the grids and MonitorState end up holding the same numbers.
    grids.RemoveMeterRows();
    for (const std::int32_t meter : numbers)
        grids.AddMeterRow(meter);
    state.SetUsedMeters(numbers);
}

void ApplyMeterList(const Grid& sprdList, MonitorState& state, MeterGrids& grids) {
    std::vector<std::int32_t> numbers;
    for (int r = 1; r <= sprdList.MaxRows(); ++r) {
        // Row r holds meter r-1, so the numbers are collected in ascending order.
        if (IsUsableFlag(sprdList.Text(kListUsableCol, r))) numbers.push_back(r - 1);
    }
    BuildMeterList(numbers, state, grids);
}

void EnsureSelectedMeter(MonitorState& state) {
    const std::vector<std::int32_t>& numbers = state.MeterNumbers;
    if (numbers.empty()) return;
    if (std::find(numbers.begin(), numbers.end(), state.SelectedMeterNo) != numbers.end()) return;
    // front() is the first used meter in the list's order.
    state.SelectedMeterNo = numbers.front();
}

}  // namespace zq7
