// Meters on a faulty line, on a manual clock: meter 5 answers late, loses single requests or shares
// the line with noise; meter 1 answers at once. A reply carries no register, so whatever the fault,
// no value of one register may be taken for another's, a lost request is asked again after one
// time-out, and a late meter costs the line no more than a silent one.
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>
#include <ostream>
#include <set>
#include <string>

#include "monitor/core/RegisterTable.h"
#include "support/monitor/EngineFixture.h"

namespace zq7::test {
namespace {

constexpr int kRunMs = 60000;
// A silent meter's turn: three time-outs, each followed by a send tick.
constexpr int kSilentTurnMs = 3 * (PollingEngine::kReplyTimeoutMs + PollingEngine::kSendIntervalMs);

// Meter m holds m * 1000 + r in register r, so that every value tells whose it is.
std::int32_t OwnValue(int meter, int reg) {
    return meter * 1000 + reg;
}

QByteArray Field(std::int32_t value) {
    return (value < 0 ? "-3" : "+3") + QByteArray::number(std::abs(value)).rightJustified(6, '0');
}

// The line's fault: meter 5 answers lateMs after each request, never hears the first request
// described by lose ("R01 05"), of a write and its read-back only when loseInWrite, and "NG" or
// other bytes without STX arrive now and then when noise is on.
struct LineCase {
    const char* name;
    int lateMs = 5;
    const char* lose = "";
    bool noise = false;
    bool loseInWrite = false;
};

void PrintTo(const LineCase& lineCase, std::ostream* os) {
    *os << lineCase.name;
}

class LineFaultTest : public EngineFixture {
protected:
    // Runs the line for ms, answering every request as the case says.
    void RunLine(const LineCase& lineCase, int ms, int lateFromMs = 0) {
        for (int i = 0; i < ms; ++i) {
            clock.AdvanceMs(1);
            for (; scheduled_ < SentCount(); ++scheduled_)
                Schedule(lineCase, link.Requests()[scheduled_], lateFromMs);
            while (!due_.empty() && due_.begin()->first <= clock.ElapsedMs()) {
                const QByteArray reply = due_.begin()->second;
                due_.erase(due_.begin());
                Deliver(reply);
                CheckEveryValueIsItsRegisters();
            }
            if (lineCase.noise && clock.ElapsedMs() % 700 == 350) {
                Deliver(clock.ElapsedMs() % 1400 == 350 ? QByteArray("NG") : QByteArray("5\x03NG"));
                CheckEveryValueIsItsRegisters();
            }
        }
    }

    void Schedule(const LineCase& lineCase, const ScriptedLink::Sent& request, int lateFromMs) {
        const QByteArray meter = request.bytes.mid(1, 2);
        const int number = meter.toInt();
        const int reg = request.bytes.mid(4, 2).toInt();
        if (number == 5 && !lost_ && request.atMs >= loseFromMs_ &&
            Describe(request.bytes) == lineCase.lose) {
            lost_ = true;
            lostAt_ = request.atMs;
            return;
        }
        QByteArray reply;
        if (request.bytes[3] == 'W') {
            const int sign = request.bytes[6] == '-' ? -1 : 1;
            registers_[{number, reg}] = sign * request.bytes.mid(8, 6).toInt();
            reply = WriteReply(meter);
        } else {
            const auto stored = registers_.find({number, reg});
            reply = ReadReply(
                Field(stored != registers_.end() ? stored->second : OwnValue(number, reg)), "0100",
                meter);
        }
        const bool late = number == 5 && request.atMs >= lateFromMs;
        due_.emplace(request.atMs + (late ? lineCase.lateMs : 5), reply);
    }

    // What the meter holds in reg now.
    QString Held(int meter, int reg) const {
        const auto stored = registers_.find({meter, reg});
        return QString::number(stored != registers_.end() ? stored->second : OwnValue(meter, reg));
    }

