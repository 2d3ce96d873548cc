/*
 * Checks the grid stack from colour conversion up. Grid holds cells addressed as column then row,
 * with row 0 and column 0 as headers. GridModel shows the cells inside those headers as a Qt item
 * model and forwards Grid changes as model signals. GridView draws that model and turns clicks
 * back into grid coordinates. Model index (r, c) is grid cell (c + 1, r + 1).
 */
#include "common/ui/GridView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "common/grid/GridModel.h"
#include "common/grid/RgbColor.h"

namespace zq7 {
namespace {

// Colour values keep red in the low byte and blue in the high one, so 0x0000FF is red and
// QColor(0x12, 0x34, 0x56) packs to 0x563412.
TEST(RgbColor, WindowsRgbIsBlueGreenRed) {
    EXPECT_EQ(ToQColor(0x0000FF), QColor(Qt::red));
    EXPECT_EQ(ToQColor(0xFF0000), QColor(Qt::blue));
    EXPECT_EQ(ToQColor(0xC0FFC0), QColor(0xC0, 0xFF, 0xC0));
    EXPECT_EQ(FromQColor(QColor(0x12, 0x34, 0x56)), 0x563412u);
    EXPECT_EQ(FromQColor(QColor::fromHsv(120, 255, 255)), 0x00FF00u);
}

TEST(GridModel, ShowsTheGridOneRowAndColumnInsideTheHeaders) {
    // Grid(3, 4) is 3 columns by 4 rows besides the headers, as the model's counts show.
    // SetText(1, 0, …) names column 1's header, and SetText(0, 2, …) names row 2's.
    Grid grid(3, 4);
    GridModel model(grid);
    grid.SetText(1, 0, QString::fromUtf8("모델명"));
    grid.SetText(0, 2, "7");
    grid.SetText(2, 1, "12.34");
    grid.SetBackColor(2, 1, 0xFF00);
    grid.SetForeColor(2, 1, 0x0000FF);
    grid.SetAlign(2, 1, CellAlign::Right);
    grid.SetFontSize(2, 1, 72);
    grid.SetColumnKind(3, CellKind::CheckBox);
    grid.SetText(3, 2, "1");
    grid.SetText(3, 3, "0");

    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.columnCount(), 3);
    const QModelIndex pv = model.index(0, 1);
    EXPECT_EQ(pv.data().toString(), "12.34");
    EXPECT_EQ(pv.data(Qt::BackgroundRole).value<QColor>(), QColor(0, 0xFF, 0));
    EXPECT_EQ(pv.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(pv.data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(pv.data(Qt::FontRole).value<QFont>().pointSizeF(), 72);
    // A cell outside a check box column gives no check state at all, and a cell with no back
    // colour set still reports white.
    EXPECT_FALSE(pv.data(Qt::CheckStateRole).isValid());
    EXPECT_EQ(model.index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));

    // In a check box column the text "1" or "0" becomes the check state and no display text is
    // given; setData writes the state back as "1" or "0".
    const QModelIndex box = model.index(1, 2);
    EXPECT_TRUE(model.flags(box) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(model.flags(box) & Qt::ItemIsEditable);
    EXPECT_FALSE(box.data().isValid());
    EXPECT_EQ(box.data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(model.index(2, 2).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(model.setData(model.index(2, 2), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(grid.Text(3, 3), "1");
    EXPECT_TRUE(model.setData(box, Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(grid.Text(3, 2), "0");

    // Header texts come from grid row 0 for columns and grid column 0 for rows; an empty column
    // header stays empty.
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QString::fromUtf8("모델명"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "");
    EXPECT_EQ(model.headerData(1, Qt::Vertical).toString(), "7");
    EXPECT_EQ(model.headerData(3, Qt::Vertical).toString(), "4");  // empty: the row number
}

TEST(GridModel, TypingIsOnlyTakenWhenTheWindowAllowsIt) {
    Grid grid(1, 1);
    GridModel model(grid);
    const QModelIndex cell = model.index(0, 0);
    // The model starts read-only: setData refuses text until SetEditable(true), and then writes to
    // grid cell (1, 1).
    EXPECT_FALSE(model.flags(cell) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(cell, "typed"));
    model.SetEditable(true);
    EXPECT_TRUE(model.flags(cell) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.setData(cell, "typed"));
    EXPECT_EQ(grid.Text(1, 1), "typed");
}

TEST(GridModel, ForwardsCellChangesAndFollowsTheSize) {
    Grid grid(512, 0);
    GridModel model(grid);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy header(&model, &QAbstractItemModel::headerDataChanged);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);

    grid.AddRow();
    grid.AddRow();
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(inserted.count(), 2);
    changed.clear();
    header.clear();

    // A body cell change is one dataChanged covering just that cell: grid (7, 2) is model index
    // (1, 6).
    grid.SetText(7, 2, "ETX");
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex(), model.index(1, 6));
    EXPECT_EQ(changed[0][1].toModelIndex(), model.index(1, 6));
    // A change in header column 0 is sent as a vertical headerDataChanged, not as dataChanged.
    grid.SetText(0, 2, "RECV");
    EXPECT_EQ(changed.count(), 1);
    ASSERT_EQ(header.count(), 1);
    EXPECT_EQ(header[0][0].value<Qt::Orientation>(), Qt::Vertical);

    grid.SetMaxRows(0);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(removed.count(), 1);

    // The model may outlive its grid: once the grid is destroyed, the model reports no rows and no
    // grid.
    auto doomed = std::make_unique<Grid>(2, 2);
    GridModel orphan(*doomed);
    doomed.reset();
    EXPECT_EQ(orphan.rowCount(), 0);
    EXPECT_EQ(orphan.GetGrid(), nullptr);
}

class GridViewTest : public testing::Test {
protected:
    GridViewTest() : grid(4, 12), view(grid) {
        view.resize(600, 400);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    QPoint CellPoint(int col, int row) const {
        // Converts 1-based grid coordinates to the model index one row and column back and takes
        // that cell's centre.
        return view.visualRect(view.Model().index(row - 1, col - 1)).center();
    }

    // grid is declared before view, so it is built first for the view's constructor and destroyed
    // after the view.
    Grid grid;
    GridView view;
};

TEST_F(GridViewTest, AClickAnywhereOnACheckBoxCellTogglesItOnce) {
    grid.SetColumnKind(1, CellKind::CheckBox);
    QSignalSpy clicked(&view, &GridView::CellClicked);
    const QRect cell = view.visualRect(view.Model().index(2, 0));
    // Clicks at the centre and at 4 and 10 pixels from the left edge each toggle the box once, so
    // the text runs "1", "0", "1".
    const QPoint points[] = {
        cell.center(), {cell.left() + 4, cell.center().y()}, {cell.left() + 10, cell.center().y()}};
    QString expected = "1";
    for (const QPoint& point : points) {
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, point);
        EXPECT_EQ(grid.Text(1, 3), expected) << point.x();
        expected = expected == "1" ? "0" : "1";
    }
    ASSERT_EQ(clicked.count(), 3);
    // CellClicked carries grid coordinates: model index (2, 0) is column 1, row 3.
    EXPECT_EQ(clicked[0], (QList<QVariant>{1, 3}));

    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, CellPoint(2, 3));
    EXPECT_EQ(grid.Text(2, 3), "");
    EXPECT_EQ(clicked.last(), (QList<QVariant>{2, 3}));
}

TEST_F(GridViewTest, ClicksGiveGridCoordinatesWithTheHeadersAsRowAndColumnZero) {
    QSignalSpy clicked(&view, &GridView::CellClicked);
    QSignalSpy right(&view, &GridView::CellRightClicked);
    QHeaderView* top = view.horizontalHeader();
    QHeaderView* side = view.verticalHeader();

    // Header clicks give the header's own row or column as 0: top section 2 is column 3, side
    // section 4 is row 5.
    QTest::mouseClick(top->viewport(), Qt::LeftButton, {},
                      {top->sectionViewportPosition(2) + 5, top->height() / 2});
    QTest::mouseClick(side->viewport(), Qt::LeftButton, {},
                      {side->width() / 2, side->sectionViewportPosition(4) + 5});
    QTest::mouseClick(top->viewport(), Qt::RightButton, {},
                      {top->sectionViewportPosition(1) + 5, top->height() / 2});
    // The right-button click adds no CellClicked, and each context menu event below must give
    // exactly one CellRightClicked, in order.
    ASSERT_EQ(clicked.count(), 2);
    EXPECT_EQ(clicked[0], (QList<QVariant>{3, 0}));
    EXPECT_EQ(clicked[1], (QList<QVariant>{0, 5}));

    const struct {
        QWidget* target;
        QPoint pos;
        QList<QVariant> cell;
    } menus[] = {
        {view.viewport(), CellPoint(4, 6), {4, 6}},
        {top->viewport(), {top->sectionViewportPosition(1) + 5, 5}, {2, 0}},
        {side->viewport(), {5, side->sectionViewportPosition(0) + 5}, {0, 1}},
    };
    for (const auto& menu : menus) {
        const QPoint global = menu.target->mapToGlobal(menu.pos);
        QContextMenuEvent event(QContextMenuEvent::Mouse, menu.pos, global);
        QApplication::sendEvent(menu.target, &event);
        ASSERT_FALSE(right.isEmpty());
        const QList<QVariant> got = right.takeFirst();
        EXPECT_EQ(got.mid(0, 2), menu.cell);
        EXPECT_EQ(got[2].toPoint(), global);
    }
    EXPECT_TRUE(right.isEmpty());
}

TEST_F(GridViewTest, TakesOverHiddenRowsSpansAndSizesFromTheGrid) {
    // Grid settings reach the view one row and column back. Hidden row 9 is view row 8, and the
    // span from column 1, row 2, three columns wide, is view (1, 0).
    grid.SetRowHidden(9, true);
    grid.SetColHidden(2, true);
    grid.AddSpan(1, 2, 3, 1);
    grid.SetRowHeight(2, 90);
    grid.SetColWidth(4, 120);
    EXPECT_TRUE(view.isRowHidden(8));
    EXPECT_TRUE(view.isColumnHidden(1));
    EXPECT_EQ(view.columnSpan(1, 0), 3);
    EXPECT_EQ(view.rowHeight(1), 90);
    EXPECT_EQ(view.columnWidth(3), 120);

    view.setRowHeight(0, 50);  // the user's own size stays until the grid sets one
    grid.SetRowHidden(9, false);
    grid.SetColHidden(0, true);
    EXPECT_FALSE(view.isRowHidden(8));
    EXPECT_TRUE(view.verticalHeader()->isHidden());
    EXPECT_EQ(view.rowHeight(0), 50);

    // A grid height of 0 returns the row to the header's default size; once the rows are cut to 1,
    // view row 1 no longer reports the span.
    grid.SetRowHeight(2, 0);
    EXPECT_EQ(view.rowHeight(1), view.verticalHeader()->defaultSectionSize());
    grid.SetMaxRows(1);
    EXPECT_EQ(view.columnSpan(1, 0), 1);
}

TEST_F(GridViewTest, FollowsTheActiveCellAsTheCommViewGrows) {
    grid.SetMaxCols(512);
    grid.SetMaxRows(0);
    // Each added row becomes the active cell, as in a growing comm view; the view must end
    // scrolled so the last row shows.
    for (int row = 1; row <= 500; ++row) {
        grid.AddRow();
        grid.SetText(0, row, "SEND");
        grid.SetActiveCell(0, row);
    }
    QApplication::processEvents();
    const QRect last = view.visualRect(view.Model().index(499, 0));
    EXPECT_TRUE(view.viewport()->rect().intersects(last));
    EXPECT_GT(view.verticalScrollBar()->value(), 0);

    grid.SetMaxRows(0);
    grid.AddRow();
    grid.SetActiveCell(0, 1);
    QApplication::processEvents();
    EXPECT_EQ(view.Model().rowCount(), 1);
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);
}

// Scrolling makes a table view lay out all its rows. A hidden comm view must not do that for
// every frame: it keeps the active cell and scrolls to it once it is shown.
TEST(GridView, AHiddenViewScrollsToTheActiveCellOnlyWhenShown) {
    class CountingView : public GridView {
    public:
        using GridView::GridView;
        // Counts table layouts, the costly step that scrolling triggers, so the test can see that
        // none happen while hidden.
        void doItemsLayout() override {
            ++layouts;
            GridView::doItemsLayout();
        }
        int layouts = 0;
    };
    QWidget panel;
    Grid grid(512, 0);
    auto* view = new CountingView(grid, &panel);
    view->resize(600, 200);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    // The panel is shown once for real geometry, then hidden and the count reset, so only layouts
    // caused by the loop below count.
    panel.hide();
    QApplication::processEvents();
    view->layouts = 0;

    for (int row = 1; row <= 300; ++row) {
        grid.AddRow();
        grid.SetRowTexts(0, row, {"RECV", "STX", "ETX"});
        grid.SetActiveCell(0, row);
        QApplication::processEvents();
    }
    EXPECT_EQ(view->layouts, 0);
    EXPECT_EQ(view->verticalScrollBar()->value(), 0);
    EXPECT_EQ(grid.ActiveRow(), 300);

    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    QApplication::processEvents();
    const QRect last = view->visualRect(view->Model().index(299, 0));
    // contains, not just intersects: the whole last row must be in view once the panel is shown.
    EXPECT_TRUE(view->viewport()->rect().contains(last)) << last.y();
}

TEST_F(GridViewTest, ShrinkingToFitShowsALongTextWholeInASmallerFont) {
    // Column 2 is 60 pixels wide and the cell's font 20 points, so "-1999.9" is cut with an
    // ellipsis (U+2026) until shrinking is turned on.
    grid.SetColWidth(2, 60);
    grid.SetFontSize(2, 1, 20);
    grid.SetText(2, 1, "-1999.9");
    grid.SetText(3, 1, "OK");
    QApplication::processEvents();
    const QRect cell = view.visualRect(view.Model().index(0, 1));

    const GridView::ShownText cut = view.Shown(2, 1);
    EXPECT_NE(cut.text, "-1999.9");
    EXPECT_TRUE(cut.text.endsWith(QChar(0x2026))) << cut.text.toStdString();

    view.SetShrinkToFit(true);
    const GridView::ShownText whole = view.Shown(2, 1);
    EXPECT_EQ(whole.text, "-1999.9");
    EXPECT_LT(whole.font.pointSizeF(), 20);
    EXPECT_LE(QFontMetricsF(whole.font).horizontalAdvance("-1999.9"), cell.width());
    // A text that fits keeps its font.
    EXPECT_EQ(view.Shown(3, 1).font, view.font());
}

TEST_F(GridViewTest, TheCornerShowsTheTextOfCellZeroZero) {
    // findChild takes the first QAbstractButton child, the table's corner button; comparing its
    // grabbed images shows whether the text of cell (0, 0) is drawn.
    auto* corner = view.findChild<QAbstractButton*>();
    ASSERT_NE(corner, nullptr);
    const QImage blank = corner->grab().toImage();
    grid.SetText(0, 0, "M-NO");
    EXPECT_NE(corner->grab().toImage(), blank);
    EXPECT_GE(view.verticalHeader()->width(),
              view.verticalHeader()->fontMetrics().horizontalAdvance("M-NO"));
    grid.SetText(0, 0, "");
    EXPECT_EQ(corner->grab().toImage(), blank);
}

}  // namespace
}  // namespace zq7
