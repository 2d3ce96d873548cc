#pragma once

#include <QIcon>
#include <QImage>

namespace zq7 {

// The programs' icon: the dial of the About boxes' picture on a rounded dark square.
QImage AppIcon(int size);

// The icon in the sizes that title bars, task bars and window switchers ask for.
QIcon AppWindowIcon();

}  // namespace zq7
