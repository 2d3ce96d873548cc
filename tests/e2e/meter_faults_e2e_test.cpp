// Wrong values must never reach a meter or the data files, over a real pseudo-terminal against
// the meter simulator: no other meter's range is written into the selected one, no late reply is
// taken as the answer to the next request, a silent selected meter does not stop the polling, a
// lost request is asked again and line noise answers nothing.
#include <QByteArray>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/time/Clock.h"
#include "e2e/EditorOverSimulator.h"
#include "monitor/core/RegisterEdit.h"

namespace zq7::test {
namespace {

constexpr int kPort = 7;

// Meter 1: DC current on range 4, present value 111; meter 5, selected after the scan: DC voltage
// on range 3, present value 555.
const QByteArray kBank = R"({"meters":[
  {"number":1,"inputType":1,"range":4,"decimalCode":"3","value":{"shape":"constant","value":111}},
  {"number":5,"inputType":0,"range":3,"decimalCode":"3","value":{"shape":"constant","value":555},
   "registers":{"14":900,"15":20}}
]})";

using test::RunUntil;

void RunFor(int ms) {
    RunUntil([] { return false; }, ms);
}

// One line of the simulator's frame log: a request it received or a reply it sent.
struct Frame {
    bool request = false;
    QByteArray bytes;
    QString Describe() const {
        return QString::fromLatin1(bytes.mid(3, 3) + " " + bytes.mid(1, 2));
    }
    QByteArray Value() const { return bytes.mid(6, 8); }
};

class MeterFaultsE2eTest : public EditorOverSimulator {
protected:
    MeterFaultsE2eTest() : EditorOverSimulator(kPort, kBank, {1, 5}) {
        editor.ShowMessage = [this](const QString& text) { message = text; };
    }

    void GoOnline() {
        ASSERT_NO_FATAL_FAILURE(EditorOverSimulator::GoOnline());
        ASSERT_EQ(state.SelectedMeterNo, 5);
    }
    std::vector<Frame> Log() const {
        std::vector<Frame> frames;
        for (const QString& line : sim.LogLines()) {
            const QStringList parts = line.split(' ');
            if (parts.size() < 3) continue;
            frames.push_back(
                {parts[1] == "RECV", QByteArray::fromHex(parts.mid(2).join("").toLatin1())});
        }
        return frames;
    }
    // The requests the simulator received from frame `first` of its log on.
    QStringList RequestsFrom(std::size_t first) const {
        QStringList requests;
        const std::vector<Frame> log = Log();
        for (std::size_t i = first; i < log.size(); ++i) {
            if (log[i].request) requests.append(log[i].Describe());
        }
        return requests;
    }
    QString Count(int col, std::int32_t meter) const {
        return grids.sprdCommCNT.Text(col, grids.MeterRow(meter));
    }

    QString message;
};

// A register of meter 5 is written while meter 1, of another input type and range, is polled:
// the editor shows meter 5's own range, and the input-range dialog's OK unchanged writes it back.
TEST_F(MeterFaultsE2eTest, TheSelectedMetersRangeNeverTakesAnotherMetersValue) {
    GoOnline();
    editor.Load();
    ASSERT_TRUE(AwaitRefresh(1));
    EXPECT_EQ(Shown(1), "3");
    EXPECT_EQ(Shown(18), "555");
    EXPECT_EQ(Shown(19), "DV");

    const std::size_t sweepEnd = Log().size();
    ASSERT_TRUE(RunUntil([&] { return RequestsFrom(sweepEnd).contains("R01 01"); }, kWaitMs));
    ASSERT_EQ(editor.Click(kParamValueCol, 15).dialog, RegisterEditor::Numeric);
    QueueRegisterWrite(state, state.ParamRow, 30);
    ASSERT_TRUE(AwaitRefresh(2));
    EXPECT_EQ(Shown(15), "30");
    EXPECT_EQ(Shown(1), "3");
    EXPECT_EQ(Shown(18), "555");
    EXPECT_EQ(Shown(19), "DV");

    ASSERT_EQ(editor.Click(kParamValueCol, 1).dialog, RegisterEditor::InputRange);
    EXPECT_EQ(editor.ShownStoreText(InputTypeRegister), "0");
    QueueRegisterWrite(state, state.ParamRow, state.ParamValue);
    ASSERT_TRUE(AwaitRefresh(3));
    EXPECT_EQ(Shown(1), "3");

    // The simulator's record: every write of meter 5's range carried its own range, and every
    // read of it answered with that range.
    const std::vector<Frame> log = Log();
    int rangeWrites = 0;
    int rangeReads = 0;
    for (std::size_t i = 0; i + 1 < log.size(); ++i) {
        if (!log[i].request || log[i].bytes.mid(1, 2) != "05") continue;
        if (log[i].Describe() == "W01 05") {
            ++rangeWrites;
            EXPECT_EQ(log[i].Value(), "+3000003");
        } else if (log[i].Describe() == "R01 05" && !log[i + 1].request) {
            ++rangeReads;
            EXPECT_EQ(log[i + 1].Value(), "+3000003");
        }
    }
    EXPECT_EQ(rangeWrites, 1);
    EXPECT_GE(rangeReads, 2);
}

