#include "viewer/core/XRange.h"

#include <optional>
#include <vector>

namespace zq7 {

void ApplyXRange(SampleState& state, XLabelFormat checkedFormat) {
    std::vector<std::int32_t> taken;
    const std::optional<SerialTime> start = ParseTimeStamp(state.SelStartTime);
    const std::optional<SerialTime> end = ParseTimeStamp(state.SelEndTime);
    for (std::int32_t p = 1; start && end && p <= state.LoadCount; ++p) {
        const std::optional<SerialTime> t = state.AllTimes.Serial(p - 1);
        if (!t || !(*start <= *t && *t <= *end)) continue;
        if (taken.empty()) state.RangeFirst = p;
        taken.push_back(p - 1);
        state.RangeLast = p;
    }
    if (taken.empty()) {
        state.RangeFirst = 1;
        state.RangeLast = 0;
    }
    state.Range.Assign(state.AllTimes, std::move(taken), checkedFormat);
}

void RelabelRange(SampleState& state, XLabelFormat chosenFormat) {
    state.Range.SetFormat(chosenFormat);
}

}  // namespace zq7
