#include "monitor/core/DataLogger.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <vector>

#include "common/time/ManualClock.h"
#include "monitor/core/AppendLogLine.h"
#include "monitor/core/MeterGrids.h"
#include "monitor/core/MonitorState.h"
#include "support/TestFiles.h"
#include "support/monitor/ReadValues.h"
#include "support/monitor/SettableClock.h"

namespace zq7 {
namespace {

SerialTime At(int y, int mo, int d, int h, int mi, int s) {
    return ToSerialTime({y, mo, d, h, mi, s});
}

// A disk with room for this many more bytes: the write call below it writes what fits, then
// fails for want of space, as the system's does on a full disk.
std::int64_t spaceLeft = std::numeric_limits<std::int64_t>::max();

std::int64_t WriteUntilFull(int fd, const char* data, std::int64_t size) {
    if (spaceLeft == 0) {
        errno = ENOSPC;
        return -1;
    }
    const std::int64_t written = SystemWrite(fd, data, std::min(size, spaceLeft));
    if (written > 0) spaceLeft -= written;
    return written;
}

// The logger on a manual clock, with three meters and their files in a temporary folder.
class DataLoggerTest : public ::testing::Test {
protected:
    DataLoggerTest() {
        spaceLeft = std::numeric_limits<std::int64_t>::max();
        state.SaveEnable = "Yes";
        state.SaveInterval = 5;
        state.SaveUnit = "sec";
        state.SaveFolder = dir.path();
        state.SaveFileName = "ZQ7";
        state.SaveByDate = false;
        state.SaveActive = true;
        UseMeters({1, 2, 3});
    }

    void UseMeters(const std::vector<std::int32_t>& meters) {
        state.SetUsedMeters(meters);
        grids.RemoveMeterRows();
        for (const std::int32_t m : meters)
            grids.AddMeterRow(m);
    }

    // The row's status, its present value as read from the meter (none when empty) and its unit.
    void Show(int row, const QString& sts, const QString& pv = "1", const QString& unit = "V") {
        grids.sprdStatus.SetText(kStatusStsCol, row, sts);
        if (!pv.isEmpty()) {
            test::ReadPresentValue(grids, state.MeterNumbers[static_cast<std::size_t>(row - 1)],
                                   pv);
        }
        grids.sprdMonitoring.SetText(kMonitorUnitCol, row, unit);
    }

    // One logging step at the current time, then the clock moves on to the next tick.
    LogStepResult Tick(bool portOpen = true) {
        const LogStepResult result = logger.LoggingStep(portOpen);
        clock.AdvanceMs(500);
        return result;
    }

    // The ticks, counted from 0, at which a cycle ran.
    std::vector<int> CycleTicks(int ticks, bool portOpen = true) {
        std::vector<int> cycles;
        for (int k = 0; k < ticks; ++k) {
            if (Tick(portOpen).step == LogStep::Cycle) cycles.push_back(k);
        }
        return cycles;
    }

    QString File(const QString& name) const { return dir.path() + QDir::separator() + name; }
    QByteArray Bytes(const QString& name) const { return test::ReadBytes(File(name)); }
    int Lines(const QString& name) const { return int(Bytes(name).count("\r\n")); }

    QTemporaryDir dir;
    ManualClock clock{At(2024, 3, 5, 14, 7, 30)};
    SettableClock wallClock{clock};
    MonitorState state;
    MeterGrids grids{state};
    DataLogger logger{state, grids, wallClock, WriteUntilFull};
};

TEST_F(DataLoggerTest, FirstCycleAtTheNextTickThenEveryIntervalInExactlyTheLineFormat) {
    state.SaveInterval = 1;
    state.SaveUnit = "min";
    UseMeters({0, 7, 99});
    Show(1, "OK", "-1.50", "mA");
    Show(2, "OK", "12.340", "V");
    Show(3, "OK", "", "");  // answered the scan, no value read yet: nothing to log

    EXPECT_EQ(CycleTicks(361), (std::vector<int>{0, 120, 240, 360}));
    const QByteArray meter7 = Bytes("ZQ7_07.ZQ7");
    EXPECT_EQ(meter7.left(29), QByteArray("2024-03-05\t14:07:30\t12.34\tV\r\n"));
    EXPECT_EQ(meter7, QByteArray("2024-03-05\t14:07:30\t12.34\tV\r\n"
                                 "2024-03-05\t14:08:30\t12.34\tV\r\n"
                                 "2024-03-05\t14:09:30\t12.34\tV\r\n"
                                 "2024-03-05\t14:10:30\t12.34\tV\r\n"));
    EXPECT_TRUE(Bytes("ZQ7_00.ZQ7").startsWith("2024-03-05\t14:07:30\t-1.5\tmA\r\n2024"));
    EXPECT_EQ(Lines("ZQ7_00.ZQ7"), 4);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"ZQ7_00.ZQ7", "ZQ7_07.ZQ7"}));
}

