/*
 * Checks how the viewer window starts from its settings and keeps them. The cases are the chart's
 * defaults with an empty CFG folder, settings saved through ChartSettings and read at start, the
 * 3D and cluster switches, zoom and scroll bar from menu or toolbar, the line-width buttons, and
 * the saved line colour. After each step the chart is read through ChartWidget's getters.
 * Restarting with Start shows which choices last beyond one window.
 */
#include <QRadioButton>

#include "support/viewer/ViewerWindowFixture.h"
#include "common/grid/GridImageFile.h"
#include "viewer/core/ChartSettings.h"

namespace zq7 {
namespace {

using test::ViewerWindowTest;

TEST_F(ViewerWindowTest, WithoutSettingsFilesTheChartStartsWithItsDefaults) {
    auto window = Start();
    const ChartWidget& chart = Chart(*window);

    EXPECT_EQ(chart.XLabelAngle(), 0);
    EXPECT_EQ(chart.YDecimals(), 3);
    EXPECT_FALSE(chart.IsYFitted());
    EXPECT_EQ(chart.YMin(), 0);
    EXPECT_EQ(chart.YMax(), 100);
    EXPECT_EQ(chart.Title(), "");
    EXPECT_TRUE(chart.IsSeriesVisible());
    // A newly built ChartWidget supplies the default colour for comparison.
    EXPECT_EQ(chart.SeriesColor(), ChartWidget().SeriesColor());
    EXPECT_TRUE(chart.Is3D());
    EXPECT_TRUE(chart.IsCluster());
    EXPECT_FALSE(chart.IsZoom());
    EXPECT_FALSE(chart.HasScrollBar());
    EXPECT_EQ(chart.XMin(), 0);  // 50 hidden points on 0..50
    EXPECT_EQ(chart.XMax(), 50);
    EXPECT_EQ(chart.XTitle(), "Date / Time");
    // Starting writes no settings file into CFG.
    EXPECT_TRUE(QDir(dir_.filePath("CFG")).isEmpty());

    // An empty Y minimum lets every draw fit the axis to the data.
    Open(*window, WriteFile("a.ZQ7",
                            "2024-01-01\t10:00:00\t500\tV\r\n"
                            "2024-01-01\t10:00:01\t700\tV\r\n"));
    // Once data is drawn the axis is fitted: the range covers 500 to 700 and leaves the default 0
    // to 100.
    EXPECT_TRUE(chart.IsYFitted());
    EXPECT_LE(chart.YMin(), 500);
    EXPECT_GE(chart.YMax(), 700);
    EXPECT_GT(chart.YMin(), 100);
}

TEST_F(ViewerWindowTest, TheStartUpReadersApplyEverySettingsFile) {
    WriteCfg("XAngle.CFG", "45\r\n");
    WriteCfg("YDP.CFG", " 2.5 \r\n");
    {
        // The settings are written in their own scope and saved before Start reads them.
        ChartSettings written{ProgramFolder(dir_.path())};
        written.sprdHSM.SetText(1, 1, "5");
        written.sprdHSM.SetText(2, 1, "5");
        written.sprdHSM.SetText(5, 1, "Oven 3");
        ASSERT_TRUE(written.SaveScaleTitle().ok);
        written.sprdDisp.SetText(2, 1, "0");
        ASSERT_TRUE(written.SaveDispEnable().ok);
        ASSERT_TRUE(written.SaveLineColor(0x336699).ok);
    }

    auto window = Start();
    const ChartWidget& chart = Chart(*window);

    EXPECT_EQ(chart.XLabelAngle(), 45);
    EXPECT_EQ(chart.YDecimals(), 2);  // halves to even
    EXPECT_EQ(chart.YMin(), 5);       // equal bounds: 5 to 6
    EXPECT_EQ(chart.YMax(), 6);
    EXPECT_EQ(chart.Title(), "Oven 3");
    EXPECT_FALSE(chart.IsSeriesVisible());
    EXPECT_EQ(chart.SeriesColor(), 0x336699u);

    // A set Y scale stays through a draw; the series stays hidden.
    Open(*window, WriteFile("a.ZQ7", "2024-01-01\t10:00:00\t500\tV\r\n"));
    // The saved 5 to 6 scale survives drawing a 500 sample, so the axis is not refitted.
    EXPECT_FALSE(chart.IsYFitted());
    EXPECT_EQ(chart.YMin(), 5);
    EXPECT_EQ(chart.YMax(), 6);
    EXPECT_FALSE(chart.IsSeriesVisible());
}

TEST_F(ViewerWindowTest, ThreeDSwitchesTheClusterItemAndButtonOnAndOff) {
    auto window = Start();
    QAction* threeD = Action(*window, "mGraph3D");
    QAction* cluster = Action(*window, "mGraphCluster");

    threeD->trigger();
    EXPECT_FALSE(Chart(*window).Is3D());
    EXPECT_FALSE(threeD->isChecked());
    EXPECT_FALSE(Action(*window, "GD")->isChecked());
    // Turning 3D off unchecks both twins and disables the cluster button GA.
    EXPECT_FALSE(Action(*window, "GA")->isEnabled());

    // The button twin runs the same handler; the cluster setting is left as it was.
    Action(*window, "GD")->trigger();
    EXPECT_TRUE(Chart(*window).Is3D());
    EXPECT_TRUE(threeD->isChecked());
    EXPECT_TRUE(Action(*window, "GD")->isChecked());
    EXPECT_TRUE(Action(*window, "GA")->isEnabled());
    EXPECT_TRUE(cluster->isChecked());
    EXPECT_TRUE(Chart(*window).IsCluster());

    Action(*window, "GA")->trigger();
    EXPECT_FALSE(Chart(*window).IsCluster());
    EXPECT_FALSE(cluster->isChecked());
    EXPECT_FALSE(Action(*window, "GA")->isChecked());
}

TEST_F(ViewerWindowTest, ZoomAndScrollBarSwitchFromTheMenuOrTheToolbar) {
    struct Switch {
        const char* item;
        const char* button;
        // A member-function pointer lets one loop check each switch against its own getter.
        bool (ChartWidget::*state)() const;
    };
    const Switch switches[] = {{"mGraphZoom", "GZ", &ChartWidget::IsZoom},
                               {"mGraphScrollBar", "GS", &ChartWidget::HasScrollBar}};
    auto window = Start();
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.item);
        const ChartWidget& chart = Chart(*window);
        // The menu item switches on and the button switches off, and both twins stay in step each
        // time.
        Action(*window, s.item)->trigger();
        EXPECT_TRUE((chart.*s.state)());
        EXPECT_TRUE(Action(*window, s.item)->isChecked());
        EXPECT_TRUE(Action(*window, s.button)->isChecked());
        Action(*window, s.button)->trigger();
        EXPECT_FALSE((chart.*s.state)());
        EXPECT_FALSE(Action(*window, s.item)->isChecked());
        EXPECT_FALSE(Action(*window, s.button)->isChecked());
    }
}

