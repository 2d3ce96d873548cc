#pragma once

#include "viewer/core/SampleRange.h"
#include "viewer/core/TimeStampList.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace zq7 {

// The viewer's sample state: every accepted sample of the loaded file, the selected range and
// its X labels, the file's time span. One set for the whole program; each load replaces it.
// Positions (RangeFirst, RangeLast) count from 1; array indices from 0.
struct SampleState {
    SampleState() = default;
    SampleState(const SampleState&) = delete;
    SampleState& operator=(const SampleState&) = delete;

    std::vector<double> AllValues;  // kNoValue where the line carried the no-value mark
    TimeStampList AllTimes;
    // The samples of the selected range; RangeValues and RangeLabels read them.
    SampleRange Range;
    RangeValueList RangeValues{AllValues, Range};
    RangeLabelList RangeLabels{AllTimes, Range};
    std::int32_t RangeFirst = 0;
    std::int32_t RangeLast = 0;
    std::int32_t LoadCount = 0;
    QString LoadStartTime;  // "" = nothing loaded
    QString LoadEndTime;
    QString SelStartTime;
    QString SelEndTime;
    QString DataFilePath;

    // Nothing loaded: no samples, an empty range (RangeFirst 1, RangeLast 0) labelled Date/Time,
    // no time span. DataFilePath and the selection stay. The memory of the arrays is kept: a file
    // like the last one reuses it instead of touching fresh memory again.
    void ResetSamples();
    // Gives back the memory of the arrays that the samples do not use, unless it is little.
    void TrimMemory();
};

}  // namespace zq7
