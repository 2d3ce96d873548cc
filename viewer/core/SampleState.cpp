#include "viewer/core/SampleState.h"

namespace zq7 {

void SampleState::ResetSamples() {
    LoadCount = 0;
    LoadStartTime.clear();
    LoadEndTime.clear();
    RangeFirst = 1;
    RangeLast = 0;
    AllValues.clear();
    AllTimes.Clear();
    Range.AssignBlock(AllTimes, 0, 0, XLabelFormat::DateTime);
}

void SampleState::TrimMemory() {
    if (AllValues.capacity() / 2 <= AllValues.size()) return;
    AllValues.shrink_to_fit();
    AllTimes.ShrinkToFit();
}

}  // namespace zq7
