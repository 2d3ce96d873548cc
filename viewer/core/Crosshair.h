#pragma once

#include "viewer/core/SampleRange.h"

#include <QString>

#include <cstdint>
#include <functional>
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

// Whether a read-out text fits its panel.
using ReadoutFits = std::function<bool(const QString& text)>;

// A Y value for its read-out panel: in the read-out pattern (0.257 with 2 decimals gives ".26")
// where that fits. Where the pattern would show more than the 15 significant digits a double holds
// (from 1E+15 with no decimals, from 1E+12 with 3), and wherever it does not fit, in exponent form
// with 6 significant digits ("-3.34661E+249"), fewer where 6 do not fit: digits are rounded away,
// never cut, and the exponent stays. Without fits any width fits.
QString CrosshairYText(double yv, std::int32_t decimals, const ReadoutFits& fits = {});

}  // namespace zq7
