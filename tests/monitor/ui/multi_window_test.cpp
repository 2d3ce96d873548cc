/*
 * Checks the multi-monitoring dialog against a fixture with meters 1, 2 and 3 in use; meter 2 has
 * a value, its HI flag set, a unit and a status. The dialog's list is a 7 x 9 grid of blocks,
 * filled from the main window's sprdMonitoring and sprdStatus by a refresh timer that runs on the
 * manual clock, so AdvanceMs(500) brings in the latest values. Further checks cover the design
 * geometry, how the layout follows resizing, values drawn whole in a font that fits their block,
 * the dialog opening centred on its owner, and right-click colours saved to the colour file and
 * read back on the next opening. Colours are chosen through ScriptedChooser, so no real colour
 * dialog opens; AnswerColorDialog drives the real QtColorChooser.
 */
#include "monitor/ui/frmZQ7_Multi.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/grid/RgbColor.h"
#include "common/time/ManualClock.h"
#include "common/time/Timer.h"
#include "common/ui/GridView.h"
#include "monitor/core/MeterGrids.h"
#include "monitor/core/MonitorState.h"
#include "monitor/core/MultiColorFile.h"
#include "monitor/core/UsableMeters.h"
#include "monitor/ui/frmZQ7_MultiColorDialog.h"
#include "support/DialogTesting.h"
#include "support/TestFiles.h"

namespace zq7 {
namespace {

using test::Child;

// Stands in for the colour dialog. Each call records the colour the dialog would start from and
// returns answer, where nullopt counts as Cancel.
class ScriptedChooser : public ColorChooser {
public:
    std::optional<Rgb> ShowColor(Rgb initial) override {
        starts.push_back(initial);
        return answer;
    }

    std::optional<Rgb> answer;
    std::vector<Rgb> starts;
};

// The main window's side: meters 1, 2 and 3 in use, meter 2 answering with its HI flag set.
class MultiWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.EnsureCfgFolder());
        BuildMeterList({1, 2, 3}, state_, grids_);
        // Row 2 of the main grids is meter 2, the second meter in the list.
        grids_.sprdMonitoring.SetText(kMonitorPvCol, 2, "12.34");
        grids_.sprdMonitoring.SetText(kMonitorHiCol, 2, "1");
        grids_.sprdMonitoring.SetText(kMonitorUnitCol, 2, "V");
        grids_.sprdStatus.SetText(kStatusStsCol, 2, "OK");
    }

    std::unique_ptr<frmZQ7_Multi> Open() {
        // The chooser is passed by pointer and owned by the fixture, so it outlives the dialog.
        auto dialog = std::make_unique<frmZQ7_Multi>(folder_, grids_, clock_, &chooser_);
        dialog->show();
        return dialog;
    }
    static GridView& List(frmZQ7_Multi& dialog) { return *Child<GridView>(dialog, "sprdList"); }
    // The model shows grid cell (col, row) at (row - 1, col - 1).
    static QModelIndex At(frmZQ7_Multi& dialog, int col, int row) {
        return List(dialog).model()->index(row - 1, col - 1);
    }
    // Sends a mouse-reason context menu event straight to the viewport at the cell's centre, with
    // the matching global position, as a right-click would.
    static void RightClick(frmZQ7_Multi& dialog, int col, int row) {
        GridView& view = List(dialog);
        const QPoint pos = view.visualRect(At(dialog, col, row)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, view.viewport()->mapToGlobal(pos));
        QApplication::sendEvent(view.viewport(), &event);
    }

    QTemporaryDir dir_;
    ProgramFolder folder_{dir_.path()};
    MonitorState state_;
    MeterGrids grids_{state_};
    ManualClock clock_{45000};
    ScriptedChooser chooser_;
};

