// A day of logging on the manual clock: 100 meters answered at once by a scripted port, logged
// every second for 24 simulated hours across midnight, two of them silent for a while; then every
// data-log file is read back line by line.
#include <gtest/gtest.h>

#include <QByteArrayView>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdlib>
#include <iostream>
#include <map>

#include "common/files/ProgramFolder.h"
#include "common/time/ManualClock.h"
#include "common/time/SerialTime.h"
#include "monitor/core/MonitorSession.h"
#include "monitor/core/MonitorState.h"
#include "monitor/core/UsableMeters.h"
#include "support/ManualClockLink.h"
#include "support/SaveEverySecond.h"
#include "support/monitor/RecordingHost.h"
#include "support/monitor/Replies.h"

namespace zq7 {
namespace {

constexpr int kMeters = 100;
constexpr std::int64_t kDaySeconds = 24 * 3600;
// Noon, so that midnight falls in the middle of the run.
const QDate kStartDay(2026, 12, 13);
constexpr std::int64_t kStartSecond = 12 * 3600;

// Meter m sends m * 11 as a whole number; its input type is m % 4 at range 2.
QByteArray ValueText(int meter) {
    return QByteArray::number(meter * 11);
}
QByteArray UnitText(int meter) {
    static const char* const units[] = {"V", "mA", "V", "A"};
    return units[meter % 4];
}

// A meter that does not answer from `from` to `to`, in seconds after the start.
struct Silence {
    int meter;
    std::int64_t from;
    std::int64_t to;
};
const Silence kSilences[] = {
    {42, 3 * 3600, 3 * 3600 + 600}, {7, 12 * 3600 - 60, 12 * 3600 + 60},  // across midnight
};

// Answers every request at once with its meter's reply, except while the meter is silent.
class AnsweringLink final : public test::ManualClockLink {
public:
    using ManualClockLink::ManualClockLink;

