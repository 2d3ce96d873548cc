// The polling engine over a real pseudo-terminal against the meter simulator: scan, polling,
// parameter exchanges, faults on the line and a device that vanishes mid-poll.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "common/files/ProgramFolder.h"
#include "common/grid/Grid.h"
#include "common/time/Clock.h"
#include "common/time/QtTimers.h"
#include "e2e/EditorOverSimulator.h"
#include "monitor/core/CommDataView.h"
#include "monitor/core/MeterGrids.h"
#include "monitor/core/MonitorSession.h"
#include "monitor/core/MonitorState.h"
#include "monitor/core/PollingEngine.h"
#include "monitor/serial/QtSerialLink.h"
#include "support/MeterSimProcess.h"
#include "support/RunUntil.h"
#include "support/monitor/RecordingHost.h"

namespace zq7::test {
namespace {

constexpr int kPort = 5;
constexpr int kWaitMs = 15000;  // bound for phases that normally take a second or two

// Meter 1: DC current, 5 A range, a ramp; meter 2 never answers; meter 3: DC voltage, 12.34 V.
const QByteArray kBank = R"({"meters":[
  {"number":1,"inputType":1,"range":5,"decimalCode":"1",
   "value":{"shape":"ramp","min":-500,"max":1500,"periodSec":30}},
  {"number":2,"fault":"silent"},
  {"number":3,"inputType":0,"range":1,"decimalCode":"2",
   "value":{"shape":"constant","value":1234},"registers":{"14":1200}}
]})";

// How long the polling runs untouched; ZQ7_E2E_SOAK_SECONDS stretches it for a soak run.
int SoakSeconds() {
    const int seconds = std::atoi(qgetenv("ZQ7_E2E_SOAK_SECONDS").constData());
    return seconds > 0 ? seconds : 5;
}

struct LogEntry {
    long ms = 0;
    bool received = false;  // by the simulator: a request
    QByteArray bytes;
};

std::vector<LogEntry> ParseLog(const QStringList& lines) {
    std::vector<LogEntry> entries;
    for (const QString& line : lines) {
        const QStringList parts = line.split(' ');
        if (parts.size() < 3) continue;
        entries.push_back({parts[0].toLong(), parts[1] == "RECV",
                           QByteArray::fromHex(parts.mid(2).join("").toLatin1())});
    }
    return entries;
}

// "R18 01" for a request frame.
QString Describe(const QByteArray& request) {
    return QString::fromLatin1(request.mid(3, 3) + " " + request.mid(1, 2));
}

// The window as far as the engine sees it, with the time of every send tick that sends.
class TimedHost : public RecordingHost {
public:
    explicit TimedHost(const QElapsedTimer& clock) : clock_(clock) {}
    void LightSendLamp() override {
        RecordingHost::LightSendLamp();
        sendTimes.push_back(clock_.elapsed());
    }
    std::vector<qint64> sendTimes;

private:
    const QElapsedTimer& clock_;
};

using test::RunUntil;

void RunFor(int ms) {
    RunUntil([] { return false; }, ms);
}

// Where the run of requests begins in the list; -1 when it is not there.
qsizetype IndexOfRun(const QStringList& list, const QStringList& run) {
    for (qsizetype i = 0; i + run.size() <= list.size(); ++i) {
        if (list.mid(i, run.size()) == run) return i;
    }
    return -1;
}

class EngineE2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        QString error;
        ASSERT_TRUE(sim.Start(folder.path(), kPort, kBank, &error)) << error.toStdString();
        PrepareMonitor(state, grids, commView, kPort, {1, 2, 3});
        clock.start();
    }

    // The simulator's log from a line on: the requests it received, described.
    QStringList RequestsFrom(std::size_t first) const {
        QStringList requests;
        const std::vector<LogEntry> log = ParseLog(sim.LogLines());
        for (std::size_t i = first; i < log.size(); ++i) {
            if (log[i].received) requests.append(Describe(log[i].bytes));
        }
        return requests;
    }

    QTemporaryDir folder;
    MeterSimProcess sim;
    QElapsedTimer clock;
    TimedHost host{clock};
    QtSerialLink link{folder.path()};
    QtTimerFactory timers;
    SleepWaiter waiter;
    SystemClock timeOfDay;
    MonitorSession session{ProgramFolder(folder.path()), {timers, waiter, timeOfDay, link}, host};
    MonitorState& state = session.State();
    MeterGrids& grids = session.Grids();
    Grid& commView = session.CommData();
    PollingEngine& engine = session.Engine();
};

