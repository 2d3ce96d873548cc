#pragma once

#include "viewer/core/GridPages.h"

class QPainter;

namespace zq7 {

// Paints one page (from 1) of a grid print. The painter's origin is the paper's top left corner
// and scale is its units per point; fonts keep their sizes in points on any device.
void PaintGridPage(QPainter& painter, const GridPages& pages, int page, double scale);

}  // namespace zq7
