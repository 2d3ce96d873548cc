// The live graph and the data logger in the main window, on a manual clock; the port is not
// opened: the window is taken online and offline as the polling engine would.
#include "monitor/ui/frmZQ7_Main.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "common/datalog/DataLogLine.h"
#include "common/time/ManualClock.h"
#include "common/ui/ChartWidget.h"
#include "common/ui/GridView.h"
#include "monitor/serial/QtSerialLink.h"
#include "support/QuitMonitor.h"
#include "support/TestFiles.h"
#include "support/monitor/ReadValues.h"

namespace zq7 {
namespace {

class MainWindowGraphLogTest : public ::testing::Test {
protected:
    // Runs before the window is built, so the window reads the CFG folder as it starts.
    void SetUp() override {
        ASSERT_TRUE(QDir(dir_.path()).mkpath("CFG"));
        // The first test expects GraphMaxPoints to be 130, the value in this file.
        test::WriteBytes(dir_.filePath("CFG/GrpMaxX.CFG"), "130\r\n");
        // The one manual clock serves all three clock services, so AdvanceMs alone fires every
        // timer; the link is built but the port is never opened.
        window_ = std::make_unique<frmZQ7_Main>(
            ProgramFolder(dir_.path()), frmZQ7_Main::Services{clock_, clock_, clock_, link_});
        window_->show();
        chart_ = Find<ChartWidget>("Chart1");
    }

    void TearDown() override { test::QuitWithYes(*window_); }