// A value stays current, logged at every interval, until its read is given up or the port is opened
// again; from then on the meter gets no line until its value is read again.
TEST_F(DataLoggerTest, AValueWhoseLatestReadFailedIsNotLoggedAsNew) {
    state.SaveInterval = 1;
    Show(1, "OK", "2.5");
    Show(2, "OK", "7");
    EXPECT_EQ(Tick().written, 2);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(Tick().written, k % 2 == 1 ? 2 : 0);

    grids.PresentValueGivenUp(1);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(Tick().written, k % 2 == 0 ? 1 : 0);
    test::ReadPresentValue(grids, 1, "2.6");
    for (int k = 0; k < 2; ++k)
        Tick();
    EXPECT_EQ(Bytes("ZQ7_01.ZQ7").count("\t2.5\t"), 2);
    EXPECT_TRUE(Bytes("ZQ7_01.ZQ7").contains("\t2.6\tV\r\n"));

    grids.ClearStatusMarks();  // Port Open
    Show(1, "OK", "");
    Show(2, "OK", "");
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(Tick().written, 0);
}

TEST_F(DataLoggerTest, OnlyMetersWhoseStatusIsExactlyOkGetALine) {
    Show(1, "OK");
    Show(2, "OK");
    Show(3, "");  // not answered since Port Open
    EXPECT_EQ(Tick().written, 2);
    for (int k = 0; k < 9; ++k)
        Tick();
    Show(2, "NG");
    Show(3, "ok");
    const LogStepResult cycle = Tick();
    EXPECT_EQ(cycle.step, LogStep::Cycle);
    EXPECT_EQ(cycle.written, 1);
    EXPECT_EQ(Lines("ZQ7_01.ZQ7"), 2);
    EXPECT_EQ(Lines("ZQ7_02.ZQ7"), 1);
    EXPECT_FALSE(QFile::exists(File("ZQ7_03.ZQ7")));
}

TEST_F(DataLoggerTest, ACycleDueWhileThePortIsClosedIsLostNotPostponed) {
    Show(1, "OK");
    EXPECT_EQ(Tick(false).step, LogStep::Lost);
    EXPECT_GT(logger.LastLogTime, 0);
    EXPECT_EQ(Tick(true).step, LogStep::NotDue);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    // Port Open starts the schedule again: the next tick is due at once.
    logger.LastLogTime = 0;
    EXPECT_EQ(Tick(true).step, LogStep::Cycle);
    EXPECT_EQ(Lines("ZQ7_01.ZQ7"), 1);
}

TEST_F(DataLoggerTest, SaveStartAfterTenMinutesCatchesUpOneCycleATick) {
    state.SaveInterval = 1;
    state.SaveUnit = "min";
    Show(1, "OK");
    EXPECT_EQ(CycleTicks(1), std::vector<int>{0});
    state.SaveActive = false;
    const SerialTime lastDue = logger.LastLogTime;
    for (int k = 0; k < 1200; ++k)
        EXPECT_EQ(Tick().step, LogStep::Off);
    EXPECT_EQ(logger.LastLogTime, lastDue);
    state.SaveActive = true;
    EXPECT_EQ(CycleTicks(130), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 119}));
    EXPECT_EQ(Lines("ZQ7_01.ZQ7"), 12);
}

TEST_F(DataLoggerTest, SettingsDecideWhetherAndHowOftenATickLogs) {
    struct Case {
        const char* enable;
        std::int32_t interval;
        const char* unit;
        std::vector<int> cycles;
    };
    const Case cases[] = {
        {"Yes", 0, "sec", {0, 1, 2, 3, 4, 5}},
        {"Yes", -3, "min", {0, 1, 2, 3, 4, 5}},
        {"Yes", 2, "hours", {0, 4}},  // any unit but "min" counts seconds
        {"Yes", std::numeric_limits<std::int32_t>::max(), "min", {}},
        {"yes", 1, "sec", {}},
        {"No", 1, "sec", {}},
    };
    Show(1, "OK");
    for (const Case& c : cases) {
        state.SaveEnable = c.enable;
        state.SaveInterval = c.interval;
        state.SaveUnit = c.unit;
        logger.LastLogTime = 0;
        EXPECT_EQ(CycleTicks(6), c.cycles) << c.enable << " " << c.interval << " " << c.unit;
    }
}

TEST_F(DataLoggerTest, TheDayChangesAtTheSetTimeWhileLinesKeepTheirRealDate) {
    clock.AdvanceMs(std::llround((At(2024, 3, 6, 6, 29, 59) - clock.Now()) * 864e5));
    state.SaveByDate = true;
    state.DayChangeHour = 6;
    state.DayChangeMinute = 30;
    state.SaveInterval = 1;
    Show(1, "OK", "2.5", "V");
    EXPECT_EQ(CycleTicks(3), (std::vector<int>{0, 2}));
    EXPECT_EQ(Bytes("ZQ7_01_20240305.ZQ7"), QByteArray("2024-03-06\t06:29:59\t2.5\tV\r\n"));
    EXPECT_EQ(Bytes("ZQ7_01_20240306.ZQ7"), QByteArray("2024-03-06\t06:30:00\t2.5\tV\r\n"));
}

