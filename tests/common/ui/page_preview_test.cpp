/*
 * Checks the page preview's paging, scrolling and scaling over 1000 A4 pages given in points.
 * SetUp installs a paint callback that records each page and scale it is asked to draw. Painted
 * clears that record and forces a full repaint of the viewport, so a test sees just which pages
 * one repaint draws.
 */
#include "common/ui/PagePreview.h"

#include <QScrollBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <set>

namespace zq7 {
namespace {

class PagePreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        preview_.resize(600, 500);
        preview_.show();
        preview_.SetPages(1000, QSizeF(595, 842), [this](QPainter&, int page, double scale) {
            painted_.insert(page);
            scales_.insert(scale);
        });
    }

    // The pages that a repaint of the whole view paints.
    std::set<int> Painted() {
        painted_.clear();
        // grab() renders the viewport at once, so the callback runs before painted_ is returned.
        preview_.viewport()->grab();
        return painted_;
    }

    PagePreview preview_;
    std::set<int> painted_;
    std::set<double> scales_;
};

TEST_F(PagePreviewTest, OnlyThePagesInViewArePainted) {
    EXPECT_EQ(preview_.CurrentPage(), 1);
    EXPECT_EQ(Painted(), (std::set<int>{1}));

    QSignalSpy changed(&preview_, &PagePreview::PageChanged);
    preview_.SetCurrentPage(700);
    EXPECT_EQ(preview_.CurrentPage(), 700);
    EXPECT_EQ(Painted(), (std::set<int>{700}));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 700);
}

TEST_F(PagePreviewTest, ScrollingPastHalfAPageMakesTheNextOneCurrent) {
    QScrollBar* bar = preview_.verticalScrollBar();
    // The page step serves as one page's pitch, so half of it is where the current page changes.
    const int pitch = bar->pageStep();
    bar->setValue(pitch / 2 - 2);
    EXPECT_EQ(preview_.CurrentPage(), 1);
    bar->setValue(pitch / 2 + 2);
    EXPECT_EQ(preview_.CurrentPage(), 2);
    bar->setValue(bar->maximum());
    EXPECT_EQ(preview_.CurrentPage(), 1000);
}

TEST_F(PagePreviewTest, ViewTypesScaleThePages) {
    const double whole = preview_.Scale();
    // The default whole-page view fits a page's 842-point height into the 500-pixel view.
    EXPECT_LE(842 * whole, 500);

    preview_.SetViewType(PagePreview::ViewType::PageWidth);
    EXPECT_GT(preview_.Scale(), whole);
    EXPECT_LE(595 * preview_.Scale(), 600);

    preview_.SetViewType(PagePreview::ViewType::NormalSize);
    // Normal size maps points to pixels at the logical DPI over 72, and the percentage view scales
    // that: 50 halves it.
    EXPECT_DOUBLE_EQ(preview_.Scale(), preview_.logicalDpiX() / 72.0);

    preview_.SetViewType(PagePreview::ViewType::Percentage);
    preview_.SetZoom(50);
    EXPECT_DOUBLE_EQ(preview_.Scale(), preview_.logicalDpiX() / 72.0 / 2);
    preview_.SetZoom(0);
    EXPECT_EQ(preview_.Zoom(), PagePreview::kMinZoom);
    preview_.SetZoom(100000);
    EXPECT_EQ(preview_.Zoom(), PagePreview::kMaxZoom);
}

TEST_F(PagePreviewTest, MultiplePageShowsPagesAcrossAndDown) {
    preview_.SetCurrentPage(9);
    preview_.SetViewType(PagePreview::ViewType::MultiplePage);
    preview_.SetMultiplePages(3, 2);
    // The row of pages that held page 9 comes to the top.
    EXPECT_EQ(preview_.CurrentPage(), 7);
    // With three across, page 9 sits in the row 7, 8, 9, and two rows down show pages 7 to 12.
    EXPECT_EQ(Painted(), (std::set<int>{7, 8, 9, 10, 11, 12}));

    preview_.SetMultiplePages(0, 1000);
    EXPECT_EQ(preview_.PagesAcross(), 1);
    // 0 across is raised to 1, and 1000 down is capped at kMaxPagesAcross, the same limit.
    EXPECT_EQ(preview_.PagesDown(), PagePreview::kMaxPagesAcross);
}

TEST_F(PagePreviewTest, NewPagesKeepTheCurrentPageWhileItExists) {
    preview_.SetCurrentPage(40);
    preview_.SetPages(50, QSizeF(842, 595), {});
    EXPECT_EQ(preview_.CurrentPage(), 40);
    preview_.SetPages(3, QSizeF(842, 595), {});
    // Fewer pages move the current page to the last one; with no pages it stays at 1 and nothing
    // is painted.
    EXPECT_EQ(preview_.CurrentPage(), 3);
    preview_.SetPages(0, QSizeF(842, 595), {});
    EXPECT_EQ(preview_.CurrentPage(), 1);
    EXPECT_EQ(Painted(), std::set<int>());
}

}  // namespace
}  // namespace zq7
