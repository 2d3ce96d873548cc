// The monitor against the meter simulator over a real pseudo-terminal, on a manual clock: minutes
// of simulated logging and charting in seconds of real time.
#include "monitor/ui/frmZQ7_Main.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFrame>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <iostream>
#include <map>

#include "common/time/ManualClock.h"
#include "common/ui/ChartWidget.h"
#include "monitor/core/PollingEngine.h"
#include "monitor/serial/QtSerialLink.h"
#include "support/MeterSimProcess.h"
#include "support/QuitMonitor.h"
#include "support/RunUntil.h"
#include "support/TestFiles.h"

namespace zq7 {
namespace {

// Meters 1, 3 and 7 answer with fixed values; meter 2 never answers.
constexpr std::int32_t kSilentMeter = 2;
const QByteArray kBank = R"({"meters":[
  {"number":1,"inputType":0,"range":1,"decimalCode":"1","value":{"shape":"constant","value":1234}},
  {"number":2,"fault":"silent"},
  {"number":3,"inputType":0,"range":0,"decimalCode":"0","value":{"shape":"constant","value":-500}},
  {"number":7,"inputType":1,"range":0,"decimalCode":"3","value":{"shape":"constant","value":100}}
]})";

struct Logged {
    int meter;
    int row;
    const char* value;  // as logged
    const char* unit;
};
const Logged kAnswering[] = {{1, 1, "12.34", "V"}, {3, 3, "-0.5", "mV"}, {7, 4, "100", "mA"}};

constexpr int kSaveIntervalMs = 10000;
constexpr int kRunMs = 3 * 60 * 1000;
// Simulated time per step: the send tick that follows an answer (50 ms) arms the reply time-out
// (1000 ms), so the answer is read before the time-out falls due.
constexpr int kStepMs = 950;
constexpr int kAnswerWaitMs = 5000;  // real time allowed for an answer to arrive

// "YYYY-MM-DD\tHH:MM:SS" of a moment ms after the start, worked out apart from the monitor's code.
QByteArray StampAt(std::int64_t ms) {
    const std::int64_t seconds = 23 * 3600 + 58 * 60 + ms / 1000;
    const int day = 5 + static_cast<int>(seconds / 86400);
    const std::int64_t s = seconds % 86400;
    return QByteArray("2024-03-0") + QByteArray::number(day) + '\t' +
           QString::asprintf("%02d:%02d:%02d", int(s / 3600), int(s / 60 % 60), int(s % 60))
               .toLatin1();
}

QByteArray FileDayAt(std::int64_t ms) {
    return StampAt(ms).left(10).replace("-", "");
}

using test::RunUntil;

class MainWindowLoggingE2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(dir_.path()).mkpath("CFG"));
        ASSERT_TRUE(QDir(dir_.path()).mkpath("data"));
        QByteArray meters;
        for (int m = 0; m <= 7; ++m)
            meters += (m == 1 || m == 2 || m == 3 || m == 7 ? "1" : "0") + QByteArray("\tM\r\n");
        test::WriteBytes(dir_.filePath("CFG/SetMeter.INI"), meters);
        QString error;
        ASSERT_TRUE(sim_.Start(dir_.path(), 1, kBank, &error)) << error.toStdString();
        window_ = std::make_unique<frmZQ7_Main>(
            ProgramFolder(dir_.path()), frmZQ7_Main::Services{clock_, clock_, clock_, link_});
        window_->show();
    }

    void TearDown() override { test::QuitWithYes(*window_); }

    // Moves the simulated time on by one step; a request sent on the way to an answering meter is
    // answered in real time before the next step.
    void Step() {
        clock_.AdvanceMs(kStepMs);
        const MonitorState& state = window_->Session().State();
        const bool silent =
            state.MeterNumbers.at(std::size_t(state.CurrentMeterIndex)) == kSilentMeter;
        Timer& replyTimeout = window_->Session().Engine().tmrRecvErr();
        RunUntil([&] { return !replyTimeout.IsActive(); }, silent ? 0 : kAnswerWaitMs, 1);
    }

    template <typename Condition>
    bool StepUntil(Condition condition, int maxSteps = 100) {
        for (int i = 0; i < maxSteps && !condition(); ++i)
            Step();
        return condition();
    }

    QTemporaryDir dir_;
    test::MeterSimProcess sim_;
    // Two minutes before midnight, so that the run spans two file days.
    ManualClock clock_{ToSerialTime({2024, 3, 5, 23, 58, 0})};
    QtSerialLink link_{dir_.path()};
    std::unique_ptr<frmZQ7_Main> window_;
};

