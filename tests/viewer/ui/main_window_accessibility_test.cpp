/*
 * Tests that the main window's chart switches, line-width options and toolbar buttons behave the
 * same whether they are changed by a click, a menu item, a key or an accessibility client.
 * kSwitches pairs each menu item with its toolbar action and with the ChartWidget getter that
 * reports the switch, and ButtonOf finds the toolbar widget that shows an action. Each test
 * changes a switch and checks that the chart and both actions agree.
 */
#include <QRadioButton>
#include <QTest>
#include <QToolBar>

#include "support/viewer/ViewerWindowFixture.h"

namespace zq7 {
namespace {

using test::ViewerWindowTest;

struct Switch {
    const char* item;
    const char* button;
    // A member-function pointer, called as (chart.*state)() to read the switch.
    bool (ChartWidget::*state)() const;
};

const Switch kSwitches[] = {{"mGraphZoom", "GZ", &ChartWidget::IsZoom},
                            {"mGraph3D", "GD", &ChartWidget::Is3D},
                            {"mGraphCluster", "GA", &ChartWidget::IsCluster},
                            {"mGraphScrollBar", "GS", &ChartWidget::HasScrollBar}};

QWidget& ButtonOf(QWidget& window, const char* key) {
    QToolBar* toolbar = window.findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    // Toolbar1 and the action are looked up by object name, and the button is the widget the
    // toolbar made for that action.
    return *toolbar->widgetForAction(window.findChild<QAction*>(QLatin1String(key)));
}

TEST_F(ViewerWindowTest, AToggleByAnAccessibilityClientSwitchesTheChart) {
    auto window = Start();
    const ChartWidget& chart = Chart(*window);
    for (const Switch& s : kSwitches) {
        SCOPED_TRACE(s.button);
        const bool before = (chart.*s.state)();
        // Toggles to the opposite state and back, so each switch ends the loop as it started.
        for (const bool on : {!before, before}) {
            AccessibleToggle(ButtonOf(*window, s.button));
            EXPECT_EQ((chart.*s.state)(), on);
            EXPECT_EQ(Action(*window, s.item)->isChecked(), on);
            EXPECT_EQ(Action(*window, s.button)->isChecked(), on);
        }
    }

    // 3D switched off by a client leaves Cluster out of reach, as the menu does.
    AccessibleToggle(ButtonOf(*window, "GD"));
    // The loop restored every switch, so this toggle can turn 3D off only if 3D starts on.
    EXPECT_FALSE(chart.Is3D());
    EXPECT_FALSE(Action(*window, "GA")->isEnabled());
    EXPECT_FALSE(Action(*window, "mGraphCluster")->isEnabled());
}

TEST_F(ViewerWindowTest, AClickSwitchesOnceWhateverRunsIt) {
    auto window = Start();
    window->activateWindow();
    // Waiting until the window is active lets the mouse clicks and F12 reach it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const ChartWidget& chart = Chart(*window);
    for (const Switch& s : kSwitches) {
        SCOPED_TRACE(s.button);
        const bool before = (chart.*s.state)();
        QTest::mouseClick(&ButtonOf(*window, s.button), Qt::LeftButton);
        EXPECT_EQ((chart.*s.state)(), !before);
        // The menu item undoes the click, and the toolbar action's check mark follows it.
        Action(*window, s.item)->trigger();
        EXPECT_EQ((chart.*s.state)(), before);
        EXPECT_EQ(Action(*window, s.button)->isChecked(), before);
    }
    // F12 must leave zoom on, with the GZ button checked.
    QTest::keyClick(window.get(), Qt::Key_F12);
    EXPECT_TRUE(chart.IsZoom());
    EXPECT_TRUE(Action(*window, "GZ")->isChecked());
}

TEST_F(ViewerWindowTest, ToolbarButtonsAreNamedByTheirToolTips) {
    auto window = Start();
    for (QAction* action : Find<QToolBar>(*window, "Toolbar1")->actions()) {
        // Separators and unnamed actions have no button to check.
        if (action->isSeparator() || action->objectName().isEmpty()) continue;
        QWidget& button = ButtonOf(*window, action->objectName().toLatin1().constData());
        EXPECT_EQ(Accessible(button).text(QAccessible::Name), action->toolTip())
            << action->objectName().toStdString();
    }
    for (int i = 0; i < 3; ++i) {
        auto* option = Find<QRadioButton>(*window, QStringLiteral("optThick_%1").arg(i));
        const QString name = QStringLiteral("Line Width %1").arg(i + 1);
        EXPECT_EQ(option->toolTip(), name);
        EXPECT_EQ(Accessible(*option).text(QAccessible::Name), name);
    }

    // A line width chosen by a client takes effect.
    AccessibleToggle(*Find<QRadioButton>(*window, "optThick_2"));
    // optThick_2 is the third option, "Line Width 3", so the chart's line width becomes 3.
    EXPECT_EQ(Chart(*window).LineWidth(), 3);
}

}  // namespace
}  // namespace zq7
