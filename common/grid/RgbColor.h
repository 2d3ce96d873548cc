#pragma once

#include <QColor>

#include "common/grid/Grid.h"

namespace zq7 {

// Colours cross between the core's Windows RGB values (0x00BBGGRR) and Qt only here.
inline QColor ToQColor(Rgb color) {
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

inline Rgb FromQColor(const QColor& color) {
    const QColor rgb = color.toRgb();
    return Rgb(rgb.red()) | Rgb(rgb.green()) << 8 | Rgb(rgb.blue()) << 16;
}

}  // namespace zq7
