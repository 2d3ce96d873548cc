/*
 * Checks GridPages, which lays a table out over printed pages from a TableSource, the print
 * settings, a page size and the printer's least margins. FakeTable supplies uniform cells, so rows
 * per page and page counts can be worked out by hand. AllCells asks CellsOfPage for every page
 * from 1 to PageCount, giving the whole layout in one vector to compare. The tests cover how rows
 * run down the pages, how margins, header and footer texts and printer margins shrink the content
 * area, and how columns spill onto further pages after all rows. They also cover pages with no
 * room, tables with no rows, and a million rows.
 */
#include "viewer/core/GridPages.h"

#include <gtest/gtest.h>

#include <vector>

namespace zq7 {
namespace {

// A table of rows x cols cells, each column `width` pixels wide.
class FakeTable final : public TableSource {
public:
    // All columns share one width, so the layout depends only on the column count, the row count
    // and that width.
    FakeTable(int cols, int rows, double width) : cols_(cols), rows_(rows), width_(width) {}

    int MaxCols() const override { return cols_; }
    int MaxRows() const override { return rows_; }
    QString Text(int col, int row) const override { return QString::number(col * 1000 + row); }
    Rgb BackColor(int, int) const override { return kRgbWhite; }
    Rgb ForeColor(int, int) const override { return kRgbBlack; }
    CellAlign Align(int, int) const override { return CellAlign::Default; }
    double ColWidth(int) const override { return width_; }

private:
    int cols_, rows_;
    double width_;
};

// A4 size in points. The second member of the page argument in these tests holds the printer's
// least margins, which are empty unless given.
constexpr QSizeF kA4(595, 842);

// Margins are in twips, the units MarginTwips returns, at 20 to a point: 567 twips is 10 mm, which
// the tests below expect as 28.35 points.
GridPrintSettings Margins(double top, double bottom, double left, double right) {
    GridPrintSettings settings;
    settings.marginTop = top;
    settings.marginBottom = bottom;
    settings.marginLeft = left;
    settings.marginRight = right;
    return settings;
}

// The rows and columns of every page, in page order.
std::vector<GridPages::PageCells> AllCells(const GridPages& pages) {
    std::vector<GridPages::PageCells> cells;
    for (int page = 1; page <= pages.PageCount(); ++page)
        cells.push_back(pages.CellsOfPage(page));
    return cells;
}

TEST(GridPagesTest, RowsFollowEachOtherOverThePagesWithTheirHeaders) {
    const FakeTable table(2, 120, 100);
    // A column width of 100 comes out as 75 points on the page, and 200 as 150 further down, so
    // source widths are scaled by 0.75.
    const GridPages pages(table, GridPrintSettings(), {kA4, {}});

    // 842 points hold the column header row and 55 rows of 15 points.
    ASSERT_EQ(pages.RowsPerPage(), 55);
    EXPECT_EQ(AllCells(pages), (std::vector<GridPages::PageCells>{
                                   {1, 55, 1, 2}, {56, 110, 1, 2}, {111, 120, 1, 2}}));
    EXPECT_DOUBLE_EQ(pages.TableTop(), 0);
    EXPECT_DOUBLE_EQ(pages.ColWidth(1), 75);
}

TEST(GridPagesTest, MarginsHeaderAndFooterTakeRoomFromTheRows) {
    const FakeTable table(2, 1000, 100);
    const int plain = GridPages(table, GridPrintSettings(), {kA4, {}}).RowsPerPage();

    // 10 mm at the top and bottom: 2 x 28.35 points.
    const GridPages margins(table, Margins(567, 567, 567, 567), {kA4, {}});
    // Taking 56.7 points off the usable height costs four 15-point rows here.
    EXPECT_EQ(margins.RowsPerPage(), plain - 4);
    EXPECT_EQ(margins.Content(), QRectF(28.35, 28.35, 595 - 56.7, 842 - 56.7));

    GridPrintSettings texts;
    // ApplyPrintOptions sets the header and footer code strings. The page-codes tests parse this
    // header to 5 x 24 + 2 x 14.4 = 148.8 points.
    ApplyPrintOptions(texts, QStringLiteral("H"), QStringLiteral("F"), QStringLiteral("D"));
    const GridPages withTexts(table, texts, {kA4, {}});
    // Header 148.8 and footer 19.2 points, each 6 points off the table.
    EXPECT_DOUBLE_EQ(withTexts.TableTop(), 154.8);
    // With the header and footer taking room, 43 rows fit; 1000 rows / 43 is 23.3, so 24 pages are
    // needed.
    EXPECT_EQ(withTexts.RowsPerPage(), 43);
    EXPECT_EQ(withTexts.PageCount(), 24);
}

TEST(GridPagesTest, ThePrintersLeastMarginsWinOverSmallerOnes) {
    const FakeTable table(2, 10, 100);
    // The left margin of 1440 twips is 72 points, above the printer's 36, so it is kept. The zero
    // margins are raised to the printer's 36. That gives x 72, y 36, width 595 - 108 and height
    // 842 - 72.
    const GridPages pages(table, Margins(0, 0, 1440, 0), {kA4, QMarginsF(36, 36, 36, 36)});
    EXPECT_EQ(pages.Content(), QRectF(72, 36, 595 - 108, 842 - 72));
}

TEST(GridPagesTest, LandscapeHoldsFewerRowsOnAPage) {
    const FakeTable table(2, 1000, 100);
    const GridPages portrait(table, GridPrintSettings(), {kA4, {}});
    // Transposing swaps width and height, leaving 595 points of height for rows.
    const GridPages landscape(table, GridPrintSettings(), {kA4.transposed(), {}});
    EXPECT_LT(landscape.RowsPerPage(), portrait.RowsPerPage());
    EXPECT_GT(landscape.PageCount(), portrait.PageCount());
}

TEST(GridPagesTest, ColumnsBeyondThePageWidthGoToFurtherPagesAfterAllRows) {
    // 150 points each: three fit beside the row headers on 595 points.
    const FakeTable table(10, 60, 200);
    const GridPages pages(table, GridPrintSettings(), {kA4, {}});
    EXPECT_EQ(AllCells(pages), (std::vector<GridPages::PageCells>{
                                   {1, 55, 1, 3},
                                   {56, 60, 1, 3},
                                   {1, 55, 4, 6},
                                   {56, 60, 4, 6},
                                   {1, 55, 7, 9},
                                   {56, 60, 7, 9},
                                   {1, 55, 10, 10},
                                   {56, 60, 10, 10},
                               }));
}

TEST(GridPagesTest, MarginsThatLeaveNoRoomStillPrintOneRowAndColumnAPage) {
    const FakeTable table(2, 5, 100);
    // Margins of 999 mm on every side exceed the page, yet each page still gets one row and one
    // column: 5 rows x 2 columns = 10 pages.
    const GridPages pages(table, Margins(999 * 56.7, 999 * 56.7, 999 * 56.7, 999 * 56.7),
                          {kA4, {}});
    EXPECT_EQ(pages.RowsPerPage(), 1);
    EXPECT_EQ(pages.PageCount(), 10);
    EXPECT_EQ(pages.CellsOfPage(5), (GridPages::PageCells{5, 5, 1, 1}));
    // Page 6 starts the second column back at row 1, because all rows of a column band come first.
    EXPECT_EQ(pages.CellsOfPage(6), (GridPages::PageCells{1, 1, 2, 2}));
}

TEST(GridPagesTest, AnEmptyTableMakesOnePageOfHeaders) {
    const FakeTable empty(2, 0, 100);
    const GridPages pages(empty, GridPrintSettings(), {kA4, {}});
    EXPECT_EQ(pages.PageCount(), 1);
    const GridPages::PageCells cells = pages.CellsOfPage(1);
    // With no rows, the row span is empty (lastRow below firstRow), but all columns are still
    // given, so the header row prints.
    EXPECT_LT(cells.lastRow, cells.firstRow);
    EXPECT_EQ(cells.lastCol, 2);
}

TEST(GridPagesTest, AMillionRowsArePagedWithoutVisitingThem) {
    const FakeTable table(2, 1000000, 100);
    const GridPages pages(table, GridPrintSettings(), {kA4, {}});
    // (1000000 + 54) / 55 rounds up: 18181 full pages of 55 rows plus one page of 45, so 18182
    // pages.
    EXPECT_EQ(pages.PageCount(), (1000000 + 54) / 55);
    EXPECT_EQ(pages.CellsOfPage(pages.PageCount()).lastRow, 1000000);
    // Seven digits of row numbers widen the row headers.
    EXPECT_GT(pages.RowHeaderWidth(),
              GridPages(FakeTable(2, 9, 100), {}, {kA4, {}}).RowHeaderWidth());
}

}  // namespace
}  // namespace zq7
