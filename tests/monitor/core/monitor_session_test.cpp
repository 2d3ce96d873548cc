// The session from start-up through Port Open, polling, Port Close and a lost device, with the
// 500 ms tick that charts and logs, on the scripted link and the manual clock.
#include "support/monitor/EngineFixture.h"

#include <QDir>

#include "common/text/NumberText.h"
#include "monitor/core/SaveSettings.h"
#include "monitor/core/UsableMeters.h"
#include "support/TestFiles.h"

namespace zq7::test {
namespace {

class MonitorSessionTest : public EngineFixture {
protected:
    // Logging every second into the program folder, as the start-up reads it.
    void SetUp() override {
        const ProgramFolder program(folder.path());
        ASSERT_TRUE(program.EnsureCfgFolder());
        ASSERT_TRUE(
            SaveDSaveSettings(program, {"Yes", "1", "sec", folder.path(), "LOG", "0", "0", "0"})
                .ok);
        session.Load();
        BuildMeterList({1, 2}, state, grids);
        state.Port.PortRTSControl = "OFF";
    }

    // Port Open and the scan of both meters: the window goes online.
    void OpenToOnline() {
        session.PortOpen();
        ASSERT_EQ(Converse(2), QStringList({"R19 01", "R19 02"}));
        ASSERT_TRUE(host.online);
    }

    // Polls for about ms, every meter answering with valueField.
    void PollFor(int ms, const QByteArray& valueField = "+3001250") {
        const std::int64_t end = clock.ElapsedMs() + ms;
        while (clock.ElapsedMs() < end && AwaitRequest(ms)) {
            AnswerLastRequest(valueField);
        }
    }

