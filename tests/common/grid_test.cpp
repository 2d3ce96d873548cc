/*
 * Tests Grid, a table addressed as column then row, where row 0 and column 0 act as headers. Each
 * cell holds text, own colours, kind, alignment and font size, and the grid also holds row and
 * column sizes, hiding, spans and an active cell. Reads outside the grid give an empty text or the
 * default values. Changes report through CellsChanged with the changed block, LayoutChanged,
 * SizeChanged and ActiveCellChanged. Block and Args turn a block and a recorded emission into int
 * lists, so signal arguments compare as column1, row1, column2, row2.
 */
#include "common/grid/Grid.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace zq7 {
namespace {

// The order matches the arguments CellsChanged carries.
QList<int> Block(int col1, int row1, int col2, int row2) {
    return {col1, row1, col2, row2};
}

// QSignalSpy records each emission as a list of QVariant; this turns one emission into plain ints.
QList<int> Args(const QList<QVariant>& signal) {
    QList<int> ints;
    for (const QVariant& v : signal) {
        ints.push_back(v.toInt());
    }
    return ints;
}

TEST(Grid, LoweringTheSizeDropsEverythingInTheLastRowsAndColumns) {
    Grid grid(3, 3);
    grid.SetText(1, 1, "keep");
    grid.SetBackColor(1, 1, 0xFF00);
    grid.SetText(3, 3, "gone");
    grid.SetForeColor(3, 3, 0xFF);
    grid.SetFontSize(3, 3, 72);
    grid.SetRowHidden(3, true);
    grid.SetRowHeight(3, 90);
    grid.SetColWidth(3, 15);
    grid.SetColHidden(3, true);

    // Shrinking and then growing again shows that the dropped rows and columns lose every setting
    // rather than being hidden.
    grid.SetMaxRows(2);
    grid.SetMaxCols(2);
    EXPECT_EQ(grid.Text(3, 3), "");  // out of range reads empty
    grid.SetMaxCols(3);
    grid.SetMaxRows(3);

    EXPECT_EQ(grid.Text(1, 1), "keep");
    EXPECT_EQ(grid.BackColor(1, 1), 0xFF00u);
    EXPECT_EQ(grid.Text(3, 3), "");
    EXPECT_EQ(grid.ForeColor(3, 3), kRgbBlack);
    EXPECT_EQ(grid.FontSize(3, 3), 0);
    EXPECT_FALSE(grid.IsRowHidden(3));
    EXPECT_FALSE(grid.IsColHidden(3));
    EXPECT_EQ(grid.RowHeight(3), 0);
    EXPECT_EQ(grid.ColWidth(3), 0);
}

TEST(Grid, TheCommViewRestartsWithNoCellOfTheOlderFramesLeft) {
    // 512 columns and no data rows; each frame adds one row.
    Grid grid(512, 0);
    grid.SetAlternateRowColors(0xC0FFC0, kRgbBlack, kRgbWhite, kRgbBlack);
    for (int frame = 1; frame <= 500; ++frame) {
        grid.AddRow();
        grid.SetText(0, frame, "SEND");
        for (int col = 1; col <= 512; ++col) {
            grid.SetText(col, frame, "x");
        }
    }
    QSignalSpy size(&grid, &Grid::SizeChanged);
    QSignalSpy layout(&grid, &Grid::LayoutChanged);
    // Going to 0 rows and back to 1 leaves row 1 with none of the older texts. Only SizeChanged is
    // emitted, never LayoutChanged. The alternate-row colour still shows on odd row 1 because it
    // belongs to the grid, not to a row.
    grid.SetMaxRows(0);
    grid.SetMaxRows(1);
    EXPECT_EQ(size.count(), 2);
    EXPECT_EQ(layout.count(), 0);
    EXPECT_EQ(grid.MaxRows(), 1);
    for (int col = 0; col <= 512; ++col) {
        ASSERT_EQ(grid.Text(col, 1), "") << col;
    }
    EXPECT_EQ(grid.BackColor(5, 1), 0xC0FFC0u);
}

TEST(Grid, HeadersStayWhenAllDataRowsAreDropped) {
    Grid grid(2, 5);
    grid.SetText(1, 0, "PV");
    grid.SetText(0, 3, "7");
    // Dropping every data row keeps the header row, and a row added afterwards starts empty.
    grid.SetMaxRows(0);
    EXPECT_EQ(grid.MaxRows(), 0);
    EXPECT_EQ(grid.Text(1, 0), "PV");
    grid.AddRow();
    EXPECT_EQ(grid.Text(0, 1), "");
}

// Texts keep their column numbers: growing never shifts them, and shrinking drops only the columns
// past the new count.
TEST(Grid, ColumnsGrowAndShrinkWithoutMovingTheTexts) {
    Grid grid(2, 2);
    grid.SetText(1, 1, "a");
    grid.SetText(2, 2, "b");
    grid.SetMaxCols(5);
    grid.SetText(5, 2, "c");
    EXPECT_EQ(grid.Text(1, 1), "a");
    EXPECT_EQ(grid.Text(2, 2), "b");
    grid.SetMaxCols(2);
    EXPECT_EQ(grid.Text(2, 2), "b");
    EXPECT_EQ(grid.Text(5, 2), "");
}

// Every text is replaced, so cells that are empty in the source become empty, while the colours
// stay.
TEST(Grid, CopiedTextsReplaceEveryTextAndKeepTheColours) {
    Grid grid(3, 2);
    grid.SetText(3, 2, "old");
    grid.SetBackColor(3, 2, 0xFF00);
    Grid source(3, 2);
    source.SetText(1, 1, "new");
    grid.CopyTextsFrom(source);
    EXPECT_EQ(grid.Text(1, 1), "new");
    EXPECT_EQ(grid.Text(3, 2), "");
    EXPECT_EQ(grid.BackColor(3, 2), 0xFF00u);
}

TEST(Grid, AColourOfItsOwnBeatsTheAlternateRowsWhichBeatTheDefaults) {
    Grid grid(2, 3);
    grid.SetDefaultColors(0x111111, 0x222222);
    EXPECT_EQ(grid.BackColor(1, 1), 0x111111u);
    // The first pair colours odd data rows and the second pair colours even ones, as the cases
    // show. Header rows and cells outside the grid use the defaults.
    grid.SetAlternateRowColors(0xA1, 0xA2, 0xB1, 0xB2);
    grid.SetBackColor(2, 2, 0xFF00);
    struct Case {
        int col, row;
        Rgb back, fore;
    } cases[] = {
        {1, 1, 0xA1, 0xA2},          // odd row
        {1, 2, 0xB1, 0xB2},          // even row
        {2, 2, 0xFF00, 0xB2},        // own back colour, alternate text colour
        {1, 0, 0x111111, 0x222222},  // header row: no alternate colours
        {0, 1, 0x111111, 0x222222},  // row header
        {9, 9, 0x111111, 0x222222},  // outside
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grid.BackColor(c.col, c.row), c.back) << c.col << "," << c.row;
        EXPECT_EQ(grid.ForeColor(c.col, c.row), c.fore) << c.col << "," << c.row;
    }
    grid.ClearAlternateRowColors();
    EXPECT_EQ(grid.BackColor(1, 2), 0x111111u);
    EXPECT_EQ(grid.BackColor(2, 2), 0xFF00u);
}

