#pragma once

#include "common/files/ProgramFolder.h"

#include <QString>

#include <vector>

namespace zq7 {

constexpr int kMeterCount = 100;

// One line of SetMeter.INI: the text before the first TAB (the usable flag) and the text between
// the first and the second TAB (the description); hasTab is false for a line without a TAB.
struct MeterLine {
    QString flag;
    QString description;
    bool hasTab = false;
};

MeterLine SplitMeterLine(const QString& line);
// A meter counts as usable when NumberPrefix(flag) > 0.
bool IsUsableFlag(const QString& flag);

// The usable meter numbers of CFG/SetMeter.INI, ascending (creating CFG). Lines after the 100th
// are ignored. On any error (no file, an empty line, a usable line without a TAB) the list is
// meter 1 alone. A readable file without a usable line gives an empty list.
std::vector<int> LoadUsableMeterNumbers(const ProgramFolder& folder);

}  // namespace zq7
