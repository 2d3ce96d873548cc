// The monitor logging every second against the meter simulator over a real pseudo-terminal, on a
// manual clock, while one meter misbehaves in every way the line allows and the device is
// unplugged and plugged in again ten times. The data-log files are checked afterwards.
#include "monitor/ui/frmZQ7_Main.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTime>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <vector>

#include "common/time/ManualClock.h"
#include "monitor/core/PollingEngine.h"
#include "monitor/serial/QtSerialLink.h"
#include "support/MeterSimProcess.h"
#include "support/QuitMonitor.h"
#include "support/RunUntil.h"
#include "support/SaveEverySecond.h"
#include "support/TestFiles.h"

namespace zq7 {
namespace {

// Each meter sends a value of its own: a line in a meter's file carries that meter's value.
const QByteArray kBank = R"({"meters":[
  {"number":1,"inputType":0,"range":1,"decimalCode":"3","value":{"shape":"constant","value":1111}},
  {"number":2,"inputType":0,"range":1,"decimalCode":"3","value":{"shape":"constant","value":2222}},
  {"number":3,"inputType":0,"range":1,"decimalCode":"3","value":{"shape":"constant","value":3333}}
]})";
const std::map<int, QByteArray> kValues = {{1, "1111"}, {2, "2222"}, {3, "3333"}};
constexpr int kFaultyMeter = 2;

constexpr int kStepMs = 950;  // see main_window_logging_e2e_test.cpp
constexpr int kAnswerWaitMs = 5000;
constexpr int kTurnWaitMs = 1000;  // real time within which the event loop must turn
constexpr int kFaultSeconds = 20;
// After a fault sets in, the faulty meter's turn comes within a round of the others' requests and
// its own three time-outs.
constexpr int kNoticeSeconds = 8;
// After a fault ends, the meter answers normally again within this time.
constexpr int kSettleSeconds = 10;
constexpr int kUnplugs = 10;

using test::RunUntil;

