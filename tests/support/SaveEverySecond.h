#pragma once

#include <QString>

#include "monitor/core/MonitorState.h"

namespace zq7::test {

// The data logger on, once a second, into folder: one file a day per meter named ZQ7_<mm>_<day>.
inline void SaveEverySecond(MonitorState& state, const QString& folder) {
    state.SaveEnable = "Yes";
    state.SaveInterval = 1;
    state.SaveUnit = "sec";
    state.SaveFolder = folder;
    state.SaveFileName = "ZQ7";
    state.SaveByDate = true;
}

}  // namespace zq7::test
