#pragma once

#include <QImage>

namespace docbuild {

// The programs' icon: the dial of the About boxes' picture on a rounded dark square.
QImage AppIcon(int size);

}  // namespace docbuild
