// A meter that answers every request late, over a real pseudo-terminal against the meter simulator:
// no value of one of its registers is logged, shown or written back as another register's, and a
// meter late by less than a silent meter's turn is still logged and edited.
#include <QByteArray>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/time/Clock.h"
#include "e2e/EditorOverSimulator.h"
#include "monitor/core/Frames.h"
#include "monitor/core/RegisterEdit.h"

namespace zq7::test {
namespace {

constexpr int kPort = 8;

// Meter 1 answers at once; meter 5, selected after the scan and late by lateMs unless 0, holds 100
// + r in register r, range 3, input type 0 and a present value of 555, so that every value says
// which register it came from.
QByteArray Bank(int lateMs) {
    QByteArray registers;
    for (int reg = 2; reg <= 17; ++reg)
        registers += QByteArray(reg > 2 ? "," : "") + '"' + QByteArray::number(reg) +
                     "\":" + QByteArray::number(100 + reg);
    return R"({"meters":[
  {"number":1,"inputType":1,"range":4,"decimalCode":"3","value":{"shape":"constant","value":111}},
  {"number":5,"inputType":0,"range":3,"decimalCode":"3","value":{"shape":"constant","value":555},
   "registers":{)" +
           registers + R"(},"fault":")" +
           (lateMs > 0 ? "late:" + QByteArray::number(lateMs) : QByteArray("none")) + R"("}]})";
}

// What meter 5 holds in register reg.
std::int32_t OwnValue(int reg) {
    if (reg == RangeRegister) return 3;
    if (reg == PresentValueRegister) return 555;
    if (reg == InputTypeRegister) return 0;
    return 100 + reg;
}

using test::RunUntil;

// Meter 5 answers lateMs late from the start, or, when afterScan, only once it has been found.
struct Lateness {
    int lateMs;
    bool afterScan;
};

class LateMeterE2eTest : public EditorOverSimulator,
                         public ::testing::WithParamInterface<Lateness> {
protected:
    LateMeterE2eTest()
        : EditorOverSimulator(kPort, Bank(GetParam().afterScan ? 0 : GetParam().lateMs), {1, 5}) {}

    // Online, and late from the start or once meter 5's present value has been read.
    void GoOnlineAndLate() {
        GoOnline();
        if (GetParam().afterScan) {
            ASSERT_TRUE(
                RunUntil([&] { return grids.PresentValueCurrent(grids.MeterRow(5)); }, kWaitMs));
            ASSERT_TRUE(sim.Command("fault 5 late:" + QString::number(GetParam().lateMs)));
        }
    }

    // Write requests meter 5 received, from the simulator's log.
    QList<QByteArray> WritesToMeter5() const {
        QList<QByteArray> writes;
        for (const QString& line : sim.LogLines()) {
            const QStringList parts = line.split(' ');
            if (parts.size() < 3 || parts[1] != "RECV") continue;
            const QByteArray frame = QByteArray::fromHex(parts.mid(2).join("").toLatin1());
            if (frame.mid(1, 3) == "05W") writes.append(frame);
        }
        return writes;
    }
};

TEST_P(LateMeterE2eTest, ItsLogLinesCarryOnlyItsPresentValue) {
    GoOnlineAndLate();
    const QDir data = LogEverySecondFor(std::max(9000, 2 * GetParam().lateMs));

    QFile meter5(data.filePath("late_05.ZQ7"));
    // Found at the scan or punctual until then, it has lines.
    ASSERT_TRUE(meter5.open(QIODevice::ReadOnly));
    int lines = 0;
    for (const QByteArray& line : meter5.readAll().split('\n')) {
        if (line.isEmpty()) continue;
        ++lines;
        EXPECT_EQ(line.split('\t').value(2), "555") << line.toStdString();
    }
    EXPECT_GE(lines, 2);
}

TEST_P(LateMeterE2eTest, TheEditorShowsEveryRegisterAndWritesBackOnlyItsOwnValue) {
    GoOnlineAndLate();
    editor.Load();
    // Each register costs the late meter about two reply time-outs.
    ASSERT_TRUE(AwaitRefresh(1, 90000));
    EXPECT_EQ(state.ParamFailure, "");
    for (int reg = 1; reg <= 17; ++reg) {
        if (reg == 9) continue;  // never read by the sweep
        EXPECT_EQ(editor.ShownStoreText(reg), QString::number(OwnValue(reg))) << "register " << reg;
    }
    EXPECT_EQ(editor.ShownStoreText(PresentValueRegister), "555");

    // OK unchanged on two registers that open a dialog.
    int refreshes = 1;
    for (int reg : {2, 14}) {
        ASSERT_TRUE(editor.Click(kParamValueCol, reg).dialog);
        QueueRegisterWrite(state, state.ParamRow, state.ParamValue);
        ASSERT_TRUE(AwaitRefresh(++refreshes, 30000)) << "register " << reg;
    }
    const QList<QByteArray> writes = WritesToMeter5();
    EXPECT_GE(writes.size(), 2);
    for (const QByteArray& write : writes) {
        const int reg = write.mid(4, 2).toInt();
        EXPECT_EQ(write.mid(6, 8), ValueField(OwnValue(reg))) << "register " << reg;
    }
}

std::string LatenessName(const ::testing::TestParamInfo<Lateness>& info) {
    return "Ms" + std::to_string(info.param.lateMs) + (info.param.afterScan ? "AfterScan" : "");
}

// A meter this late is still found by the scan and answers each request within its turn.
INSTANTIATE_TEST_SUITE_P(WithinATurn, LateMeterE2eTest,
                         ::testing::Values(Lateness{1100, false}, Lateness{1500, false}),
                         LatenessName);

class VeryLateMeterE2eTest : public LateMeterE2eTest {};

TEST_P(VeryLateMeterE2eTest, ItsLogLinesCarryOnlyItsPresentValue) {
    GoOnlineAndLate();
    // Two reads at 2.5 s lateness cost it about 10 s.
    const QDir data = LogEverySecondFor(std::max(16000, 2 * GetParam().lateMs));
    QFile meter5(data.filePath("late_05.ZQ7"));
    ASSERT_TRUE(meter5.open(QIODevice::ReadOnly));
    for (const QByteArray& line : meter5.readAll().split('\n')) {
        if (line.isEmpty()) continue;
        EXPECT_EQ(line.split('\t').value(2), "555") << line.toStdString();
    }
    // Meter 1 is polled throughout.
    EXPECT_GE(QFile(data.filePath("late_01.ZQ7")).size(), 5 * 20);
}

INSTANTIATE_TEST_SUITE_P(BeyondATurn, VeryLateMeterE2eTest,
                         ::testing::Values(Lateness{2500, false}, Lateness{4000, true},
                                           Lateness{9500, true}, Lateness{12000, true}),
                         LatenessName);

}  // namespace
}  // namespace zq7::test