    void CheckEveryValueIsItsRegisters() {
        for (int meter : {1, 5}) {
            const QString pv = grids.sprdMonitoring.Text(kMonitorPvCol, grids.MeterRow(meter));
            ASSERT_TRUE(pv.isEmpty() || pv == Held(meter, PresentValueRegister))
                << "meter " << meter << " shows " << pv.toStdString() << " at " << clock.ElapsedMs()
                << " ms";
        }
        const Grid& store = grids.ParameterStore();
        for (int reg = 1; reg <= kMeterRegisterCount; ++reg) {
            const QString meter = store.Text(kStoreMeterCol, reg);
            if (meter.isEmpty()) continue;
            ASSERT_EQ(store.Text(kStoreValueCol, reg), Held(meter.toInt(), reg))
                << "register " << reg << " at " << clock.ElapsedMs() << " ms";
        }
    }

    // The requests to meter 5 while polling, with what they ask and when.
    std::vector<ScriptedLink::Sent> PollRequests() const {
        std::vector<ScriptedLink::Sent> polls;
        for (const ScriptedLink::Sent& sent : link.Requests()) {
            if (sent.bytes.mid(4, 2) != "19") polls.push_back(sent);
        }
        return polls;
    }

    bool lost_ = false;
    std::int64_t lostAt_ = -1;
    std::int64_t loseFromMs_ = 0;

private:
    std::size_t scheduled_ = 0;
    std::multimap<std::int64_t, QByteArray> due_;
    std::map<std::pair<int, int>, std::int32_t> registers_;
};

class PollingOnAFaultyLineTest : public LineFaultTest,
                                 public ::testing::WithParamInterface<LineCase> {};

TEST_P(PollingOnAFaultyLineTest, EveryValueIsItsRegistersAndALateMeterCostsNoMoreThanASilentOne) {
    const LineCase& lineCase = GetParam();
    Open({1, 5});
    // Meter 5 answers the scan in time and is late from then on.
    RunLine(lineCase, kRunMs, 2000);
    ASSERT_TRUE(state.MeterResponding[1]);

    // Meter 5's turn: from its first request to the next one to meter 1.
    const std::vector<ScriptedLink::Sent> polls = PollRequests();
    std::int64_t turnStart = -1;
    std::int64_t lastOfMeter1 = -1;
    for (const ScriptedLink::Sent& sent : polls) {
        const bool meter5 = sent.bytes.mid(1, 2) == "05";
        if (meter5 && turnStart < 0) turnStart = sent.atMs;
        if (meter5) continue;
        if (turnStart >= 0) {
            EXPECT_LE(sent.atMs - turnStart, kSilentTurnMs + 50) << "turn from " << turnStart;
        }
        // Meter 1 is polled at least once in every silent turn of meter 5 and its own.
        if (lastOfMeter1 >= 0) {
            EXPECT_LE(sent.atMs - lastOfMeter1, kSilentTurnMs + 400);
        }
        turnStart = -1;
        lastOfMeter1 = sent.atMs;
    }
    // Noise is no reply of any meter: nothing is refused.
    EXPECT_EQ(Count(kCountNgCol, 1), "");
    EXPECT_EQ(Count(kCountNgCol, 2), "");
    // Meter 5 is still polled, and its values come through.
    EXPECT_TRUE(std::any_of(polls.begin(), polls.end(), [](const auto& sent) {
        return sent.bytes.mid(1, 2) == "05" && sent.atMs > kRunMs - 20000;
    }));
    if (lineCase.lateMs < kSilentTurnMs) {
        EXPECT_EQ(grids.sprdMonitoring.Text(kMonitorPvCol, grids.MeterRow(5)), "5018");
    }
}

const LineCase kLineCases[] = {
    {"Late1001", 1001},
    {"Late1100", 1100},
    {"Late1500", 1500},
    {"Late2500", 2500},
    {"Late4000", 4000},
    {"Late6500", 6500},
    {"Late9500", 9500},
    {"Late12000", 12000},
    {"LostScanRequest", 5, "R19 05"},
    {"LostRangeRead", 5, "R01 05"},
    {"LostValueRead", 5, "R18 05"},
    {"LostRangeReadOfALateMeter", 1500, "R01 05"},
    {"Noise", 300, "", true},
    {"NoiseAndLate2500", 2500, "", true},
};

INSTANTIATE_TEST_SUITE_P(Cases, PollingOnAFaultyLineTest, ::testing::ValuesIn(kLineCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

class LostRequestTest : public LineFaultTest, public ::testing::WithParamInterface<LineCase> {};

// A request that is lost once is sent again, unchanged, one time-out and a send tick later, and
// the meter's answer to it counts.
TEST_P(LostRequestTest, IsAskedAgainAfterOneTimeout) {
    const LineCase& lineCase = GetParam();
    Open({1, 5});
    RunLine(lineCase, 12000);
    ASSERT_TRUE(lost_);
    const auto& requests = link.Requests();
    const auto lost = std::find_if(requests.begin(), requests.end(),
                                   [&](const auto& sent) { return sent.atMs == lostAt_; });
    ASSERT_NE(lost + 1, requests.end());
    EXPECT_EQ(Describe((lost + 1)->bytes), lineCase.lose);
    EXPECT_EQ((lost + 1)->atMs - lost->atMs,
              PollingEngine::kReplyTimeoutMs + PollingEngine::kSendIntervalMs);
    for (auto sent = lost + 1; sent + 1 != requests.end(); ++sent)
        EXPECT_LE((sent + 1)->atMs - sent->atMs, 2 * PollingEngine::kReplyTimeoutMs);
    if (lineCase.lateMs < PollingEngine::kReplyTimeoutMs) {
        EXPECT_EQ(Count(kCountTimeOverCol, grids.MeterRow(5)), "1");
    }
    EXPECT_TRUE(state.MeterResponding[1]);
    EXPECT_EQ(grids.sprdMonitoring.Text(kMonitorPvCol, grids.MeterRow(5)), "5018");
}

const LineCase kLostCases[] = {
    {"ScanRequest", 5, "R19 05"},
    {"RangeRead", 5, "R01 05"},
    {"ValueRead", 5, "R18 05"},
    {"RangeReadOfALateMeter", 1500, "R01 05"},
};

INSTANTIATE_TEST_SUITE_P(Cases, LostRequestTest, ::testing::ValuesIn(kLostCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The selected meter, late or losing a request, in the editor's sweep and in a write and its
// read-back: every register is read and stored as its own, and the editor reports no failure.
class EditorOnAFaultyLineTest : public LineFaultTest,
                                public ::testing::WithParamInterface<LineCase> {};

TEST_P(EditorOnAFaultyLineTest, EveryRegisterIsReadAsItsOwn) {
    const LineCase& lineCase = GetParam();
    Open({1, 5});
    RunLine(lineCase, 3000, 2000);
    ASSERT_EQ(state.SelectedMeterNo, 5);
    if (lineCase.loseInWrite) loseFromMs_ = std::numeric_limits<std::int64_t>::max();
    state.ParamEditorOpen = true;
    state.PendingCommand = ParamSweepCommand(1);
    RunLine(lineCase, 50000, 2000);
    EXPECT_EQ(state.ParamFailure, "");
    const Grid& store = grids.ParameterStore();
    for (int reg = 1; reg <= InputTypeRegister; ++reg) {
        if (reg == 9) continue;  // never read by the sweep
        EXPECT_EQ(store.Text(kStoreMeterCol, reg), "5") << "register " << reg;
    }

    loseFromMs_ = clock.ElapsedMs();
    state.ParamWriteValue = -777;
    state.PendingCommand = ParamWriteCommand(14);
    RunLine(lineCase, 15000, 2000);
    EXPECT_EQ(state.ParamFailure, "");
    EXPECT_EQ(store.Text(kStoreValueCol, 14), "-777");
    if (*lineCase.lose != '\0') {
        EXPECT_TRUE(lost_);
    }
}

const LineCase kEditorCases[] = {
    {"Late1100", 1100},
    {"Late1500", 1500},
    {"LostSweepRead", 5, "R05 05"},
    {"LostWrite", 5, "W14 05", false, true},
    {"LostReadBack", 5, "R14 05", false, true},
    {"Noise", 300, "", true},
};

INSTANTIATE_TEST_SUITE_P(Cases, EditorOnAFaultyLineTest, ::testing::ValuesIn(kEditorCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace zq7::test