class MainWindowFaultsE2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(dir_.path()).mkpath("CFG"));
        ASSERT_TRUE(QDir(dir_.path()).mkpath("data"));
        test::WriteBytes(dir_.filePath("CFG/SetMeter.INI"), "0\tM\r\n1\tM\r\n1\tM\r\n1\tM\r\n");
        QString error;
        ASSERT_TRUE(sim_.Start(dir_.path(), 1, kBank, &error)) << error.toStdString();
        window_ = std::make_unique<frmZQ7_Main>(
            ProgramFolder(dir_.path()), frmZQ7_Main::Services{clock_, clock_, clock_, link_});
        window_->show();
        test::SaveEverySecond(window_->Session().State(), dir_.filePath("data"));
    }

    void TearDown() override { test::QuitWithYes(*window_); }

    std::int64_t Second() const { return clock_.ElapsedMs() / 1000; }

    // One step of simulated time; a request sent on the way is answered in real time before the
    // next step, unless its meter is not to answer in time. The event loop must turn meanwhile.
    void Step() {
        bool turned = false;
        QTimer::singleShot(0, [&] { turned = true; });
        const int before = Outcomes();
        clock_.AdvanceMs(kStepMs);
        const MonitorState& state = window_->Session().State();
        const bool answers =
            !unanswered_.contains(state.MeterNumbers.at(std::size_t(state.CurrentMeterIndex)));
        // A bad reply leaves the time-out running: an outcome counted ends the wait as well.
        Timer& replyTimeout = window_->Session().Engine().tmrRecvErr();
        RunUntil([&] { return !replyTimeout.IsActive() || Outcomes() > before; },
                 answers ? kAnswerWaitMs : 0, 1);
        if (!RunUntil([&] { return turned; }, kTurnWaitMs, 1)) ++stalls_;
    }

    // The OK, NG and Time Over counts of all meters together.
    int Outcomes() {
        const Grid& counts = window_->Session().Grids().sprdCommCNT;
        int sum = 0;
        for (int row = 1; row <= counts.MaxRows(); ++row) {
            for (int col : {kCountOkCol, kCountNgCol, kCountTimeOverCol})
                sum += counts.Text(col, row).toInt();
        }
        return sum;
    }

    template <typename Condition>
    bool StepUntil(Condition condition, int maxSteps = 100) {
        for (int i = 0; i < maxSteps && !condition(); ++i)
            Step();
        return condition();
    }

    void Steps(int seconds) {
        const std::int64_t end = clock_.ElapsedMs() + seconds * 1000;
        while (clock_.ElapsedMs() < end)
            Step();
    }

    bool Online() { return window_->findChild<QFrame*>("picSingle")->isVisible(); }

    // Port Open, the scan, every unit read, and Save Start.
    void GoOnlineAndSave() {
        auto* port = window_->findChild<QPushButton*>("btnMenu_3");
        ASSERT_EQ(port->text(), "Port Open");
        port->click();
        ASSERT_TRUE(StepUntil([&] { return Online(); }));
        const Grid& monitoring = window_->Session().Grids().sprdMonitoring;
        ASSERT_TRUE(StepUntil([&] {
            for (int row = 1; row <= 3; ++row) {
                if (monitoring.Text(kMonitorUnitCol, row).isEmpty()) return false;
            }
            return true;
        }));
        auto* save = window_->findChild<QPushButton*>("btnDSave_Start");
        ASSERT_EQ(save->text(), "Save Start");
        save->click();
        ASSERT_TRUE(window_->Session().State().SaveActive);
    }

    // Seconds after the clock's start of every line of each meter's files; checks each line's
    // shape and value on the way. Where ownMeterOnly(meter, second) holds, a value need only be
    // no other meter's: a late reply carries no register, so the meter's own late answer to one
    // register can be taken for its next request of another.
    std::map<int, std::vector<std::int64_t>> ReadLogs(
        const std::function<bool(int meter, std::int64_t second)>& ownMeterOnly) {
        const QRegularExpression name(QStringLiteral("^ZQ7_(\\d\\d)_20260614\\.ZQ7$"));
        const QRegularExpression shape(QStringLiteral(
            "^2026-06-14\\t(\\d\\d:\\d\\d:\\d\\d)\\t([^\\t\\r\\n]*)\\t([^\\t\\r\\n]*)\\r$"));
        std::map<int, std::vector<std::int64_t>> stamps;
        const QDir data(dir_.filePath("data"));
        for (const QString& file : data.entryList(QDir::Files)) {
            const QRegularExpressionMatch named = name.match(file);
            EXPECT_TRUE(named.hasMatch()) << file.toStdString();
            const int meter = named.captured(1).toInt();
            const QByteArray bytes = test::ReadBytes(data.filePath(file));
            EXPECT_TRUE(bytes.endsWith("\r\n")) << file.toStdString();
            for (const QByteArray& line : bytes.chopped(1).split('\n')) {
                const QRegularExpressionMatch m = shape.match(QString::fromLatin1(line));
                EXPECT_TRUE(m.hasMatch()) << file.toStdString() << ": " << line.toStdString();
                if (!m.hasMatch()) continue;
                const std::int64_t at = QTime::fromString(m.captured(1), QStringLiteral("HH:mm:ss"))
                                                .msecsSinceStartOfDay() /
                                            1000 -
                                        kStartSecond;
                const QByteArray value = m.captured(2).toLatin1();
                if (ownMeterOnly(meter, at)) {
                    for (const auto& [other, otherValue] : kValues) {
                        if (other == meter) continue;
                        EXPECT_NE(value, otherValue)
                            << "meter " << meter << ": " << line.toStdString();
                    }
                } else {
                    EXPECT_EQ(value, kValues.at(meter))
                        << "meter " << meter << ": " << line.toStdString();
                }
                EXPECT_EQ(m.captured(3), "V") << line.toStdString();
                stamps[meter].push_back(at);
            }
        }
        return stamps;
    }

    static constexpr std::int64_t kStartSecond = 10 * 3600;
    QTemporaryDir dir_;
    test::MeterSimProcess sim_;
    ManualClock clock_{ToSerialTime({2026, 6, 14, 10, 0, 0})};
    QtSerialLink link_{dir_.path()};
    std::unique_ptr<frmZQ7_Main> window_;
    std::set<int> unanswered_;  // meters whose reply does not come before the time-out
    int stalls_ = 0;
};