TEST_F(EngineE2eTest, ScansPollsExchangesParametersAndSurvivesTheDeviceVanishing) {
    session.PortOpen();
    ASSERT_TRUE(link.IsOpen());
    ASSERT_TRUE(engine.tmrSend().IsActive());

    // The scan: meter 2 is dropped after three time-outs, then polling begins.
    ASSERT_TRUE(RunUntil([&] { return host.online; }, kWaitMs));
    EXPECT_EQ(state.MeterResponding, std::vector<bool>({true, false, true}));
    EXPECT_TRUE(host.calls.contains("panel4 Meter [2] ==> Communication Error"));
    EXPECT_EQ(host.panel4, "");
    EXPECT_EQ(state.SelectedMeterNo, 3);

    // Untouched polling.
    const std::size_t pollStart = ParseLog(sim.LogLines()).size();
    RunFor(SoakSeconds() * 1000);
    const std::vector<LogEntry> log = ParseLog(sim.LogLines());

    // Meter 2 is asked three times, a time-out apart.
    const QStringList scan = RequestsFrom(0).mid(0, 6);
    EXPECT_EQ(scan, QStringList({"R19 01", "R19 02", "R19 02", "R19 02", "R19 03", "R18 01"}));
    const auto firstSent = [&](const QByteArray& request) {
        for (const LogEntry& entry : log) {
            if (entry.received && entry.bytes.startsWith(request)) return entry.ms;
        }
        return -1L;
    };
    EXPECT_GE(firstSent("\x02"
                        "03R19") -
                  firstSent("\x02"
                            "02R19"),
              3 * PollingEngine::kReplyTimeoutMs);
    const QStringList cycle{"R01 03", "R18 03", "R01 01", "R18 01"};
    const QStringList polled = RequestsFrom(pollStart);
    ASSERT_GT(polled.size(), 20);
    const qsizetype phase = cycle.indexOf(polled.front());
    ASSERT_GE(phase, 0);
    for (qsizetype i = 0; i < polled.size(); ++i) {
        ASSERT_EQ(polled[i], cycle[(phase + i) % cycle.size()]) << "request " << i;
    }
    // One request at a time: every request is answered before the next one goes out.
    for (std::size_t i = pollStart + 1; i < log.size(); ++i) {
        ASSERT_NE(log[i].received, log[i - 1].received) << "line " << i;
    }
    EXPECT_EQ(grids.sprdMonitoring.Text(kMonitorPvCol, 3), "123.4");
    EXPECT_EQ(grids.sprdMonitoring.Text(kMonitorUnitCol, 3), "V");
    EXPECT_EQ(grids.sprdMonitoring.Text(kMonitorUnitCol, 1), "A");
    EXPECT_EQ(grids.sprdStatus.Text(kStatusStsCol, 1), "OK");
    EXPECT_EQ(grids.sprdCommCNT.Text(kCountNgCol, 1), "");

    // A write and its read-back reach the meter's register; polling goes on after them.
    state.ParamEditorOpen = true;
    std::size_t mark = ParseLog(sim.LogLines()).size();
    state.ParamWriteValue = 1500;
    state.PendingCommand = ParamWriteCommand(14);
    ASSERT_TRUE(RunUntil([&] { return host.parameterRefreshes == 1; }, kWaitMs));
    EXPECT_EQ(grids.ParameterStore().Text(kStoreValueCol, 14), "1500");
    RunFor(500);
    QStringList requests = RequestsFrom(mark);
    qsizetype at = IndexOfRun(requests, {"W14 03", "R14 03"});
    ASSERT_GE(at, 0) << requests.join(' ').toStdString();
    EXPECT_TRUE(requests.value(at + 2).startsWith("R18")) << requests.join(' ').toStdString();

    // The sweep reads every register but 9 of the selected meter, the written one included.
    mark = ParseLog(sim.LogLines()).size();
    state.PendingCommand = ParamSweepCommand(1);
    ASSERT_TRUE(RunUntil([&] { return host.parameterRefreshes == 2; }, kWaitMs));
    QStringList sweep;
    for (int reg : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}) {
        sweep.append(QStringLiteral("R%1 03").arg(reg, 2, 10, QChar('0')));
    }
    requests = RequestsFrom(mark);
    EXPECT_GE(IndexOfRun(requests, sweep), 0) << requests.join(' ').toStdString();
    EXPECT_EQ(grids.ParameterStore().Text(kStoreValueCol, 14), "1500");
    EXPECT_EQ(grids.ParameterStore().Text(kStoreValueCol, 19), "0");

    // Faults on the line: refused and bad replies are counted, split replies are assembled.
    for (const char* fault : {"ng", "malformed"}) {
        ASSERT_TRUE(sim.Command(QStringLiteral("fault 1 ") + fault));
        ASSERT_TRUE(
            RunUntil([&] { return !grids.sprdCommCNT.Text(kCountNgCol, 1).isEmpty(); }, kWaitMs))
            << fault;
        ASSERT_TRUE(sim.Command("fault 1 none"));
        grids.ClearCounters();
    }
    ASSERT_TRUE(sim.Command("fault 3 split:10"));
    ASSERT_TRUE(
        RunUntil([&] { return grids.sprdCommCNT.Text(kCountOkCol, 3).toInt() >= 4; }, kWaitMs));
    EXPECT_EQ(grids.sprdCommCNT.Text(kCountNgCol, 3), "");
    EXPECT_EQ(grids.sprdCommCNT.Text(kCountTimeOverCol, 3), "");

    // The device vanishes mid-poll: the stop runs, and nothing is sent any more.
    ASSERT_TRUE(sim.Command("vanish"));
    ASSERT_TRUE(RunUntil([&] { return !link.IsOpen() && !host.online; }, kWaitMs));
    RunFor(1500);
    EXPECT_FALSE(host.panel4.isEmpty());
    EXPECT_EQ(host.portOpen, false);
    EXPECT_EQ(host.panel3, "CLOSE");
    EXPECT_FALSE(engine.tmrSend().IsActive());
    EXPECT_FALSE(engine.tmrRecvErr().IsActive());
    const std::size_t sends = host.sendTimes.size();
    RunFor(1500);
    EXPECT_EQ(host.sendTimes.size(), sends);
}

}  // namespace
}  // namespace zq7::test
