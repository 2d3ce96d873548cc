#pragma once

#include "viewer/core/SampleRange.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace zq7 {

// The point under an X value: xv rounded to a whole number with halves away from zero (2.5 gives
// point 3, 2.49 point 2); nothing outside the points 0 to count - 1.
std::optional<qsizetype> PointAtX(double xv, qsizetype count);

// The X read-out: the label of the point under xv, empty where the chart holds no label.
QString CrosshairXText(double xv, const RangeLabelList& labels);

// The Y read-out pattern: "0" for 0 decimals, else "." and one "0" per decimal (".000" for 3).
// Decimals below 0 count as 0 and above 30 as 30, so a hand-edited setting cannot exhaust memory.
QString YReadoutPattern(std::int32_t decimals);

// A Y value in the read-out pattern: 0.257 with 2 decimals gives ".26".
QString CrosshairYText(double yv, std::int32_t decimals);

}  // namespace zq7