TEST_F(DataLoggerTest, AFileThatCannotBeWrittenIsSkippedWhileTheOthersAreWritten) {
    for (int row = 1; row <= 3; ++row)
        Show(row, "OK");
    test::WriteBytes(File("ZQ7_01.ZQ7"), "kept\r\n");
    ASSERT_TRUE(QDir(dir.path()).mkdir("ZQ7_02.ZQ7"));  // a folder where the file should be
    const LogStepResult cycle = Tick();
    EXPECT_EQ(cycle.written, 2);
    EXPECT_EQ(cycle.failed, 1);
    EXPECT_TRUE(Bytes("ZQ7_01.ZQ7").startsWith("kept\r\n2024-03-05\t14:07:30\t1\tV\r\n"));
    EXPECT_EQ(Lines("ZQ7_03.ZQ7"), 1);

    // A missing folder is never created: the cycle writes nothing and says so.
    state.SaveFolder = File("gone");
    logger.LastLogTime = 0;
    EXPECT_EQ(Tick().failed, 3);
    EXPECT_FALSE(QFile::exists(File("gone")));
}

TEST_F(DataLoggerTest, AClockSetBackKeepsLoggingFromThePresentTime) {
    state.SaveInterval = 1;
    state.SaveUnit = "min";
    Show(1, "OK");
    EXPECT_EQ(CycleTicks(121), (std::vector<int>{0, 120}));
    // The end of daylight saving time, then a correction by one second right after a cycle.
    wallClock.Correct(-3600000);
    EXPECT_EQ(CycleTicks(241), (std::vector<int>{120, 240}));
    wallClock.Correct(-1000);
    EXPECT_EQ(CycleTicks(121), std::vector<int>{120});
    EXPECT_EQ(Lines("ZQ7_01.ZQ7"), 5);
}

TEST(AppendLogLine, ALineCutShortByAFullDiskIsTakenOutAgain) {
    QTemporaryDir dir;
    const QString path = dir.filePath("ZQ7_01.ZQ7");
    test::WriteBytes(path, "2024-03-05\t14:07:30\t1\tV\r\n");
    const QByteArray line = "2024-03-05\t14:07:35\t2.5\tV\r\n";
    for (const std::int64_t room : {0, 1, 20, 26}) {
        SCOPED_TRACE(room);
        spaceLeft = room;
        const WriteResult torn = AppendLogLine(path, line, WriteUntilFull);
        EXPECT_FALSE(torn.ok);
        EXPECT_EQ(torn.error, "No space left on device");
        EXPECT_EQ(test::ReadBytes(path), "2024-03-05\t14:07:30\t1\tV\r\n");
    }
    spaceLeft = line.size();
    EXPECT_TRUE(AppendLogLine(path, line, WriteUntilFull).ok);
    EXPECT_EQ(test::ReadBytes(path), "2024-03-05\t14:07:30\t1\tV\r\n" + line);
}

TEST_F(DataLoggerTest, AFullDiskIsReportedByFileUntilLinesAreWrittenAgain) {
    for (int row = 1; row <= 3; ++row)
        Show(row, "OK", "12.340", "V");
    EXPECT_EQ(Tick().written, 3);
    EXPECT_TRUE(logger.WriteFailure().isEmpty());
    for (int k = 0; k < 9; ++k)
        Tick();

    // Room for meter 1's line and half of meter 2's.
    spaceLeft = 29 + 14;
    const LogStepResult full = Tick();
    EXPECT_EQ(full.written, 1);
    EXPECT_EQ(full.failed, 2);
    EXPECT_EQ(logger.WriteFailure(),
              QDir::toNativeSeparators(File("ZQ7_02.ZQ7")) + ": No space left on device");
    EXPECT_EQ(Bytes("ZQ7_02.ZQ7"), "2024-03-05\t14:07:30\t12.34\tV\r\n");
    EXPECT_EQ(Bytes("ZQ7_03.ZQ7"), "2024-03-05\t14:07:30\t12.34\tV\r\n");

    // Cycles with nothing to write keep the report; the first cycle written whole clears it.
    for (int row = 1; row <= 3; ++row)
        Show(row, "NG");
    for (int k = 0; k < 19; ++k)
        Tick();
    EXPECT_FALSE(logger.WriteFailure().isEmpty());
    spaceLeft = std::numeric_limits<std::int64_t>::max();
    Show(2, "OK", "12.340", "V");
    EXPECT_EQ(Tick().written, 1);
    EXPECT_TRUE(logger.WriteFailure().isEmpty());
    EXPECT_EQ(Bytes("ZQ7_02.ZQ7"),
              "2024-03-05\t14:07:30\t12.34\tV\r\n"
              "2024-03-05\t14:07:45\t12.34\tV\r\n");
}

}  // namespace
}  // namespace zq7
