#pragma once

#include "viewer/core/GridPages.h"

#include <QPageLayout>

#include <functional>

class QPagedPaintDevice;

namespace zq7 {

// The paper of a page layout in points, with its least margins.
PageGeometry GeometryOf(const QPageLayout& layout);

enum class PrintOutcome { Printed, Cancelled, Failed };

// Prints the pages of span on device, whose painter's origin must be the paper's top left
// corner. goOn is asked after each page, with the number of pages printed so far; false stops
// the print (Cancelled). Failed when the device cannot start or finish the print.
PrintOutcome PrintGridPages(QPagedPaintDevice& device, const GridPages& pages, PageSpan span,
                            const std::function<bool(int printed)>& goOn);

}  // namespace zq7