TEST_F(ViewerWindowTest, LineWidthButtonsSetTheLineWidthForThisRunOnly) {
    auto window = Start();
    Find<QRadioButton>(*window, "optThick_1")->click();
    EXPECT_EQ(Chart(*window).LineWidth(), 2);
    Find<QRadioButton>(*window, "optThick_2")->click();
    EXPECT_EQ(Chart(*window).LineWidth(), 3);
    Find<QRadioButton>(*window, "optThick_0")->click();
    EXPECT_EQ(Chart(*window).LineWidth(), 1);

    Find<QRadioButton>(*window, "optThick_1")->click();
    // Destroying the window and starting another shows the width is not kept: the new window draws
    // with width 1.
    window.reset();
    EXPECT_EQ(Chart(*Start()).LineWidth(), 1);
}

TEST_F(ViewerWindowTest, TheLineColourIsSavedAndRestored) {
    auto window = Start();

    // The dialog starts from the line's colour; Cancel writes nothing.
    const Rgb defaultColour = Chart(*window).SeriesColor();
    Action(*window, "mGraphLineColor")->trigger();
    // colorInitials records the colour each colour dialog starts from.
    EXPECT_EQ(dialogs_.colorInitials, std::vector<Rgb>{defaultColour});
    // Cancelling writes no GColor.CFG and keeps the default colour.
    EXPECT_FALSE(QFile::exists(dir_.filePath("CFG/GColor.CFG")));
    EXPECT_EQ(Chart(*window).SeriesColor(), defaultColour);

    dialogs_.colorAnswer = 0x2040C0;
    Action(*window, "GC")->trigger();
    EXPECT_EQ(Chart(*window).SeriesColor(), 0x2040C0u);
    // The chosen colour must differ from the default, so the checks above prove a change.
    EXPECT_NE(defaultColour, 0x2040C0u);
    EXPECT_TRUE(QFile::exists(dir_.filePath("CFG/GColor.CFG")));

    // The next choice starts from the colour chosen; a restart shows it.
    dialogs_.colorAnswer.reset();
    Action(*window, "mGraphLineColor")->trigger();
    EXPECT_EQ(dialogs_.colorInitials.back(), 0x2040C0u);
    window.reset();
    // The new window reads GColor.CFG back and shows the chosen colour.
    EXPECT_EQ(Chart(*Start()).SeriesColor(), 0x2040C0u);
}

}  // namespace
}  // namespace zq7
