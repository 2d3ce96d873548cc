#include "viewer/core/SampleState.h"

namespace zq7 {
namespace {

// Room left for more samples than the file holds is given back once it is more than this share
// of the samples: the room a load reserves from its guess stays (giving it back would copy every
// sample once more), the room of a much larger file before it goes.
constexpr std::size_t kSpareShare = 8;

}  // namespace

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
    if (AllValues.capacity() - AllValues.size() <= AllValues.size() / kSpareShare) return;
    AllValues.shrink_to_fit();
    AllTimes.ShrinkToFit();
}

}  // namespace zq7