TEST_F(MultiWindowTest, OpensWithItsDesignAndFollowsTheMainGrids) {
    auto dialog = Open();
    EXPECT_EQ(dialog->objectName(), "frmZQ7_Multi");
    EXPECT_EQ(dialog->windowTitle(), "Multi-Monitoring");
    EXPECT_EQ(dialog->size(), QSize(1016, 703));
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_NE(dialog->minimumSize(), dialog->maximumSize());  // sizable
    auto* label = Child<QLabel>(*dialog, "Label1");
    EXPECT_EQ(label->text(), "Right Click => Change Color");
    EXPECT_EQ(label->geometry(), QRect(8, 16, 241, 17));
    auto* close = Child<QPushButton>(*dialog, "btnClose");
    EXPECT_EQ(close->text(), "&Close");
    EXPECT_EQ(close->geometry(), QRect(880, 8, 129, 25));
    GridView& view = List(*dialog);
    EXPECT_EQ(view.geometry(), QRect(8, 40, 1001, 657));
    auto* menu = Child<QMenu>(*dialog, "mEditColor");
    EXPECT_EQ(menu->title(), "&Change Color");
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->objectName(), "mEditFontColor");
    EXPECT_EQ(menu->actions()[0]->text(), "&Forecolor");
    EXPECT_EQ(menu->actions()[1]->objectName(), "mEditBackColor");
    EXPECT_EQ(menu->actions()[1]->text(), "&Backcolor");

    ASSERT_EQ(view.model()->rowCount(), 7);
    ASSERT_EQ(view.model()->columnCount(), 9);
    EXPECT_TRUE(view.horizontalHeader()->isHidden());
    EXPECT_TRUE(view.verticalHeader()->isHidden());
    // The value cell of the first block spans three columns. Row 3 is the thin separator and
    // column 4 the narrow gap between blocks.
    EXPECT_EQ(view.columnSpan(1, 0), 3);
    EXPECT_GT(view.rowHeight(1), 2 * view.rowHeight(0));
    EXPECT_LT(view.rowHeight(3), 8);     // the separator
    EXPECT_LT(view.columnWidth(4), 10);  // the gap
    EXPECT_EQ(At(*dialog, 6, 2).data(Qt::FontRole).value<QFont>().pointSize(), 72);
    // Before the first refresh the header cell shows its design text, and the meter number cell is
    // empty.
    EXPECT_EQ(At(*dialog, 6, 1).data().toString(), "Meter");
    EXPECT_EQ(At(*dialog, 7, 1).data().toString(), "");

    // 500 ms of simulated time fires the refresh, which copies meter 2's number, status, value and
    // unit into its block. Meter 2's HI flag turns its flag cell red.
    clock_.AdvanceMs(500);
    EXPECT_EQ(At(*dialog, 7, 1).data().toString(), "2");
    EXPECT_EQ(At(*dialog, 9, 1).data().toString(), "OK");
    EXPECT_EQ(At(*dialog, 6, 2).data().toString(), "12.34");
    EXPECT_EQ(At(*dialog, 9, 2).data().toString(), "V");
    EXPECT_EQ(At(*dialog, 6, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(At(*dialog, 6, 7).data(Qt::BackgroundRole).value<QColor>(), QColor(0x80, 0x80, 0x80));

    // Closing stops the refresh timer. A later change in the main grid stays out of the dialog
    // even after a further 1000 ms.
    close->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->Multi().tmrRefresh().IsActive());
    grids_.sprdMonitoring.SetText(kMonitorPvCol, 2, "99");
    clock_.AdvanceMs(1000);
    EXPECT_EQ(At(*dialog, 6, 2).data().toString(), "12.34");
}

