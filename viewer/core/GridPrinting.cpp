/*
 * Turns a Qt page layout into the geometry that GridPages works in, then prints a span of pages by
 * painting each one with PaintGridPage on one painter.
 */
#include "viewer/core/GridPrinting.h"

#include "viewer/core/GridPagePainter.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace zq7 {

PageGeometry GeometryOf(const QPageLayout& layout) {
    const QRectF paper = layout.fullRectPoints();
    const QRectF inUnits = layout.fullRect();
    // fullRect is in the layout's own units, and this ratio turns the minimum margins into points.
    // A4 in millimetres gives 595.3 / 210, about 2.835. A zero width falls back to 1.
    const double points = inUnits.width() > 0 ? paper.width() / inUnits.width() : 1;
    const QMarginsF least = layout.minimumMargins();
    return {paper.size(), QMarginsF(least.left() * points, least.top() * points,
                                    least.right() * points, least.bottom() * points)};
}

PrintOutcome PrintGridPages(QPagedPaintDevice& device, const GridPages& pages, PageSpan span,
                            const std::function<bool(int printed)>& goOn) {
    QPainter painter;
    if (!painter.begin(&device)) return PrintOutcome::Failed;
    // GridPages measures in points (1/72 inch), so a 600 dpi device gives a scale of about 8.33.
    const double scale = device.logicalDpiX() / 72.0;
    for (int page = span.first; page <= span.last; ++page) {
        // begin has already opened the first page, so newPage is only called between pages.
        if (page > span.first && !device.newPage()) {
            painter.end();
            return PrintOutcome::Failed;
        }
        PaintGridPage(painter, pages, page, scale);
        // The count starts at 1 for span.first.
        if (!goOn(page - span.first + 1)) {
            painter.end();
            return PrintOutcome::Cancelled;
        }
    }
    return painter.end() ? PrintOutcome::Printed : PrintOutcome::Failed;
}

}  // namespace zq7
