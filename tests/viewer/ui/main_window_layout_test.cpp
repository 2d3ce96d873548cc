/*
 * Checks the main viewer window as it stands right after the fixture's Start. The checks cover the
 * menu bar and the order of each menu, every menu item's caption, shortcut and start state, all
 * twenty-nine toolbar positions, the status bar panels, and the chart's placement as the window is
 * resized. Later tests press shortcuts and trigger Quit and Help, then read the effects from the
 * fixture's recorded dialog calls and launches. Each test starts its own window, so no state
 * passes between tests.
 */
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include "support/viewer/ViewerWindowFixture.h"

namespace zq7 {
namespace {

using test::ViewerWindowTest;

// The items of a menu in order: object names, "-" for a separator.
std::vector<QString> MenuOrder(QMenu* menu) {
    // Separators have no object name to compare, so they become "-", which keeps their places
    // visible in the expected lists.
    std::vector<QString> order;
    for (QAction* action : menu->actions())
        order.push_back(action->isSeparator() ? QStringLiteral("-") : action->objectName());
    return order;
}

TEST_F(ViewerWindowTest, MenusHoldEveryItemInOrder) {
    auto window = Start();
    EXPECT_EQ(window->windowTitle(), "ZQ7 Graph Viewer VK2.0.0");

    // The menu bar's top-level actions carry the captions with their & mnemonic markers, so the
    // comparison includes those markers.
    std::vector<QString> captions;
    for (QAction* menu : window->menuBar()->actions())
        captions.push_back(menu->text());
    EXPECT_EQ(captions, (std::vector<QString>{"&File", "&Graph", "&Print", "&Helper"}));
    EXPECT_EQ(MenuOrder(Find<QMenu>(*window, "mFile")),
              (std::vector<QString>{"mFileLoad", "-", "mFileSaveText", "mFileSaveExcel", "-",
                                    "mFileSaveGraph", "-", "mFileExit"}));
    EXPECT_EQ(MenuOrder(Find<QMenu>(*window, "mGraph")),
              (std::vector<QString>{"mGraphEnable", "mGraphLineColor", "mGraphTime", "-",
                                    "mGraphZoom", "mGraph3D", "mGraphCluster", "mGraphScrollBar",
                                    "-", "mGraphXLabelAngle", "mGraphYScale", "mGraphXScale",
                                    "mGraphYResolve", "mGraphHeader", "-", "mGraphDataList"}));
    // The Graph menu's mGraphTime entry is also a menu of that object name, and it holds the three
    // x-label formats.
    EXPECT_EQ(MenuOrder(Find<QMenu>(*window, "mGraphTime")),
              (std::vector<QString>{"mGraphTimeDT", "mGraphTimeT", "mGraphTimeRT"}));
    EXPECT_EQ(MenuOrder(Find<QMenu>(*window, "mPrint")),
              (std::vector<QString>{"mPrintMargin", "mPrintRun"}));
    EXPECT_EQ(MenuOrder(Find<QMenu>(*window, "mHelper")),
              (std::vector<QString>{"mHelperAbout", "-", "mHelperHelp"}));
}

TEST_F(ViewerWindowTest, MenuItemsHaveTheirCaptionsShortcutsAndStartStates) {
    // One row per menu item. The fields visible and enabled default to true, so a row spells them
    // out only when an item starts hidden or disabled; for example, mGraphEnable starts hidden.
    struct Item {
        const char* name;
        const char* caption;
        QKeySequence shortcut;
        bool visible = true;
        bool enabled = true;
        std::optional<bool> checked = std::nullopt;  // nothing: not a switch
    };
    // An empty key sequence, used for items without a shortcut.
    const QKeySequence none;
    const Item items[] = {
        {"mFileLoad", "&Open", Qt::Key_F5},
        {"mFileSaveText", "Save to &Text", Qt::Key_F2, true, false},
        {"mFileSaveExcel", "Save to &Excel", Qt::Key_F3, true, false},
        {"mFileSaveGraph", "Save &Graph", Qt::Key_F4},
        {"mFileExit", "&Quit", none},
        {"mGraphEnable", "&Enable", Qt::Key_F8, false},
        {"mGraphLineColor", "Line &Color", Qt::Key_F9},
        {"mGraphTime", "X Label Format", none},
        {"mGraphTimeDT", "Date/Time", none, true, true, true},
        {"mGraphTimeT", "Time", none, true, true, false},
        {"mGraphTimeRT", "Elapsed Time", none, true, true, false},
        {"mGraphZoom", "&Zoom", Qt::Key_F12, true, true, false},
        {"mGraph3D", "3&D", Qt::Key_F11, true, true, true},
        {"mGraphCluster", "Cluster(Z &Axis)", none, false, true, true},
        {"mGraphScrollBar", "&Scroll Bar", Qt::Key_F6, true, true, false},
        {"mGraphXLabelAngle", "X &Label Angle", Qt::Key_F7},
        {"mGraphYScale", "&Y-axis Scale", QKeySequence(Qt::CTRL | Qt::Key_Y)},
        {"mGraphXScale", "&X-axis Scale", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {"mGraphYResolve", "Y-axis &Resolve", QKeySequence(Qt::CTRL | Qt::Key_R)},
        {"mGraphHeader", "Graph &Title", QKeySequence(Qt::CTRL | Qt::Key_T)},
        {"mGraphDataList", "Data List", none},
        {"mPrintMargin", "&Margin", QKeySequence(Qt::CTRL | Qt::Key_M)},
        {"mPrintRun", "&Print", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"mHelperAbout", "&About", none},
        {"mHelperHelp", "&Help", Qt::Key_F1},
    };
    auto window = Start();
    for (const Item& item : items) {
        // All rows share one loop, so the trace names the item that failed.
        SCOPED_TRACE(item.name);
        QAction* action = Action(*window, item.name);
        // ASSERT ends the test before a null action for a missing name is dereferenced.
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), item.caption);
        EXPECT_EQ(action->shortcut(), item.shortcut);
        EXPECT_EQ(action->isVisible(), item.visible);
        // Qt reports a hidden item as disabled.
        EXPECT_EQ(action->isEnabled(), item.visible && item.enabled);
        // An item is checkable exactly when its row gives a check state. For example, mGraphTimeDT
        // starts checked, mGraphTimeT starts unchecked, and mGraphLineColor is no switch at all.
        EXPECT_EQ(action->isCheckable(), item.checked.has_value());
        if (item.checked) {
            EXPECT_EQ(action->isChecked(), *item.checked);
        }
    }
}

TEST_F(ViewerWindowTest, ToolbarHasItsTwentyNinePositions) {
    enum Style { kPlain, kToggle };
    // Each row gives a 1-based position on Toolbar1. Buttons of style kToggle are checkable, and
    // down is their start state.
    struct Button {
        int position;
        const char* key;
        const char* toolTip;
        Style style = kPlain;
        bool down = false;
        bool enabled = true;
    };
    const Button buttons[] = {
        {1, "FL", "File Open"},
        {3, "FT", "Save to Text", kPlain, false, false},
        {4, "FE", "Save to Excel", kPlain, false, false},
        {6, "FG", "Save Graph"},
        {8, "GE", "Display Enable"},
        {9, "GC", "Line Color"},
        {11, "GZ", "Zoom", kToggle, false},
        {12, "GD", "3D", kToggle, true},
        {13, "GA", "Cluster(Z Axis)", kToggle, true},
        {14, "GS", "Scroll Bar", kToggle, false},
        {16, "GL", "X Label Angle"},
        {17, "GY", "Y-axis Scale"},
        {18, "GX", "X-axis Scale"},
        {19, "GR", "Y1-axis Resolve"},
        {20, "GH", "Graph Title"},
        {22, "GV", "Data List"},
        {24, "PM", "Print Margin"},
        {25, "PP", "Print"},
        {27, "HA", "About"},
        {29, "HH", "Help"},
    };
    auto window = Start();
    const QList<QAction*> positions = Find<QToolBar>(*window, "Toolbar1")->actions();
    // Guards the indexing below. Actions beyond position 29 would not fail the test.
    ASSERT_GE(positions.size(), 29);
    std::vector<int> separators;
    // Positions are 1-based, so position p is action p-1. The twenty buttons in the table and the
    // nine separators together fill all twenty-nine positions.
    for (int p = 1; p <= 29; ++p) {
        if (positions[p - 1]->isSeparator()) separators.push_back(p);
    }
    EXPECT_EQ(separators, (std::vector<int>{2, 5, 7, 10, 15, 21, 23, 26, 28}));
    for (const Button& button : buttons) {
        SCOPED_TRACE(button.key);
        QAction* action = positions[button.position - 1];
        EXPECT_EQ(action->objectName(), button.key);
        EXPECT_EQ(action->toolTip(), button.toolTip);
        EXPECT_FALSE(action->icon().isNull());
        EXPECT_TRUE(action->isVisible());
        EXPECT_EQ(action->isCheckable(), button.style == kToggle);
        // For a plain button, down is false, so this also proves plain buttons start unchecked.
        EXPECT_EQ(action->isChecked(), button.down);
        EXPECT_EQ(action->isEnabled(), button.enabled);
    }

    // The line-width buttons stand at the right end; the first is chosen.
    for (int i = 0; i < 3; ++i) {
        // The three radio buttons are named optThick_0 to optThick_2, and only the first starts
        // checked, which matches line width 1 below.
        auto* option = Find<QRadioButton>(*window, QStringLiteral("optThick_%1").arg(i));
        ASSERT_NE(option, nullptr);
        EXPECT_EQ(option->isChecked(), i == 0);
        // mapTo gives each button's left edge in window coordinates, and that edge must lie in the
        // right half of the window.
        EXPECT_GT(option->mapTo(window.get(), QPoint()).x(), window->width() / 2);
    }
    EXPECT_EQ(Chart(*window).LineWidth(), 1);
}

TEST_F(ViewerWindowTest, StatusBarHasEightPanelsAndTheMessageLabelIsHidden) {
    auto window = Start();
    const QList<QLabel*> panels =
        Find<QStatusBar>(*window, "StatusBar1")->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    EXPECT_EQ(panels.size(), 8);
    for (int panel = 1; panel <= 8; ++panel) {
        // Panels are numbered from 1. Panels 3 and 5 hold the fixed captions X and Y, and the
        // other six start empty.
        const QString text = panel == 3 ? "X" : panel == 5 ? "Y" : "";
        EXPECT_EQ(Panel(*window, panel), text) << panel;
    }
    auto* message = Find<QLabel>(*window, "lblMSG");
    EXPECT_EQ(message->text(), "Data Loading ...");
    // lblMSG already holds its loading text but starts hidden.
    EXPECT_FALSE(message->isVisible());
}

TEST_F(ViewerWindowTest, TheChartFollowsTheWindowSize) {
    auto window = Start();
    window->resize(800, 600);
    // frameGeometry includes the window frame. The chart's size is taken from that outer size: the
    // outer width less 23 and the outer height less 128.
    const QSize outer = window->frameGeometry().size();
    EXPECT_EQ(Chart(*window).size(), QSize(outer.width() - 23, outer.height() - 128));
    const QPoint corner = Chart(*window).mapTo(window.get(), QPoint());
    EXPECT_EQ(corner.x(), 8);
    // The chart's top is offset from the menu bar's height, so the expected y moves with the menu
    // bar.
    EXPECT_EQ(corner.y(), window->menuBar()->height() + 48);

    // A second, smaller size shows that the chart is resized along with the window, not only sized
    // once.
    window->resize(700, 500);
    const QSize smaller = window->frameGeometry().size();
    EXPECT_EQ(Chart(*window).size(), QSize(smaller.width() - 23, smaller.height() - 128));
}

TEST_F(ViewerWindowTest, ShortcutsRunTheirItems) {
    auto window = Start();
    // Key clicks reach the window's shortcuts only while it is active, so the test waits for
    // activation before pressing keys.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    QTest::keyClick(window.get(), Qt::Key_F5);
    // F5 runs the open command, and the one set of recorded filters shows the open dialog was
    // asked once.
    EXPECT_EQ(dialogs_.openFilters.size(), 1u);
    // The chart starts in 3D, so F11 switches 3D off.
    QTest::keyClick(window.get(), Qt::Key_F11);
    EXPECT_FALSE(Chart(*window).Is3D());
    QTest::keyClick(window.get(), Qt::Key_F1);
    // F1 runs the help item, which records one launch.
    EXPECT_EQ(launched_.size(), 1u);
}

TEST_F(ViewerWindowTest, QuitClosesTheWindow) {
    auto window = Start();
    Action(*window, "mFileExit")->trigger();
    // Triggering Quit leaves the window no longer visible.
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ViewerWindowTest, HelpOpensTheViewersOwnHelpFile) {
    auto window = Start();
    Action(*window, "mHelperHelp")->trigger();
    // The menu item and the HH toolbar button each launch the help file, which gives two launches.
    Action(*window, "HH")->trigger();
    ASSERT_EQ(launched_.size(), 2u);
    for (const Launch& launch : launched_) {
        // The help file is found under the fixture's folder dir_, and the launch runs in that
        // folder.
        EXPECT_EQ(launch.file, QDir(dir_.path()).filePath("Help/ZQ7VK_GView.chm"));
        EXPECT_EQ(launch.folder, dir_.path());
    }
}

}  // namespace
}  // namespace zq7