// A reading is never cut short: a value too long for its block shows whole, in a font that fits
// the block, whatever the size of the window.
TEST_F(MultiWindowTest, LongValuesShowWholeInAFontThatFitsTheirBlock) {
    auto dialog = Open();
    GridView& view = List(*dialog);
    const QStringList values{"-1999.9", "-12.345", "-999.999", "999999", "-199999", "12.34"};
    const QSize windowSizes[] = {{1016, 703}, {800, 600}, {1024, 740}, {500, 300}};
    // Each value is put on all three meters and refreshed once, then checked at every window size.
    for (const QString& value : values) {
        for (int meter = 1; meter <= 3; ++meter)
            grids_.sprdMonitoring.SetText(kMonitorPvCol, meter, value);
        clock_.AdvanceMs(500);
        for (const QSize& size : windowSizes) {
            SCOPED_TRACE(value.toStdString() + " at " + std::to_string(size.width()) + " x " +
                         std::to_string(size.height()));
            dialog->resize(size);
            QApplication::processEvents();
            // These are the value cells of the three blocks. Shown() gives the text and font
            // actually drawn, and that font's width and height must fit the cell's rect without
            // going above 72 points.
            for (const auto& [col, row] : {std::pair{1, 2}, {6, 2}, {1, 6}}) {
                const GridView::ShownText shown = view.Shown(col, row);
                EXPECT_EQ(shown.text, value);
                const QRect block = view.visualRect(At(*dialog, col, row));
                const QFontMetricsF metrics(shown.font);
                EXPECT_LE(metrics.horizontalAdvance(value), block.width());
                EXPECT_LE(metrics.height(), block.height());
                EXPECT_LE(shown.font.pointSizeF(), 72);
            }
        }
    }
    // A value with room to spare keeps the design's 72 points.
    EXPECT_EQ(view.Shown(1, 2).font.pointSizeF(), 72);
}

TEST_F(MultiWindowTest, TheListAndCloseFollowTheWindowsEdges) {
    auto dialog = Open();
    GridView& view = List(*dialog);
    auto* close = Child<QPushButton>(*dialog, "btnClose");
    struct Case {
        QSize window;
        QRect list;
        QPoint close;
    };
    // The list keeps an 8 px left margin and ends 7 px from the right and 6 px from the bottom: a
    // 1016 x 703 window gives a 1001 x 657 list. Close sits at the width minus 136, so 1016 gives
    // 880. At 300 that would be 164, so Close stops at 257, 8 px right of the label's edge at 249.
    const Case cases[] = {
        {{1016, 703}, {8, 40, 1001, 657}, {880, 8}},
        {{1400, 1000}, {8, 40, 1385, 954}, {1264, 8}},
        {{800, 600}, {8, 40, 785, 554}, {664, 8}},
        // Close stops beside the label.
        {{300, 200}, {8, 40, 285, 154}, {257, 8}},
    };
    for (const Case& c : cases) {
        dialog->resize(c.window);
        QApplication::processEvents();
        EXPECT_EQ(view.geometry(), c.list) << c.window.width();
        EXPECT_EQ(close->pos(), c.close) << c.window.width();
        EXPECT_EQ(close->size(), QSize(129, 25));
        EXPECT_EQ(Child<QLabel>(*dialog, "Label1")->geometry(), QRect(8, 16, 241, 17));
    }
}

// Opened from a window, it opens centred on it.
TEST_F(MultiWindowTest, OpensCentredOnTheWindowItWasOpenedFrom) {
    // Open() passes no parent, so the dialog must centre itself on the active window, here the
    // owner at (60, 40).
    QWidget owner;
    owner.setGeometry(60, 40, 900, 700);
    owner.show();
    owner.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    auto dialog = Open();
    const QPoint offset = dialog->frameGeometry().center() - owner.frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 1) << offset.x() << ", " << offset.y();
    const QRect screen = owner.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(dialog->frameGeometry()));
}

