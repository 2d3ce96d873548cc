#pragma once

#include <QVariant>

#include "common/grid/Grid.h"

namespace zq7 {

// A cell's alignment as the Qt::TextAlignmentRole value of a table model; nothing for the
// view's default.
inline QVariant AlignmentData(CellAlign align) {
    switch (align) {
        case CellAlign::Left:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        case CellAlign::Center:
            return int(Qt::AlignCenter);
        case CellAlign::Right:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        case CellAlign::Default:
            break;
    }
    return {};
}

}  // namespace zq7
