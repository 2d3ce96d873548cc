/*
 * Picks the loaded samples whose serial times lie within the selection and hands them to
 * SampleRange. When they are one run, SampleRange gets a start and a count; otherwise it gets the
 * list of their 0-based indices.
 */
#include "viewer/core/XRange.h"

#include <optional>
#include <vector>

namespace zq7 {

void ApplyXRange(SampleState& state, XLabelFormat checkedFormat) {
    // The taken samples are listed only once they stop being one block of the file.
    std::int32_t count = 0;
    std::vector<std::int32_t> taken;
    const std::optional<SerialTime> start = ParseTimeStamp(state.SelStartTime);
    const std::optional<SerialTime> end = ParseTimeStamp(state.SelEndTime);
    // When a bound does not parse, the loop never runs and count stays 0.
    for (std::int32_t p = 1; start && end && p <= state.LoadCount; ++p) {
        const std::optional<SerialTime> t = state.AllTimes.Serial(p - 1);
        if (!t || !(*start <= *t && *t <= *end)) continue;
        if (count == 0) state.RangeFirst = p;
        // At the first gap, the run RangeFirst..RangeLast found so far is copied into taken.
        // Example: hits at positions 3, 4 and 7 make taken {2, 3}, then {2, 3, 6}.
        if (taken.empty() && count > 0 && p != state.RangeLast + 1) {
            for (std::int32_t q = state.RangeFirst; q <= state.RangeLast; ++q)
                taken.push_back(q - 1);
        }
        if (!taken.empty()) taken.push_back(p - 1);
        ++count;
        // RangeLast is the last position taken, even when the hits are not one run.
        state.RangeLast = p;
    }
    // No hit restores the empty range of ResetSamples.
    if (count == 0) {
        state.RangeFirst = 1;
        state.RangeLast = 0;
    }
    if (taken.empty()) {
        state.Range.AssignBlock(state.AllTimes, state.RangeFirst - 1, count, checkedFormat);
    } else {
        state.Range.Assign(state.AllTimes, std::move(taken), checkedFormat);
    }
}

void RelabelRange(SampleState& state, XLabelFormat chosenFormat) {
    state.Range.SetFormat(chosenFormat);
}

}  // namespace zq7