TEST(Grid, ClearingTextsKeepsColoursWhileClearingBothGoesBackToTheDefaults) {
    Grid grid(3, 3);
    for (int row = 1; row <= 3; ++row) {
        grid.SetText(3, row, "OK");
        grid.SetBackColor(3, row, 0xFF00);
        grid.SetForeColor(3, row, 0xFF);
    }
    QSignalSpy cells(&grid, &Grid::CellsChanged);
    // ClearTextsAndColors below puts its corners in order and cuts row 9 to row 3, so its signal
    // reports block (3,2,3,3). Cleared colours return to white back and black text.
    grid.ClearTexts(3, 1, 3, 2);
    EXPECT_EQ(grid.Text(3, 1), "");
    EXPECT_EQ(grid.BackColor(3, 1), 0xFF00u);
    EXPECT_EQ(grid.Text(3, 3), "OK");

    grid.ClearTextsAndColors(3, 9, 3, 2);  // corners in any order, cut to the grid
    EXPECT_EQ(grid.Text(3, 3), "");
    EXPECT_EQ(grid.BackColor(3, 3), kRgbWhite);
    EXPECT_EQ(grid.ForeColor(3, 3), kRgbBlack);
    EXPECT_EQ(grid.BackColor(3, 1), 0xFF00u);

    ASSERT_EQ(cells.count(), 2);
    EXPECT_EQ(Args(cells[0]), Block(3, 1, 3, 2));
    EXPECT_EQ(Args(cells[1]), Block(3, 2, 3, 3));
}

// "1" toggles to "0", and any other text, including an empty one or "2", toggles to "1". IsChecked
// is true only for "1".
TEST(Grid, AClickOnACheckBoxMakesOneOfAnythingButOne) {
    Grid grid(1, 1);
    grid.SetColumnKind(1, CellKind::CheckBox);
    for (const auto& [before, after] : {std::pair{"1", "0"}, {"0", "1"}, {"", "1"}, {"2", "1"}}) {
        grid.SetText(1, 1, before);
        grid.ToggleCheck(1, 1);
        EXPECT_EQ(grid.Text(1, 1), after) << before;
        EXPECT_EQ(grid.IsChecked(1, 1), QString(after) == "1");
    }
}

