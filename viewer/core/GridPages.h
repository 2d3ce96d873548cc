#pragma once

#include "common/grid/TableSource.h"
#include "viewer/core/GridPrintSettings.h"
#include "viewer/core/PageCodes.h"

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>

#include <vector>

namespace zq7 {

// The paper, in points, and the margins the printer cannot print on.
struct PageGeometry {
    QSizeF paper;
    QMarginsF minimumMargins;
};

// How a table falls into printed pages. Every page has the header at the top of the area within
// the margins, the footer at its bottom, and between them the column headers and the rows of
// the page, with the row headers on the left. Columns that do not fit the width go to further
// pages: all rows of the first columns come first. An empty table still makes one page.
// Everything is in points from the paper's top left corner.
class GridPages {
public:
    GridPages(const TableSource& cells, const GridPrintSettings& settings,
              const PageGeometry& geometry);

    static constexpr double kRowHeight = 15;
    static constexpr double kCellFontPoints = 9;

    const TableSource& Cells() const { return cells_; }
    QSizeF PaperSize() const { return paper_; }
    int PageCount() const { return rowPages_ * static_cast<int>(bands_.size()); }
    int RowsPerPage() const { return rowsPerPage_; }

    // The table rows and columns of a page (from 1); no rows when lastRow < firstRow.
    struct PageCells {
        int firstRow, lastRow, firstCol, lastCol;
        friend bool operator==(const PageCells&, const PageCells&) = default;
    };
    PageCells CellsOfPage(int page) const;

    QRectF Content() const { return content_; }
    const std::vector<PageLine>& HeaderLines() const { return header_; }
    const std::vector<PageLine>& FooterLines() const { return footer_; }
    double TableTop() const { return tableTop_; }
    double RowHeaderWidth() const { return rowHeaderWidth_; }
    double ColWidth(int col) const;

private:
    const TableSource& cells_;
    QSizeF paper_;
    QRectF content_;
    std::vector<PageLine> header_;
    std::vector<PageLine> footer_;
    double tableTop_ = 0;
    double rowHeaderWidth_ = 0;
    int rowsPerPage_ = 1;
    int rowPages_ = 1;
    // First and last column of each band of columns that fits the width.
    std::vector<std::pair<int, int>> bands_;
};

}  // namespace zq7