// Meter 5 answers every request 3300 ms late, after its third time-out: no data-log line of meter 1
// ever carries meter 5's value, and meter 1's replies are never counted as bad.
TEST_F(MeterFaultsE2eTest, ALateReplyNeverReachesAnotherMetersDataLog) {
    GoOnline();
    ASSERT_TRUE(sim.Command("fault 5 late:3300"));
    const std::size_t faultFrom = Log().size();
    const QDir data = LogEverySecondFor(9000);

    int lateReplies = 0;
    const std::vector<Frame> log = Log();
    for (std::size_t i = faultFrom; i < log.size(); ++i)
        lateReplies += !log[i].request && log[i].bytes.mid(1, 2) == "05";
    EXPECT_GE(lateReplies, 2);
    EXPECT_EQ(Count(kCountNgCol, 1), "");

    QFile meter1(data.filePath("late_01.ZQ7"));
    ASSERT_TRUE(meter1.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = meter1.readAll().split('\n');
    int logged = 0;
    for (const QByteArray& line : lines) {
        if (line.isEmpty()) continue;
        ++logged;
        EXPECT_EQ(line.split('\t').value(2), "111") << line.toStdString();
    }
    EXPECT_GE(logged, 4);
    QFile meter5(data.filePath("late_05.ZQ7"));
    if (meter5.open(QIODevice::ReadOnly)) {
        EXPECT_FALSE(meter5.readAll().contains("\t111\t"));
    }
}

// Meter 5 falls silent, or refuses, with the editor open: a write and a sweep are each given up
// after three failures with a message, meter 1 is polled on; closing the editor ends its sweep.
TEST_F(MeterFaultsE2eTest, ASilentSelectedMeterDoesNotStopPolling) {
    GoOnline();
    editor.Load();
    ASSERT_TRUE(AwaitRefresh(1));

    struct Case {
        const char* fault;
        bool write;
        const char* message;
    };
    for (const Case& c : {Case{"ng", true, "Meter 5 refuses the request."},
                          Case{"silent", true, "Meter 5 does not answer."},
                          Case{"silent", false, "Meter 5 does not answer."}}) {
        SCOPED_TRACE(std::string(c.fault) + (c.write ? " write" : " sweep"));
        ASSERT_TRUE(sim.Command(QStringLiteral("fault 5 ") + c.fault));
        message.clear();
        if (c.write) {
            QueueRegisterWrite(state, 14, 1000);
        } else {
            editor.Unload();
            editor.Load();
        }
        ASSERT_TRUE(RunUntil([&] { return !message.isEmpty(); }, kWaitMs));
        EXPECT_EQ(message, c.message);
        const int answered = Count(kCountOkCol, 1).toInt();
        EXPECT_TRUE(
            RunUntil([&] { return Count(kCountOkCol, 1).toInt() >= answered + 2; }, kWaitMs));
    }

    // Back from silence, meter 5 is asked again once its owed reply is given up.
    ASSERT_TRUE(sim.Command("fault 5 none"));
    const int meter5Answered = Count(kCountOkCol, 5).toInt();
    ASSERT_TRUE(RunUntil([&] { return Count(kCountOkCol, 5).toInt() > meter5Answered; }, kWaitMs));

    // The sweep closed after register 3: nothing past the request in flight is asked for.
    editor.Unload();
    const std::size_t from = Log().size();
    editor.Load();
    ASSERT_TRUE(RunUntil([&] { return RequestsFrom(from).contains("R03 05"); }, kWaitMs));
    editor.Unload();
    RunFor(1500);
    const QStringList requests = RequestsFrom(from);
    for (int reg = 5; reg <= 17; ++reg) {
        EXPECT_FALSE(requests.contains(QStringLiteral("R%1 05").arg(reg, 2, 10, QChar('0'))))
            << requests.join(' ').toStdString();
    }
    EXPECT_TRUE(requests.contains("R18 01"));
}

// A request meter 5 never hears, while polling and as a write, is sent again unchanged after one
// time-out and answered: one lost frame costs the meter nothing but that time-out.
TEST_F(MeterFaultsE2eTest, ALostRequestIsAskedAgainAndAnswered) {
    GoOnline();
    const auto requestsToMeter5 = [&](std::size_t from) {
        return RequestsFrom(from).filter(QStringLiteral(" 05"));
    };
    std::size_t from = Log().size();
    ASSERT_TRUE(sim.Command("fault 5 silent 1"));
    ASSERT_TRUE(RunUntil([&] { return requestsToMeter5(from).size() >= 3; }, kWaitMs));
    QStringList asked = requestsToMeter5(from);
    EXPECT_EQ(asked[1], asked[0]);
    // At least the lost request's time-out; a loaded machine may add one to a slow answer.
    EXPECT_GE(Count(kCountTimeOverCol, 5).toInt(), 1);
    ASSERT_TRUE(RunUntil([&] { return grids.PresentValueCurrent(grids.MeterRow(5)); }, kWaitMs));
    EXPECT_EQ(grids.sprdMonitoring.Text(kMonitorPvCol, grids.MeterRow(5)), "555");

    editor.Load();
    ASSERT_TRUE(AwaitRefresh(1));
    from = Log().size();
    ASSERT_TRUE(sim.Command("fault 5 silent 1"));
    QueueRegisterWrite(state, 14, 950);
    ASSERT_TRUE(AwaitRefresh(2));
    EXPECT_EQ(message, "");
    EXPECT_EQ(Shown(14), "950");
    asked = requestsToMeter5(from);
    // The write goes out again unchanged until it is answered, then its read-back.
    const qsizetype readBack = asked.indexOf("R14 05");
    ASSERT_GE(readBack, 2);
    for (qsizetype i = 0; i < readBack; ++i)
        EXPECT_EQ(asked[i], "W14 05") << i;
}

// Bytes without STX on the line, "NG" among them, are no reply of any meter: nothing is refused,
// and every value stays its own.
TEST_F(MeterFaultsE2eTest, LineNoiseAnswersNothing) {
    GoOnline();
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(sim.Command(i % 2 == 0 ? "raw 4e47" : "raw 3035524e4703"));
        RunFor(130);
        for (const auto& [meter, pv] : {std::pair{1, "111"}, std::pair{5, "555"}}) {
            const QString shown = grids.sprdMonitoring.Text(kMonitorPvCol, grids.MeterRow(meter));
            EXPECT_TRUE(shown.isEmpty() || shown == pv) << shown.toStdString();
        }
    }
    EXPECT_EQ(Count(kCountNgCol, 1), "");
    EXPECT_EQ(Count(kCountNgCol, 5), "");
    ASSERT_TRUE(RunUntil([&] { return Count(kCountOkCol, 5).toInt() > 4; }, kWaitMs));
}

}  // namespace
}  // namespace zq7::test
