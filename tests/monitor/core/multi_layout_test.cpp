/*
 * Tests the multi-meter list layout. Meter positions map to blocks of 3 rows by 4 columns, two to
 * a band, with a narrow black gap column between them. Each band takes four rows, the last being a
 * separator. BuildMultiList sizes and formats the grid for a meter count, BlockOfPosition places a
 * position, and BlockAtCell maps a clicked cell back to its block.
 */
#include "monitor/core/MultiLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace zq7 {
namespace {

TEST(MultiLayout, BlocksSitTwoToABandOfFourRows) {
    struct Case {
        int position;
        MultiBlock block;
    };
    // Odd positions sit at column 1 and even ones at column 6, on row 1 + 4 × ((position − 1) /
    // 2), so position 100 lands at row 197.
    const Case cases[] = {{1, {1, 1}}, {2, {6, 1}}, {3, {1, 5}}, {4, {6, 5}}, {100, {6, 197}}};
    for (const Case& c : cases) {
        EXPECT_EQ(BlockOfPosition(c.position), c.block) << c.position;
    }
}

TEST(MultiLayout, AClickPicksTheBlockItFallsInOrTheOneLeftOrAboveIt) {
    struct Case {
        int col, row;
        MultiBlock block;
    };
    // Header cells, gap column 5, columns past the right block and separator rows all resolve to a
    // neighbouring block; column 10 still picks the right block.
    const Case cases[] = {
        {0, 0, {1, 1}},                  // headers: the first blocks
        {3, 2, {1, 1}}, {5, 3, {1, 1}},  // the gap column: the block to its left
        {6, 1, {6, 1}}, {9, 3, {6, 1}}, {10, 2, {6, 1}},
        {2, 4, {1, 1}},  // a separator row: the block above it
        {7, 5, {6, 5}}, {1, 8, {1, 5}}, {9, 199, {6, 197}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BlockAtCell(c.col, c.row), c.block) << c.col << "," << c.row;
    }
}

// Every band holds both blocks' captions, the PV span and formats; the separators are black
// rows between bands; the right block of an odd last band is grey; the gap column is black.
TEST(MultiLayout, BuildsBandsSeparatorsAndTheGreyBlockForTheMeterCount) {
    struct Case {
        int meters;
        int rows;
        bool grey;
    };
    // Each band of two meters takes four rows, minus the final separator, and there is one band
    // even for zero meters. So 3 meters need 2 bands and 7 rows, while 99 or 100 meters need 50
    // bands and 199 rows. An odd count greys the last band's right block.
    const Case cases[] = {{0, 3, false}, {1, 3, true},    {2, 3, false},    {3, 7, true},
                          {4, 7, false}, {99, 199, true}, {100, 199, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meters);
        Grid list(0, 0);
        BuildMultiList(list, c.meters);
        ASSERT_EQ(list.MaxRows(), c.rows);
        ASSERT_EQ(list.MaxCols(), 9);
        std::vector<int> separators;
        for (int r = 1; r <= c.rows; ++r) {
            EXPECT_EQ(list.BackColor(kMultiGapCol, r), kRgbBlack) << r;
            if (list.BackColor(1, r) == kRgbBlack) separators.push_back(r);
        }
        std::vector<int> expected;
        // Separators are expected on every fourth row before the last one: 4, 8 and so on.
        for (int r = 4; r < c.rows; r += 4)
            expected.push_back(r);
        EXPECT_EQ(separators, expected);
        for (const int r : expected) {
            EXPECT_EQ(list.BackColor(9, r), kRgbBlack);
            EXPECT_GT(list.RowHeight(r), 0);
            // A separator row is visible but lower than the PV row two above it.
            EXPECT_LT(list.RowHeight(r), list.RowHeight(r - 2));
        }
        for (int r0 = 1; r0 <= c.rows; r0 += 4) {
            for (const int c0 : {1, 6}) {
                EXPECT_EQ(list.Text(c0, r0), "Meter");
                EXPECT_EQ(list.Text(c0 + 1, r0), "");
                EXPECT_EQ(list.Text(c0 + 2, r0), "Status");
                EXPECT_EQ(list.Text(c0 + 3, r0), "");
                EXPECT_EQ(list.Text(c0, r0 + 2), "HI");
                EXPECT_EQ(list.Text(c0 + 1, r0 + 2), "GO");
                EXPECT_EQ(list.Text(c0 + 2, r0 + 2), "LO");
                EXPECT_EQ(list.Text(c0 + 3, r0 + 2), "ERR");
                EXPECT_EQ(list.Align(c0 + 3, r0), CellAlign::Center);
                EXPECT_EQ(list.Align(c0 + 1, r0 + 2), CellAlign::Center);
                EXPECT_EQ(list.Align(c0, r0 + 1), CellAlign::Right);
                // The second row of each block is the PV row, right-aligned at font size 72,
                // except the unit cell in its fourth column.
                EXPECT_EQ(list.FontSize(c0, r0 + 1), 72);
                EXPECT_EQ(list.Align(c0 + 3, r0 + 1), CellAlign::Default);  // the unit cell
            }
        }
        const int last = c.rows - 2;
        // The grey shows on the last band's caption row and flag row, checked at columns 6 and 9,
        // while column 4 of the left block stays white.
        EXPECT_EQ(list.BackColor(6, last) == kMultiNoMeterBack, c.grey);
        EXPECT_EQ(list.BackColor(9, c.rows) == kMultiNoMeterBack, c.grey);
        EXPECT_EQ(list.BackColor(4, last), kRgbWhite);
    }
}

TEST(MultiLayout, ThePvCellSpansThreeColumnsOfItsRow) {
    Grid list(0, 0);
    BuildMultiList(list, 3);
    // With 3 meters the two bands give four spans, at columns 1 and 6 of rows 2 and 6, each three
    // columns wide and one row high.
    const std::vector<Grid::Span> spans{{1, 2, 3, 1}, {6, 2, 3, 1}, {1, 6, 3, 1}, {6, 6, 3, 1}};
    EXPECT_EQ(list.Spans(), spans);
    EXPECT_GT(list.RowHeight(2), list.RowHeight(1));
    EXPECT_EQ(list.ColWidth(1), list.ColWidth(9));
    // Block columns share one width, and the gap column is narrower.
    EXPECT_LT(list.ColWidth(kMultiGapCol), list.ColWidth(1));
}

}  // namespace
}  // namespace zq7
