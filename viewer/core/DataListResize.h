#pragma once

#include "viewer/core/ChartResize.h"

namespace zq7 {

// Where the data list's grid and Close button stand, in twips.
struct DataListPlacement {
    TwipsSize list;
    int closeLeft = 0;

    friend bool operator==(const DataListPlacement&, const DataListPlacement&) = default;
};

// After the data list window took the outer size `window`: the grid is 345 twips narrower and
// 1200 twips lower than the window and the Close button's left edge 1460 twips from its right
// edge. A side at or below its margin keeps what it had.
DataListPlacement DataListAfterResize(TwipsSize window, DataListPlacement current);

}  // namespace zq7