// A column kind reaches data rows added later but not header row 0, and a kind set on one cell
// overrides it.
TEST(Grid, AColumnKindReachesRowsAddedLaterButNotTheHeader) {
    Grid grid(2, 1);
    grid.SetColumnKind(1, CellKind::CheckBox);
    grid.SetMaxRows(3);
    EXPECT_EQ(grid.Kind(1, 0), CellKind::Text);
    EXPECT_EQ(grid.Kind(1, 3), CellKind::CheckBox);
    EXPECT_EQ(grid.Kind(2, 3), CellKind::Text);
    grid.SetKind(1, 2, CellKind::Text);
    EXPECT_EQ(grid.Kind(1, 2), CellKind::Text);
}

// A span is column, row, width, height. (8,6,5,5) is cut to 2 by 2 in a 9 by 7 grid. A new span
// removes every span it overlaps and goes last, and a one-cell span only removes. Cutting columns
// to 4 shrinks (3,2,4,1) to width 2, and at 3 columns the remaining single cell is dropped.
TEST(Grid, SpansAreCutToTheGridAndReplaceTheSpansTheyOverlap) {
    Grid grid(9, 7);
    grid.AddSpan(1, 2, 3, 1);
    grid.AddSpan(6, 2, 3, 1);
    grid.AddSpan(8, 6, 5, 5);
    EXPECT_EQ(grid.Spans(), (std::vector<Grid::Span>{{1, 2, 3, 1}, {6, 2, 3, 1}, {8, 6, 2, 2}}));

    grid.AddSpan(3, 2, 4, 1);  // overlaps both spans of row 2
    EXPECT_EQ(grid.Spans(), (std::vector<Grid::Span>{{8, 6, 2, 2}, {3, 2, 4, 1}}));
    grid.AddSpan(9, 7, 1, 1);  // one cell: only removes
    EXPECT_EQ(grid.Spans(), (std::vector<Grid::Span>{{3, 2, 4, 1}}));

    grid.SetMaxCols(4);
    EXPECT_EQ(grid.Spans(), (std::vector<Grid::Span>{{3, 2, 2, 1}}));
    grid.SetMaxCols(3);
    EXPECT_TRUE(grid.Spans().empty());
}

TEST(Grid, EachChangeEmitsOneSignalAndNoChangeNone) {
    Grid grid(3, 3);
    QSignalSpy cells(&grid, &Grid::CellsChanged);
    QSignalSpy layout(&grid, &Grid::LayoutChanged);
    QSignalSpy active(&grid, &Grid::ActiveCellChanged);

    // Writing an unchanged text or writing outside the grid emits nothing, and a block colour
    // emits once for the whole block.
    grid.SetText(2, 3, "x");
    grid.SetText(2, 3, "x");
    grid.SetText(4, 1, "outside");
    grid.SetBlockBackColor(1, 1, 3, 3, 0xFF);
    grid.SetBackColor(-1, 0, 0xFF);
    // A row's texts: one signal for the cells that changed, none when nothing did.
    grid.SetRowTexts(0, 2, {"a", "", "b", "c", "beyond the last column"});
    // Only the given texts are written, so this call changes nothing and emits nothing. The first
    // call's block runs from column 0 to the last column, 3, and drops the text past it.
    grid.SetRowTexts(0, 2, {"a"});
    ASSERT_EQ(cells.count(), 3);
    EXPECT_EQ(Args(cells[0]), Block(2, 3, 2, 3));
    EXPECT_EQ(Args(cells[1]), Block(1, 1, 3, 3));
    EXPECT_EQ(Args(cells[2]), Block(0, 2, 3, 2));
    EXPECT_EQ(grid.Text(2, 2), "b");

    // Only the first hide and the alignment count as layout changes. The repeated hide and setting
    // the same row count count for nothing.
    grid.SetRowHidden(2, true);
    grid.SetRowHidden(2, true);
    grid.SetMaxRows(3);
    grid.SetAlign(1, 1, CellAlign::Right);
    EXPECT_EQ(layout.count(), 2);

    grid.SetActiveCell(0, 3);
    grid.SetActiveCell(0, 3);
    grid.SetActiveCell(0, 4);
    EXPECT_EQ(active.count(), 2);
    EXPECT_EQ(grid.ActiveRow(), 3);
    // Cutting the rows pulls the active row back to the last remaining row.
    grid.SetMaxRows(1);
    EXPECT_EQ(grid.ActiveRow(), 1);

    // A new size alone is no new layout, unless it cuts a span short.
    QSignalSpy size(&grid, &Grid::SizeChanged);
    // Growing the rows emits only SizeChanged. Later, adding the span emits one LayoutChanged and
    // cutting the span at two columns emits another.
    const int layouts = int(layout.count());
    grid.SetMaxRows(4);
    EXPECT_EQ(size.count(), 1);
    EXPECT_EQ(layout.count(), layouts);
    grid.AddSpan(1, 4, 3, 1);
    grid.SetMaxCols(2);
    EXPECT_EQ(size.count(), 2);
    EXPECT_EQ(layout.count(), layouts + 2);
    EXPECT_EQ(grid.Spans(), (std::vector<Grid::Span>{{1, 4, 2, 1}}));
}

}  // namespace
}  // namespace zq7
