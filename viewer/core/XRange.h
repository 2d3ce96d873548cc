#pragma once

#include "viewer/core/SampleState.h"
#include "viewer/core/XLabels.h"

namespace zq7 {

// Cuts the samples whose time stamps lie from SelStartTime to SelEndTime (serial times, both
// bounds inclusive) out of the loaded samples, in file order, labelled in the checked format.
// Stamps that cannot be read are never taken; neither is anything when a bound cannot be read.
// The caller draws the range.
void ApplyXRange(SampleState& state, XLabelFormat checkedFormat);

// Relabels the samples of the current range in the chosen format (an X label command); Elapsed
// Time counts from the range's first sample. The caller draws the range.
void RelabelRange(SampleState& state, XLabelFormat chosenFormat);

}  // namespace zq7
