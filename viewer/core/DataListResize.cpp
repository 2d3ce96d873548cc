/*
 * Sizes the data list grid and places its Close button from a new window size, keeping any side
 * too small for its margin.
 */
#include "viewer/core/DataListResize.h"

namespace zq7 {

DataListPlacement DataListAfterResize(TwipsSize window, DataListPlacement current) {
    if (window.width > 345) {
        current.list.width = window.width - 345;
        current.closeLeft = window.width - 1460;
    }
    if (window.height > 1200) current.list.height = window.height - 1200;
    return current;
}

}  // namespace zq7
