#pragma once

#include <QPixmap>

namespace zq7 {

// The About boxes' picture: a panel meter's dial over a dark band, with the product name.
QPixmap AboutBanner();

}  // namespace zq7