    bool Write(const QByteArray& frame) override {
        if (frame.size() < 7) return true;
        const int meter = frame.mid(1, 2).toInt();
        const int reg = frame.mid(4, 2).toInt();
        const std::int64_t at = clock_.ElapsedMs() / 1000;
        for (const Silence& s : kSilences) {
            if (s.meter == meter && at >= s.from && at < s.to) return true;
        }
        const QByteArray number = frame.mid(1, 2);
        QByteArray field = "+3" + (reg == 19  ? QByteArray::number(meter % 4)
                                   : reg == 1 ? QByteArray("2")
                                              : ValueText(meter))
                                      .rightJustified(6, '0');
        input_ += test::ReadReply(field, "0100", number);
        return true;
    }
    // The receive event, when a reply waits.
    void Receive() {
        if (!input_.isEmpty()) emit DataReceived();
    }
};

// A data-log line without its LF: date, TAB, time, TAB, value, TAB, unit, CR. Read by hand, as
// millions of them are.
struct LogLine {
    QByteArrayView date;
    std::int64_t second = 0;  // after the start
    QByteArrayView value;
    QByteArrayView unit;
};

bool Digits(QByteArrayView text, qsizetype at, qsizetype count, int* number) {
    *number = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        *number = *number * 10 + (text[i] - '0');
    }
    return true;
}

bool ReadLine(QByteArrayView line, LogLine* out) {
    int year, month, day, hour, minute, second;
    if (line.size() < 23 || !line.endsWith('\r') || !Digits(line, 0, 4, &year) || line[4] != '-' ||
        !Digits(line, 5, 2, &month) || line[7] != '-' || !Digits(line, 8, 2, &day) ||
        line[10] != '\t' || !Digits(line, 11, 2, &hour) || line[13] != ':' ||
        !Digits(line, 14, 2, &minute) || line[16] != ':' || !Digits(line, 17, 2, &second) ||
        line[19] != '\t') {
        return false;
    }
    const QByteArrayView rest = line.sliced(20).chopped(1);
    const qsizetype tab = rest.indexOf('\t');
    if (tab < 0 || rest.sliced(tab + 1).contains('\t') || rest.contains('\r')) return false;
    out->date = line.first(10);
    out->second = kStartDay.daysTo(QDate(year, month, day)) * 86400 + hour * 3600 + minute * 60 +
                  second - kStartSecond;
    out->value = rest.first(tab);
    out->unit = rest.sliced(tab + 1);
    return true;
}

TEST(LoggingSoakTest, HundredMetersLogEverySecondForADayAcrossMidnight) {
    QElapsedTimer real;
    real.start();
    // In memory where the system has a memory file system: the logger opens a file per line.
    QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                          ? QStringLiteral("/dev/shm/zq7-soak-XXXXXX")
                          : QDir::tempPath() + QStringLiteral("/zq7-soak-XXXXXX"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("data"));
    ManualClock clock(ToSerialTime({2026, 12, 13, 12, 0, 0}));  // kStartDay, kStartSecond
    AnsweringLink link(clock);
    test::RecordingHost view;
    MonitorSession session(ProgramFolder(dir.path()), {clock, clock, clock, link}, view);
    session.Load();
    MonitorState& state = session.State();
    state.Port.PortRTSControl = "OFF";
    std::vector<std::int32_t> meters;
    for (int m = 0; m < kMeters; ++m)
        meters.push_back(m);
    BuildMeterList(meters, state, session.Grids());
    test::SaveEverySecond(state, dir.filePath("data"));

    const auto run = [&](std::int64_t untilMs) {
        while (clock.ElapsedMs() < untilMs) {
            clock.AdvanceMs(10);
            link.Receive();
        }
    };
    session.PortOpen();
    // The scan asks each meter once; then every meter is online and polled.
    run(30000);
    ASSERT_TRUE(view.online);
    session.StartStopSaving();
    ASSERT_TRUE(state.SaveActive);
    const std::int64_t savedFrom = clock.ElapsedMs() / 1000;
    run(savedFrom * 1000 + kDaySeconds * 1000);
    const std::int64_t savedTo = clock.ElapsedMs() / 1000;
    const qint64 runMs = real.elapsed();

    // Every meter's lines, over both file days, in order.
    const QRegularExpression name(QStringLiteral("^ZQ7_(\\d\\d)_(\\d{8})\\.ZQ7$"));
    std::map<int, std::vector<std::int64_t>> stamps;
    std::int64_t lines = 0;
    const QDir data(dir.filePath("data"));
    const QStringList files = data.entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files.size(), 2 * kMeters);
    for (const QString& file : files) {
        const QRegularExpressionMatch named = name.match(file);
        ASSERT_TRUE(named.hasMatch()) << file.toStdString();
        const int meter = named.captured(1).toInt();
        const QByteArray fileDay = named.captured(2).toLatin1();
        QFile in(data.filePath(file));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray bytes = in.readAll();
        ASSERT_TRUE(bytes.endsWith("\r\n")) << file.toStdString();
        std::vector<std::int64_t>& seen = stamps[meter];
        for (const QByteArray& line : bytes.chopped(1).split('\n')) {
            ++lines;
            LogLine read;
            ASSERT_TRUE(ReadLine(line, &read)) << file.toStdString() << ": " << line.toStdString();
            ASSERT_EQ(read.date.toByteArray().remove(4, 1).remove(6, 1), fileDay)
                << line.toStdString();
            ASSERT_EQ(read.value, ValueText(meter)) << line.toStdString();
            ASSERT_EQ(read.unit, UnitText(meter)) << line.toStdString();
            seen.push_back(read.second);
        }
    }

    // One second apart from the first cycle to the last, except across a silence.
    ASSERT_EQ(stamps.size(), std::size_t(kMeters));
    for (const auto& [meter, seen] : stamps) {
        // The first cycle comes at the next 500 ms tick.
        EXPECT_LE(std::abs(seen.front() - savedFrom), 1) << meter;
        EXPECT_LE(std::abs(seen.back() - savedTo), 1) << meter;
        EXPECT_EQ(seen.front(), stamps.begin()->second.front()) << meter;
        int gaps = 0;
        for (std::size_t i = 1; i < seen.size(); ++i) {
            if (seen[i] - seen[i - 1] == 1) continue;
            ++gaps;
            bool silent = false;
            for (const Silence& s : kSilences) {
                // The last line before the gap may come while the silence is still unnoticed;
                // the first after it comes with the meter's next poll, within a round of all.
                silent = silent || (s.meter == meter && seen[i - 1] >= s.from - 1 &&
                                    seen[i - 1] < s.to && seen[i] > s.to && seen[i] <= s.to + 60);
            }
            EXPECT_TRUE(silent) << "meter " << meter << ": " << seen[i - 1] << " to " << seen[i];
        }
        int silences = 0;
        for (const Silence& s : kSilences)
            silences += s.meter == meter;
        EXPECT_EQ(gaps, silences) << meter;
    }
    std::cout << "[ soak ] " << kMeters << " meters, " << kDaySeconds << " simulated seconds, "
              << lines << " lines: run " << runMs << " ms, check " << real.elapsed() - runMs
              << " ms\n";
}

}  // namespace
}  // namespace zq7
