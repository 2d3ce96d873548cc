#pragma once

#include <QPalette>
#include <QWidget>

#include "common/grid/RgbColor.h"

namespace zq7 {

// A button's back colour, as the design gives it in Windows RGB.
inline void SetButtonBackColor(QWidget* button, Rgb color) {
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, ToQColor(color));
    button->setPalette(palette);
}

}  // namespace zq7