TEST_F(MultiWindowTest, ARightClickedBlockTakesTheChosenColourAndKeepsIt) {
    auto dialog = Open();
    // A right-click anywhere in meter 2's block selects the block by its top-left cell, (6, 1).
    RightClick(*dialog, 8, 3);  // a flag cell of meter 2's block
    auto* menu = Child<QMenu>(*dialog, "mEditColor");
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
    EXPECT_EQ(dialog->Multi().ColorBlockCol, 6);
    EXPECT_EQ(dialog->Multi().ColorBlockRow, 1);

    chooser_.answer = 0xFF0000;  // blue
    Child<QAction>(*dialog, "mEditBackColor")->trigger();
    chooser_.answer = 0x00FFFF;  // yellow
    Child<QAction>(*dialog, "mEditFontColor")->trigger();
    // The background starts from white and the font colour from black, the colours the block had
    // before.
    EXPECT_EQ(chooser_.starts, (std::vector<Rgb>{kRgbWhite, kRgbBlack}));
    const QModelIndex corner = At(*dialog, 9, 3);
    EXPECT_EQ(corner.data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::blue));
    EXPECT_EQ(corner.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::yellow));
    // One line per block, background then font colour in decimal: 16711680 is 0xFF0000 and 65535
    // is 0x00FFFF. Blocks 1 and 3 keep their 16777215,0 defaults.
    EXPECT_EQ(test::ReadBytes(MultiColorFilePath(folder_)),
              "16777215,0\r\n16711680,65535\r\n16777215,0\r\n");

    // The next opening reads the colours back.
    dialog.reset();
    auto reopened = Open();
    EXPECT_EQ(At(*reopened, 6, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::blue));
    EXPECT_EQ(At(*reopened, 1, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
}

// The colour items reached behind a modal window, as by an accessibility client, open no second
// colour dialog.
TEST_F(MultiWindowTest, ColourItemsBehindAModalWindowOpenNothing) {
    auto dialog = Open();
    RightClick(*dialog, 8, 3);
    Child<QMenu>(*dialog, "mEditColor")->hide();
    chooser_.answer = 0xFF0000;
    QMessageBox front(QMessageBox::NoIcon, QString(), QStringLiteral("in front"));
    // The queued call runs inside the message box's modal loop, so the items are triggered while
    // the box is in front. It then ends the box so exec() returns.
    QTimer::singleShot(0, [&] {
        for (const char* item : {"mEditBackColor", "mEditFontColor"})
            Child<QAction>(*dialog, item)->trigger();
        front.done(QMessageBox::Ok);
    });
    front.exec();
    // The chooser was never asked and no colour file was written.
    EXPECT_EQ(chooser_.starts, std::vector<Rgb>{});
    EXPECT_FALSE(QFile::exists(MultiColorFilePath(folder_)));
}

// Answers the colour dialog that `action` opens: checks where it starts, then picks `pick` and
// presses OK, or Cancel when there is nothing to pick.
void AnswerColorDialog(const std::function<void()>& action, std::optional<QColor> pick,
                       QColor& start) {
    // Polls the top-level widgets every 10 ms while action() runs the colour dialog's modal loop.
    // It records the colour the dialog starts from, then accepts pick or rejects.
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QColorDialog*>(widget);
            if (dialog == nullptr || !dialog->isVisible()) continue;
            start = dialog->currentColor();
            if (pick) {
                dialog->setCurrentColor(*pick);
                dialog->accept();
            } else {
                dialog->reject();
            }
        }
    });
    answerer.start(10);
    action();
}

TEST(MultiColorDialog, QtsColourDialogStartsFromTheColourAndGivesTheOneChosen) {
    QtColorChooser chooser;
    std::optional<Rgb> chosen;
    QColor start;
    // Rgb keeps red in its low byte: 0x0080FF starts the dialog at red 0xFF, green 0x80, blue
    // 0x00. Picking (0x12, 0x34, 0x56) comes back as 0x563412.
    AnswerColorDialog([&] { chosen = chooser.ShowColor(0x0080FF); }, QColor(0x12, 0x34, 0x56),
                      start);
    EXPECT_EQ(start, QColor(0xFF, 0x80, 0x00));
    EXPECT_EQ(chosen, Rgb(0x563412));

    // A rejected dialog gives nullopt.
    AnswerColorDialog([&] { chosen = chooser.ShowColor(0); }, std::nullopt, start);
    EXPECT_EQ(chosen, std::nullopt);
}

}  // namespace
}  // namespace zq7
