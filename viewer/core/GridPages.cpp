/*
 * Splits a TableSource into printed pages, all measured in points. The constructor fixes the
 * content rectangle from margins, the rows per page from the room left between header and footer,
 * and the bands of columns that fit across the width. Page numbers run down every row page of the
 * first band, then of the next band, and so on; CellsOfPage turns a page number into its rows and
 * columns that way.
 */
#include "viewer/core/GridPages.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zq7 {
namespace {

constexpr double kTwipsPerPoint = 20;
constexpr double kPointsPerPixel = 0.75;
constexpr double kDefaultColWidth = 64 * kPointsPerPixel;
// Room between the header or footer and the table.
constexpr double kGap = 6;
constexpr double kDigitWidth = 5.5;
constexpr double kCellPadding = 8;

int Digits(int value) {
    int digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

}  // namespace

GridPages::GridPages(const TableSource& cells, const GridPrintSettings& settings,
                     const PageGeometry& geometry)
    : cells_(cells),
      paper_(geometry.paper),
      header_(ParsePageCodes(settings.pageHeader)),
      footer_(ParsePageCodes(settings.pageFooter)) {
    const QMarginsF& least = geometry.minimumMargins;
    // The settings give margins in twips, 20 to the point; none may fall below the printer's least
    // margin.
    const double left = std::max(settings.marginLeft / kTwipsPerPoint, least.left());
    const double top = std::max(settings.marginTop / kTwipsPerPoint, least.top());
    const double right = std::max(settings.marginRight / kTwipsPerPoint, least.right());
    const double bottom = std::max(settings.marginBottom / kTwipsPerPoint, least.bottom());
    content_ = QRectF(left, top, paper_.width() - left - right, paper_.height() - top - bottom);

    const double headerHeight = LinesHeight(header_);
    const double footerHeight = LinesHeight(footer_);
    // The gap is added only when a header is present, and likewise for the footer.
    tableTop_ = content_.top() + headerHeight + (headerHeight > 0 ? kGap : 0);
    const double tableBottom = content_.bottom() - footerHeight - (footerHeight > 0 ? kGap : 0);
    // Margins that leave no room still print a row on each page, cut off at the paper's edge.
    const double rowsRoom = (tableBottom - tableTop_) / kRowHeight - 1;
    rowsPerPage_ = std::max(1, static_cast<int>(std::floor(rowsRoom)));
    const int rows = std::max(cells_.MaxRows(), 0);
    // Ceiling division in 64 bits, so a row count near the int limit cannot overflow: 100 rows at
    // 39 a page give 3 pages, and 0 rows still give 1.
    rowPages_ =
        std::max(1, static_cast<int>((std::int64_t{rows} + rowsPerPage_ - 1) / rowsPerPage_));

    // Wide enough for the largest row number: 1000 rows give 4 × 5.5 + 8 = 30 points.
    rowHeaderWidth_ = Digits(rows) * kDigitWidth + kCellPadding;
    const double width = content_.width() - rowHeaderWidth_;
    double used = 0;
    for (int col = 1; col <= cells_.MaxCols(); ++col) {
        const double w = ColWidth(col);
        // A column that does not fit starts a new band; a column wider than the whole width still
        // gets a band to itself.
        if (bands_.empty() || used + w > width) {
            bands_.push_back({col, col});
            used = 0;
        }
        bands_.back().second = col;
        used += w;
    }
    // With no columns, one empty band (1 to 0) keeps page counting working while column loops draw
    // nothing.
    if (bands_.empty()) bands_.push_back({1, 0});
}

double GridPages::ColWidth(int col) const {
    const double pixels = cells_.ColWidth(col);
    // A width of zero or less falls back to 64 pixels, that is 48 points.
    return pixels > 0 ? pixels * kPointsPerPixel : kDefaultColWidth;
}

GridPages::PageCells GridPages::CellsOfPage(int page) const {
    // Out-of-range pages are clamped: with 3 row pages, page 5 gives index 4, the second band and
    // its second row page, starting at row rowsPerPage_ + 1.
    const int index = std::clamp(page, 1, PageCount()) - 1;
    const auto& [firstCol, lastCol] = bands_[static_cast<std::size_t>(index / rowPages_)];
    const int firstRow = index % rowPages_ * rowsPerPage_ + 1;
    // The last row page of a band stops at the table's final row.
    const int lastRow = std::min(cells_.MaxRows(), firstRow + rowsPerPage_ - 1);
    return {firstRow, lastRow, firstCol, lastCol};
}

}  // namespace zq7