    template <typename T>
    T* Find(const char* name) {
        T* child = window_->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    // The port open and meter 1 answering with pv: the single view shows it from the next
    // refresh on.
    void GoOnline(const QString& pv) {
        // Marks the port open, selects meter 1, fills its STS, present value and unit, and only
        // then turns the session online.
        window_->Session().SetPortOpenState(true);
        window_->Session().State().SelectedMeterNo = 1;
        window_->Session().Grids().sprdStatus.SetText(kStatusStsCol, 1, "OK");
        test::ReadPresentValue(window_->Session().Grids(), 1, pv);
        window_->Session().Grids().sprdMonitoring.SetText(kMonitorUnitCol, 1, "V");
        window_->Session().SetOnlineState(true);
    }

    // A fresh chart holds 10 placeholder points, all kNoValue with empty labels, rather than no
    // points.
    bool ShowsEmptyFrame() const {
        if (chart_->PointCount() != 10) return false;
        for (int i = 0; i < 10; ++i) {
            if (chart_->Value(i) != kNoValue || !chart_->Label(i).isEmpty()) return false;
        }
        return true;
    }

    void TypeInterval(const QString& text) {
        auto* box = Find<QLineEdit>("txtGrpInterval");
        box->setText(text);
        // setText alone does not end the edit; Return makes the window take the value.
        QTest::keyClick(box, Qt::Key_Return);  // ends the edit
    }

    QTemporaryDir dir_;
    ManualClock clock_{ToSerialTime({2024, 3, 5, 14, 0, 0})};
    QtSerialLink link_{dir_.path()};
    std::unique_ptr<frmZQ7_Main> window_;
    ChartWidget* chart_ = nullptr;
};

TEST_F(MainWindowGraphLogTest, StartGraphChartsTheDisplayedValueEveryIntervalUntilStop) {
    // The display timer runs before any graph is started.
    EXPECT_TRUE(window_->Session().tmrDispGraph().IsActive());
    EXPECT_EQ(window_->Session().Graph().GraphMaxPoints, 130);
    auto* btnStart = Find<QPushButton>("btnStart");
    EXPECT_EQ(btnStart->text(), "&Start Graph");

    GoOnline("12.34");
    // PVDecimals 2 is what sets the chart's Y axis to 2 decimals.
    window_->Session().State().PVDecimals = 2;
    btnStart->click();
    EXPECT_EQ(btnStart->text(), "&Stop");
    EXPECT_TRUE(ShowsEmptyFrame());
    EXPECT_EQ(chart_->YDecimals(), 2);
    EXPECT_EQ(chart_->XTitle(), "Time");
    EXPECT_EQ(chart_->BackColor(), ChartWidget::kButtonFace);
    EXPECT_EQ(chart_->SecondColor(), kRgbWhite);
    EXPECT_TRUE(chart_->IsCluster());

    clock_.AdvanceMs(500);  // 14:00:00.5
    // The first sample comes at the 500 ms tick; its label drops the fraction, 14:00:00.5 showing
    // as "14:00:00".
    ASSERT_EQ(chart_->PointCount(), 1);
    EXPECT_EQ(chart_->Value(0), 12.34);
    EXPECT_EQ(chart_->Label(0), "14:00:00");

    // From the sample at 0.5 s, a 2.5 s interval gives 0.5 + 2.5 = 3.0 and 3.0 + 2.5 = 5.5, two
    // points within the next 5 s.
    TypeInterval("2.5");
    clock_.AdvanceMs(5000);  // samples at 14:00:03 and 14:00:05.5
    ASSERT_EQ(chart_->PointCount(), 3);
    EXPECT_EQ(chart_->Label(1), "14:00:03");
    EXPECT_EQ(chart_->Label(2), "14:00:05");

    // Only ticks at which the meter being polled reads "OK" sample.
    window_->Session().Grids().sprdStatus.SetText(kStatusStsCol, 1, "NG");
    clock_.AdvanceMs(5000);
    EXPECT_EQ(chart_->PointCount(), 3);
    window_->Session().Grids().sprdStatus.SetText(kStatusStsCol, 1, "OK");

    btnStart->click();
    EXPECT_EQ(btnStart->text(), "&Start Graph");
    clock_.AdvanceMs(5000);
    EXPECT_EQ(chart_->PointCount(), 3);  // the last picture stays
    // Stop resets the point counter, although the chart keeps its points.
    EXPECT_EQ(window_->Session().Graph().GraphPointCount, 0);
    // Start again clears the old picture first.
    btnStart->click();
    EXPECT_TRUE(ShowsEmptyFrame());
}

TEST_F(MainWindowGraphLogTest, GoingOnlineAndSelectingAMeterStartTheGraphAfresh) {
    GoOnline("5");
    auto* btnStart = Find<QPushButton>("btnStart");
    btnStart->click();
    clock_.AdvanceMs(3000);
    ASSERT_GT(chart_->PointCount(), 1);

    // A meter selected: a running graph starts a new window at its next sample.
    window_->Session().State().CommEstablished = true;
    window_->Session().State().MeterResponding = {true};
    emit Find<GridView>("sprdStatus")->CellClicked(1, 1);
    EXPECT_TRUE(ShowsEmptyFrame());
    EXPECT_EQ(window_->Session().Graph().GraphPointCount, 0);
    // One second after the selection the new window holds one sample.
    clock_.AdvanceMs(1000);
    EXPECT_EQ(chart_->PointCount(), 1);

    // Online again: the graph stops and empties; its button keeps its caption.
    window_->Session().SetOnlineState(true);
    EXPECT_TRUE(ShowsEmptyFrame());
    EXPECT_FALSE(window_->Session().Graph().GraphRunning);
    EXPECT_EQ(btnStart->text(), "&Stop");
    clock_.AdvanceMs(3000);
    EXPECT_TRUE(ShowsEmptyFrame());
}

TEST_F(MainWindowGraphLogTest, IntervalBoxIsClampedAndTheSwitchesDriveTheChart) {
    auto* box = Find<QLineEdit>("txtGrpInterval");
    EXPECT_EQ(box->text(), "1");
    for (const auto& [typed, kept] :
         {std::pair<QString, QString>{"0", "1"}, {"75", "60"}, {"2.5", "2.5"}, {"abc", "1"}}) {
        TypeInterval(typed);
        EXPECT_EQ(box->text(), kept) << typed.toStdString();
    }

    auto* chb3D = Find<QCheckBox>("chb3D");
    auto* chbScroll = Find<QCheckBox>("chbScroll");
    EXPECT_TRUE(chb3D->isChecked());
    EXPECT_TRUE(chart_->Is3D());
    chb3D->click();
    EXPECT_FALSE(chart_->Is3D());
    EXPECT_FALSE(chbScroll->isChecked());
    EXPECT_FALSE(chart_->HasScrollBar());
    chbScroll->click();
    EXPECT_TRUE(chart_->HasScrollBar());
    // The box only toggles the chart's own state.
    chart_->SetScrollBar(false);
    chbScroll->click();
    EXPECT_TRUE(chart_->HasScrollBar());
}

TEST_F(MainWindowGraphLogTest, SaveStartLogsWhileOnlineAndGoingOfflineStopsIt) {
    MonitorState& state = window_->Session().State();
    state.SaveEnable = "Yes";
    state.SaveInterval = 5;
    state.SaveUnit = "sec";
    state.SaveFolder = dir_.path();
    state.SaveFileName = "LOG";
    state.SaveByDate = true;
    auto* button = Find<QPushButton>("btnDSave_Start");
    // Save Start is disabled while offline.
    EXPECT_FALSE(button->isEnabled());

    GoOnline("-0.050");
    ASSERT_TRUE(button->isEnabled());
    clock_.AdvanceMs(250);  // 14:00:00.25
    button->click();
    EXPECT_EQ(button->text(), "Stop");
    EXPECT_TRUE(state.SaveActive);
    clock_.AdvanceMs(10500);  // cycles at the ticks of 14:00:00.5, 14:00:05.5 and 14:00:10.5
    // Name built from SaveFileName, the two-digit meter number and the date, because SaveByDate is
    // set.
    const QString file = dir_.filePath("LOG_01_20240305.ZQ7");
    EXPECT_EQ(test::ReadBytes(file), QByteArray("2024-03-05\t14:00:00\t-0.05\tV\r\n"
                                                "2024-03-05\t14:00:05\t-0.05\tV\r\n"
                                                "2024-03-05\t14:00:10\t-0.05\tV\r\n"));

    // Stop and Save Start again: the due time is kept, so the cycles catch up.
    button->click();
    EXPECT_EQ(button->text(), "Save Start");
    clock_.AdvanceMs(20000);
    button->click();
    clock_.AdvanceMs(1000);
    EXPECT_EQ(test::ReadBytes(file).count("\r\n"), 5);

    // The port closed under a due cycle: nothing is written.
    window_->Session().SetPortOpenState(false);
    clock_.AdvanceMs(10000);
    EXPECT_EQ(test::ReadBytes(file).count("\r\n"), 5);
    window_->Session().SetPortOpenState(true);

    // Going offline ends saving, turns the button back to "Save Start" and disables it.
    window_->Session().SetOnlineState(false);
    EXPECT_EQ(button->text(), "Save Start");
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(state.SaveActive);
    clock_.AdvanceMs(10000);
    EXPECT_EQ(test::ReadBytes(file).count("\r\n"), 5);
}

}  // namespace
}  // namespace zq7
