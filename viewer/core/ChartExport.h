#pragma once

#include "common/grid/Grid.h"

#include <optional>

namespace zq7 {

// Millimetres as inches with the constant 0.03937 (10 mm give 0.3937 inch).
double MmToInch(double mm);

// The chart print's margins, in inches.
struct ChartPrintMargins {
    double top = 0;
    double bottom = 0;
    double left = 0;
    double right = 0;
};

// The margins of row 1 of sprdHSM, columns 6 to 9 (top, bottom, left, right, in millimetres): a
// text that does not begin with a number gives 0. Nothing when a margin is too large to be a
// number at all.
std::optional<ChartPrintMargins> ChartPrintMarginsOf(const Grid& sprdHSM);

}  // namespace zq7
