/*
 * Lays out a document's pages in rows in a scrolled view and paints only those in sight, leaving
 * their contents to a PagePainter callback. The page size in pixels follows from the view type,
 * the zoom and the viewport, and the vertical scroll bar counts pixels, one row of pages per
 * RowPitch. Each setter, and a resize, reads CurrentPage before it changes the layout and scrolls
 * back to that page afterwards. PageChanged is sent only when the top page changes.
 */
#include "common/ui/PagePreview.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>
#include <cmath>

namespace zq7 {
namespace {

constexpr int kGap = 12;
constexpr double kLeastScale = 0.01;
const QColor kBackground(128, 128, 128);
const QColor kShadow(64, 64, 64);

// A scroll position in pixels; documents of a million tall pages go beyond what a scroll bar holds.
int ScrollPixels(double pixels) {
    // Rounds up and clamps: content smaller than the view gives a range of 0, and content beyond
    // INT_MAX stops there.
    return static_cast<int>(std::clamp(std::ceil(pixels), 0.0, double(INT_MAX)));
}

}  // namespace

PagePreview::PagePreview(QWidget* parent) : QAbstractScrollArea(parent) {
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    UpdateLayout();
}

void PagePreview::SetPages(int pageCount, QSizeF paper, PagePainter paint) {
    const int current = CurrentPage();
    pageCount_ = std::max(pageCount, 0);
    // A paper with no area falls back to 595 by 842, so the scale never divides by zero.
    paper_ = paper.isValid() && !paper.isEmpty() ? paper : QSizeF(595, 842);
    paint_ = std::move(paint);
    UpdateLayout();
    SetCurrentPage(current);
    viewport()->update();
    // The new page count can move the top page without any scroll, so the change is checked here
    // as well.
    NotifyPage();
}

void PagePreview::SetViewType(ViewType type) {
    const int current = CurrentPage();
    viewType_ = type;
    UpdateLayout();
    SetCurrentPage(current);
    viewport()->update();
}

void PagePreview::SetZoom(int percent) {
    const int current = CurrentPage();
    zoom_ = std::clamp(percent, kMinZoom, kMaxZoom);
    UpdateLayout();
    SetCurrentPage(current);
    viewport()->update();
}

void PagePreview::SetMultiplePages(int across, int down) {
    const int current = CurrentPage();
    across_ = std::clamp(across, 1, kMaxPagesAcross);
    down_ = std::clamp(down, 1, kMaxPagesAcross);
    UpdateLayout();
    SetCurrentPage(current);
    viewport()->update();
}

int PagePreview::Columns() const {
    return viewType_ == ViewType::MultiplePage ? across_ : 1;
}

int PagePreview::RowsOfPages() const {
    // Rounds up: 7 pages 3 across take 3 rows; no pages take none.
    return (pageCount_ + Columns() - 1) / Columns();
}

double PagePreview::Scale() const {
    const double screen = logicalDpiX() / 72.0;
    const double width = viewport()->width();
    const double height = viewport()->height();
    // Fit scales leave a gap on each side: a viewport 619 wide with paper 595 wide gives (619 −
    // 24) / 595 = 1.
    const double pageWidth = (width - 2 * kGap) / paper_.width();
    const double pageHeight = (height - 2 * kGap) / paper_.height();
    double scale = 1;
    switch (viewType_) {
        case ViewType::WholePage:
            scale = std::min(pageWidth, pageHeight);
            break;
        case ViewType::NormalSize:
            scale = screen;
            break;
        case ViewType::Percentage:
            scale = screen * zoom_ / 100.0;
            break;
        case ViewType::PageWidth:
            scale = pageWidth;
            break;
        case ViewType::PageHeight:
            scale = pageHeight;
            break;
        case ViewType::MultiplePage:
            // The block of across_ by down_ pages, with a gap around each, must fit both ways; 2
            // across needs 3 gaps across.
            scale = std::min((width - (across_ + 1) * kGap) / (across_ * paper_.width()),
                             (height - (down_ + 1) * kGap) / (down_ * paper_.height()));
            break;
    }
    // A viewport narrower than its gaps gives a scale of zero or less; the floor keeps it
    // positive.
    return std::max(scale, kLeastScale);
}

// Whole pixels, so that rows of pages meet the view's edges exactly.
QSizeF PagePreview::PagePixels() const {
    const QSizeF page = paper_ * Scale();
    return {std::max(1.0, std::floor(page.width())), std::max(1.0, std::floor(page.height()))};
}

double PagePreview::RowPitch() const {
    return PagePixels().height() + kGap;
}

void PagePreview::UpdateLayout() {
    const QSizeF page = PagePixels();
    const double contentWidth = Columns() * (page.width() + kGap) + kGap;
    const double contentHeight = RowsOfPages() * RowPitch() + kGap;
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, ScrollPixels(contentWidth - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    horizontalScrollBar()->setSingleStep(std::max(1, view.width() / 20));
    verticalScrollBar()->setRange(0, ScrollPixels(contentHeight - view.height()));
    verticalScrollBar()->setPageStep(std::max(1, int(RowPitch())));
    verticalScrollBar()->setSingleStep(std::max(1, int(RowPitch()) / 20));
}

int PagePreview::CurrentPage() const {
    if (pageCount_ == 0) return 1;
    // Adding half a pitch picks the row whose top is nearest: with a pitch of 500, a value of 260
    // gives row 1, and the first page of that row.
    const int row = int((verticalScrollBar()->value() + RowPitch() / 2) / RowPitch());
    return std::clamp(row * Columns() + 1, 1, pageCount_);
}

void PagePreview::SetCurrentPage(int page) {
    // The page is clamped first; with 2 columns, page 5 is in row 2 and scrolls to 2 pitches.
    const int row = (std::clamp(page, 1, std::max(pageCount_, 1)) - 1) / Columns();
    verticalScrollBar()->setValue(ScrollPixels(row * RowPitch()));
}

void PagePreview::NotifyPage() {
    const int page = CurrentPage();
    if (page == shownPage_) return;
    shownPage_ = page;
    emit PageChanged(page);
}

void PagePreview::resizeEvent(QResizeEvent* event) {
    // Read with the old size, before the layout changes it.
    const int current = CurrentPage();
    QAbstractScrollArea::resizeEvent(event);
    UpdateLayout();
    SetCurrentPage(current);
}

void PagePreview::scrollContentsBy(int, int) {
    // The pages are drawn from the scroll values, not moved, so the whole viewport is repainted.
    viewport()->update();
    NotifyPage();
}

void PagePreview::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    // The viewport paints opaquely, so every area asked for is filled first.
    painter.fillRect(event->rect(), kBackground);
    if (pageCount_ == 0) return;

    const QSizeF page = PagePixels();
    const double scale = Scale();
    const double pitch = RowPitch();
    const double contentWidth = Columns() * (page.width() + kGap) + kGap;
    // A document narrower than the view stands in its middle.
    const double left =
        std::max(0.0, (viewport()->width() - contentWidth) / 2) - horizontalScrollBar()->value();
    const double top = -verticalScrollBar()->value();
    const int firstRow = std::max(0, int((-top - kGap) / pitch));
    const int lastRow = std::min(RowsOfPages() - 1, int((-top + viewport()->height()) / pitch));
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int col = 0; col < Columns(); ++col) {
            const int number = row * Columns() + col + 1;
            if (number > pageCount_) break;
            const QRectF sheet(left + kGap + col * (page.width() + kGap), top + kGap + row * pitch,
                               page.width(), page.height());
            if (!sheet.intersects(event->rect())) continue;
            painter.fillRect(sheet.translated(3, 3), kShadow);
            painter.fillRect(sheet, Qt::white);
            if (!paint_) continue;
            painter.save();
            // The callback draws in pixels from the sheet's top-left, clipped to the sheet, with
            // the scale from paper units to pixels; page numbers start at 1.
            painter.setClipRect(sheet);
            painter.translate(sheet.topLeft());
            paint_(painter, number, scale);
            painter.restore();
        }
    }
}

}  // namespace zq7