TEST_F(MainWindowFaultsE2eTest, LogsOnlyGoodRepliesOfTheirMeterThroughFaultsAndUnplugs) {
    ASSERT_NO_FATAL_FAILURE(GoOnlineAndSave());
    Steps(5);

    // Faults after which no line of the faulty meter may come until it answers again.
    // The faulty meter's lines: none once its STS has turned "NG", one a second while its replies
    // are good despite the fault. Unchecked while it refuses (its STS stays and so does its last
    // value) and while it answers late (a late reply to a request sent again answers the repeat).
    enum class Lines { None, EverySecond, Unchecked };
    struct Phase {
        const char* fault;
        Lines lines;
        std::int64_t from = 0;
        std::int64_t to = 0;
    };
    std::vector<Phase> phases = {{"silent", Lines::None},       {"ng", Lines::Unchecked},
                                 {"malformed", Lines::None},    {"garbage", Lines::EverySecond},
                                 {"extra", Lines::EverySecond}, {"late:300", Lines::Unchecked}};
    for (Phase& phase : phases) {
        const QString fault = QString::fromLatin1(phase.fault);
        if (fault == "silent" || fault.startsWith("late")) unanswered_.insert(kFaultyMeter);
        ASSERT_TRUE(sim_.Command(QStringLiteral("fault %1 %2").arg(kFaultyMeter).arg(fault)));
        phase.from = Second();
        Steps(kFaultSeconds);
        phase.to = Second();
        ASSERT_TRUE(sim_.Command(QStringLiteral("fault %1 none").arg(kFaultyMeter)));
        unanswered_.clear();
        Steps(kSettleSeconds);
        ASSERT_TRUE(Online())
            << phase.fault << ": "
            << window_->findChild<QLabel*>("StatusBar1_Panel4")->text().toStdString();
    }

    // Unplugged and plugged in again; the operator opens the port and starts saving once more.
    for (int i = 0; i < kUnplugs; ++i) {
        ASSERT_TRUE(sim_.Command("vanish"));
        ASSERT_TRUE(StepUntil([&] { return !Online(); })) << "unplug " << i;
        Steps(2);
        ASSERT_TRUE(sim_.Command("return"));
        ASSERT_NO_FATAL_FAILURE(GoOnlineAndSave()) << "replug " << i;
        Steps(3);
    }
    EXPECT_EQ(stalls_, 0);

    const Phase& late = phases.back();
    const std::map<int, std::vector<std::int64_t>> stamps =
        ReadLogs([&](int meter, std::int64_t at) {
            return meter == kFaultyMeter && at >= late.from && at <= late.to + kSettleSeconds;
        });
    ASSERT_EQ(stamps.size(), 3u);
    for (const auto& [meter, seen] : stamps) {
        for (std::size_t i = 1; i < seen.size(); ++i)
            EXPECT_LT(seen[i - 1], seen[i]) << "meter " << meter << ": one line a second";
    }
    for (const Phase& phase : phases) {
        int within = 0;
        for (std::int64_t at : stamps.at(kFaultyMeter)) {
            if (at < phase.from + kNoticeSeconds || at > phase.to) continue;
            ++within;
            EXPECT_NE(phase.lines, Lines::None) << phase.fault << ": a line at " << at
                                                << " s within " << phase.from << " to " << phase.to;
        }
        if (phase.lines == Lines::EverySecond) {
            EXPECT_EQ(within, phase.to - phase.from - kNoticeSeconds + 1) << phase.fault;
        }
    }
}

}  // namespace
}  // namespace zq7
