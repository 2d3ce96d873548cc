#pragma once

#include <Qt>

namespace zq7 {

// A dialog frame of fixed size with a close button and no minimise or maximise.
inline Qt::WindowFlags FixedDialogFlags() {
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
           Qt::MSWindowsFixedSizeDialogHint;
}

}  // namespace zq7