    int LinesOf(int meter) const {
        const QString file =
            QDir(folder.path())
                .filePath(QStringLiteral("LOG_%1.ZQ7").arg(meter, 2, 10, QChar('0')));
        return static_cast<int>(ReadBytes(file).count("\r\n"));
    }
};

TEST_F(MonitorSessionTest, StartsOfflineWithOnlyTheTickRunning) {
    EXPECT_FALSE(session.IsPortOpen());
    EXPECT_FALSE(host.online);
    EXPECT_TRUE(host.calls.contains("offline"));
    EXPECT_TRUE(host.usableMeterCommand);
    EXPECT_EQ(host.saving, false);
    EXPECT_TRUE(session.tmrDispGraph().IsActive());
    EXPECT_FALSE(session.tmrRefresh().IsActive());
    EXPECT_FALSE(engine.tmrSend().IsActive());
    EXPECT_EQ(host.portOpen, std::nullopt);  // the window shows it closed from the start
}

TEST_F(MonitorSessionTest, PortOpenScansAndGoesOnline) {
    session.Graph().LastGraphTime = 45000.5;
    session.Logger().LastLogTime = 45000.5;
    const int inits = host.graphInits;
    session.PortOpenOrClose();
    EXPECT_TRUE(session.IsPortOpen());
    EXPECT_TRUE(link.IsOpen());
    EXPECT_EQ(host.portOpen, true);
    EXPECT_EQ(host.panel3, "OPEN");
    EXPECT_EQ(host.panel4, "Connection checking ...");
    EXPECT_FALSE(host.usableMeterCommand);
    EXPECT_EQ(host.graphStarted, false);
    EXPECT_EQ(host.graphInits, inits + 1);
    EXPECT_EQ(session.Graph().LastGraphTime, 0);
    EXPECT_EQ(session.Logger().LastLogTime, 0);
    EXPECT_FALSE(host.online);

    ASSERT_EQ(Converse(2), QStringList({"R19 01", "R19 02"}));
    EXPECT_TRUE(host.online);
    EXPECT_EQ(host.panel4, "");
    EXPECT_EQ(host.graphInits, inits + 2);
    EXPECT_TRUE(session.tmrRefresh().IsActive());
    EXPECT_FALSE(host.usableMeterCommand);

    // The single view follows the selected meter, the last one that answered the scan.
    PollFor(500);
    EXPECT_EQ(session.MeterNoCaption(), "2");
    EXPECT_EQ(host.meterNoCaption, "2");
    EXPECT_EQ(host.selected.pv, grids.sprdMonitoring.Text(kMonitorPvCol, 2));
    EXPECT_FALSE(host.selected.pv.isEmpty());
}

TEST_F(MonitorSessionTest, PortOpenThatCannotStartChangesNoCaption) {
    struct Case {
        std::vector<std::int32_t> meters;
        const char* portName;
        const char* message;
    };
    for (const Case& c :
         {Case{{}, "COM1", "No usable meter."}, Case{{1}, "COM", "Invalid port number"}}) {
        state.SetUsedMeters(c.meters);
        state.Port.PortName = c.portName;
        host.messages.clear();
        session.PortOpenOrClose();
        EXPECT_EQ(host.messages, QStringList{c.message});
        EXPECT_FALSE(session.IsPortOpen());
        EXPECT_FALSE(link.IsOpen());
        EXPECT_EQ(host.portOpen, std::nullopt);
        EXPECT_FALSE(host.calls.contains("panel4 Connection checking ..."));
        EXPECT_FALSE(engine.tmrSend().IsActive());
    }
}

TEST_F(MonitorSessionTest, PortCloseWhilePollingStopsAtTheNextTick) {
    OpenToOnline();
    session.StartStopSaving();
    EXPECT_EQ(host.saving, true);
    PollFor(300);
    session.PortOpenOrClose();
    EXPECT_TRUE(state.PortCloseRequest);
    EXPECT_TRUE(session.IsPortOpen());  // the engine closes the port at its next step
    clock.AdvanceMs(2000);
    EXPECT_FALSE(session.IsPortOpen());
    EXPECT_FALSE(link.IsOpen());
    EXPECT_EQ(host.portOpen, false);
    EXPECT_EQ(host.panel3, "CLOSE");
    EXPECT_FALSE(host.online);
    EXPECT_FALSE(state.SaveActive);
    EXPECT_EQ(host.saving, false);
    EXPECT_TRUE(host.usableMeterCommand);
    EXPECT_FALSE(session.tmrRefresh().IsActive());
    EXPECT_FALSE(engine.tmrSend().IsActive());

    // The command now reads Port Open again.
    session.PortOpenOrClose();
    EXPECT_TRUE(session.IsPortOpen());
    EXPECT_TRUE(engine.tmrSend().IsActive());
}

TEST_F(MonitorSessionTest, PortCloseBeforeAnyMeterAnsweredClosesAtOnce) {
    session.PortOpen();
    ASSERT_TRUE(AwaitRequest());
    session.PortOpenOrClose();
    EXPECT_FALSE(session.IsPortOpen());
    EXPECT_FALSE(link.IsOpen());
    EXPECT_EQ(link.InputClears(), 1);
    EXPECT_EQ(host.portOpen, false);
    EXPECT_EQ(host.panel3, "CLOSE");
    EXPECT_TRUE(host.usableMeterCommand);
    EXPECT_FALSE(engine.tmrSend().IsActive());
}

TEST_F(MonitorSessionTest, LostDeviceEndsInTheStopAndThePortCanBeOpenedAgain) {
    OpenToOnline();
    session.StartStopSaving();
    PollFor(1200);
    const int lines = LinesOf(1);
    ASSERT_GT(lines, 0);
    link.VanishOnWrite();
    clock.AdvanceMs(3000);
    EXPECT_FALSE(session.IsPortOpen());
    EXPECT_EQ(host.portOpen, false);
    EXPECT_EQ(host.panel3, "CLOSE");
    EXPECT_EQ(host.panel4, ScriptedLink::kLossDescription);
    EXPECT_FALSE(host.online);
    EXPECT_EQ(host.saving, false);
    EXPECT_EQ(LinesOf(1), lines);
    // The loss stays in sight, and no meter reads as answering any more.
    EXPECT_EQ(host.deviceLost, QString(ScriptedLink::kLossDescription));
    for (int row : {1, 2}) {
        EXPECT_EQ(Sts(row), "") << row;
        EXPECT_NE(StsBack(row), kStatusOkBack) << row;
    }
    clock.AdvanceMs(5000);
    EXPECT_EQ(host.deviceLost, QString(ScriptedLink::kLossDescription));

    session.PortOpenOrClose();
    EXPECT_TRUE(session.IsPortOpen());
    EXPECT_EQ(host.panel4, "Connection checking ...");
    EXPECT_EQ(host.deviceLost, std::nullopt);
}

TEST_F(MonitorSessionTest, TickChartsTheDisplayedValueAndLogsWhileThePortIsOpen) {
    OpenToOnline();
    session.StartStopGraph();
    EXPECT_EQ(host.graphStarted, true);
    EXPECT_TRUE(session.Graph().GraphRunning);
    session.StartStopSaving();
    PollFor(3000);
    // Both meters logged once a second; the graph sampled the large display's value.
    EXPECT_GE(LinesOf(1), 3);
    EXPECT_GE(LinesOf(2), 3);
    ASSERT_GE(host.graphValues.size(), 3u);
    EXPECT_EQ(host.graphValues.back(), NumberPrefix(host.selected.pv));
    EXPECT_EQ(host.graphValues.size(), static_cast<std::size_t>(host.graphTimes.size()));

    // A meter selected: the graph starts afresh and the selected meter's sweep is queued.
    const int inits = host.graphInits;
    session.SelectMeter(1);
    EXPECT_EQ(host.meterNoCaption, "1");
    EXPECT_EQ(state.SelectedMeterNo, 1);
    EXPECT_EQ(state.PendingCommand, ParamSweepCommand(InputTypeRegister));
    EXPECT_EQ(session.Graph().GraphPointCount, 0);
    EXPECT_EQ(host.graphInits, inits + 1);

    session.StartStopGraph();
    EXPECT_EQ(host.graphStarted, false);
    EXPECT_FALSE(session.Graph().GraphRunning);

    // Logging switched on again after the stop: due cycles pass while the port is closed, and
    // none of them writes.
    session.PortClose();
    clock.AdvanceMs(1000);
    ASSERT_FALSE(session.IsPortOpen());
    const int lines = LinesOf(1);
    const SerialTime due = session.Logger().LastLogTime;
    session.StartStopSaving();
    ASSERT_TRUE(state.SaveActive);
    clock.AdvanceMs(3000);
    EXPECT_EQ(LinesOf(1), lines);
    EXPECT_GT(session.Logger().LastLogTime, due);
}

TEST_F(MonitorSessionTest, FailingDataFilesShowInTheStatusBarUntilLinesAreWrittenAgain) {
    OpenToOnline();
    const QString away = folder.path() + "-away";
    ASSERT_TRUE(QDir().rename(folder.path(), away));
    session.StartStopSaving();
    PollFor(1500);
    QDir().rename(away, folder.path());
    // Both meters' files failed; the first one is named.
    EXPECT_EQ(host.logFailure.files, 2);
    EXPECT_TRUE(host.logFailure.first.contains("LOG_01.ZQ7"))
        << host.logFailure.first.toStdString();
    PollFor(1500);
    EXPECT_EQ(host.logFailure, LogFailure{});
    EXPECT_GE(LinesOf(1), 1);
}

}  // namespace
}  // namespace zq7::test
