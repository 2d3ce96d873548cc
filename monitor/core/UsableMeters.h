#pragma once

#include "common/files/ProgramFolder.h"
#include "common/files/TextLines.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace zq7 {

class Grid;
class MeterGrids;
struct MonitorState;

constexpr int kMeterCount = 100;

// sprdList of the Usable Meter dialog: row r stands for meter number r-1.
constexpr int kListUsableCol = 1;
constexpr int kListDescriptionCol = 2;

// One line of SetMeter.INI: the text before the first TAB (the usable flag) and the text between
// the first and the second TAB (the description); hasTab is false for a line without a TAB.
struct MeterLine {
    QString flag;
    QString description;
    bool hasTab = false;

    bool IsEmpty() const { return !hasTab && flag.isEmpty(); }
};

MeterLine SplitMeterLine(const QString& line);
// A meter counts as usable when NumberPrefix(flag) > 0.
bool IsUsableFlag(const QString& flag);

// CFG/SetMeter.INI of the program folder.
QString MeterFilePath(const ProgramFolder& folder);

// The lines of CFG/SetMeter.INI, split (creating CFG). Lines after the 100th are ignored: no meter
// number reaches 100. Nothing when the file cannot be read.
std::optional<std::vector<MeterLine>> ReadMeterLines(const ProgramFolder& folder);

// The usable meter numbers of CFG/SetMeter.INI, ascending (creating CFG). On any error (no file,
// an empty line, a usable line without a TAB) the list is meter 1 alone. A readable file without
// a usable line gives an empty list.
std::vector<int> LoadUsableMeterNumbers(const ProgramFolder& folder);

// sprdList as the dialog opens: 2 columns by 100 rows, column 1 "Usable" check boxes (all
// unchecked, "0"), column 2 "Description" (empty), the corner "M-NO", the meter number heading
// each row, odd rows on light green and even rows on white.
void SetUpMeterList(Grid& sprdList);

// Fills sprdList from CFG/SetMeter.INI (creating CFG), line r into row r: the box from the flag
// ("1" for a usable flag, else "0", so the box always shows what OK will apply) and the
// description. Stops at the first error (no file, an empty line, a line without a TAB, whose box
// is still set) and gives false; the rows filled so far stay, the others as SetUpMeterList left
// them.
bool LoadMeterGrid(const ProgramFolder& folder, Grid& sprdList);

// Replaces CFG/SetMeter.INI (creating CFG) with one line per row of sprdList: the box's text, TAB,
// the description, CR LF. TABs and line breaks in a description become blanks, so that every row
// stays one line of two fields.
WriteResult SaveMeterGrid(const ProgramFolder& folder, const Grid& sprdList);

// Makes numbers the used-meter list: every row of the three main grids goes, then each meter
// gets one row headed by its number; no meter counts as answering until the next scan.
void BuildMeterList(const std::vector<std::int32_t>& numbers, MonitorState& state,
                    MeterGrids& grids);

// The checked rows of sprdList become the used-meter list (empty when no row is checked).
void ApplyMeterList(const Grid& sprdList, MonitorState& state, MeterGrids& grids);

// Keeps SelectedMeterNo among the used meters: a number no longer in the list becomes the lowest
// used meter. An empty list leaves it alone.
void EnsureSelectedMeter(MonitorState& state);

}  // namespace zq7