TEST_F(MainWindowLoggingE2eTest, LogsEveryAnsweringMeterOncePerIntervalForMinutes) {
    QElapsedTimer real;
    real.start();
    MonitorState& state = window_->Session().State();
    state.SaveEnable = "Yes";
    state.SaveInterval = kSaveIntervalMs / 1000;
    state.SaveUnit = "sec";
    state.SaveFolder = dir_.filePath("data");
    state.SaveFileName = "ZQ7";
    state.SaveByDate = true;

    window_->findChild<QPushButton*>("btnMenu_3")->click();
    auto* picSingle = window_->findChild<QFrame*>("picSingle");
    ASSERT_TRUE(StepUntil([&] { return picSingle->isVisible(); }));
    // Every answering meter's value and unit have been read once.
    const Grid& monitoring = window_->Session().Grids().sprdMonitoring;
    ASSERT_TRUE(StepUntil([&] {
        for (const Logged& m : kAnswering) {
            if (monitoring.Text(kMonitorUnitCol, m.row).isEmpty()) return false;
        }
        return true;
    }));

    window_->findChild<QPushButton*>("btnStart")->click();
    window_->findChild<QPushButton*>("btnDSave_Start")->click();
    // The first cycle comes at the next 500 ms tick, counted from the window's start.
    const std::int64_t firstCycle = (clock_.ElapsedMs() / 500 + 1) * 500;
    const std::int64_t end = clock_.ElapsedMs() + kRunMs;
    while (clock_.ElapsedMs() < end)
        Step();
    const std::int64_t last = clock_.ElapsedMs();

    std::map<QString, QByteArray> expected;
    int cycles = 0;
    for (std::int64_t at = firstCycle; at <= last; at += kSaveIntervalMs, ++cycles) {
        for (const Logged& m : kAnswering) {
            const QString name = QStringLiteral("ZQ7_%1_%2.ZQ7")
                                     .arg(m.meter, 2, 10, QLatin1Char('0'))
                                     .arg(QString::fromLatin1(FileDayAt(at)));
            expected[name] += StampAt(at) + '\t' + m.value + '\t' + m.unit + "\r\n";
        }
    }
    ASSERT_GE(cycles, 18);
    const QDir data(dir_.filePath("data"));
    QStringList names;
    for (const auto& [name, bytes] : expected) {
        names.append(name);
        EXPECT_EQ(test::ReadBytes(data.filePath(name)), bytes) << name.toStdString();
    }
    EXPECT_EQ(names.size(), 6);  // three meters, two file days; none for the silent meter
    EXPECT_EQ(data.entryList(QDir::Files), names);

    // The graph sampled the selected meter once a second all along.
    auto* chart = window_->findChild<ChartWidget*>("Chart1");
    EXPECT_EQ(window_->Session().Graph().GraphPointCount, (last - firstCycle) / 1000 + 1);
    EXPECT_EQ(chart->PointCount(), 120);
    EXPECT_EQ(chart->Value(119), 100);
    std::cout << "[ logging ] " << cycles << " cycles over " << kRunMs / 1000
              << " simulated seconds took " << real.elapsed() << " ms\n";
}

}  // namespace
}  // namespace zq7
