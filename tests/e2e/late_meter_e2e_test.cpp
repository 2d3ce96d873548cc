// A meter that answers every request late, over a real pseudo-terminal against the meter simulator:
// no value of one of its registers is logged, shown or written back as another register's.
#include <QByteArray>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <string>

#include "common/time/Clock.h"
#include "e2e/EditorOverSimulator.h"
#include "monitor/core/Frames.h"
#include "monitor/core/RegisterEdit.h"

namespace zq7::test {
namespace {

constexpr int kPort = 8;

// Meter 1 answers at once; meter 5, selected after the scan, holds 100 + r in register r, range 3,
// input type 0 and a present value of 555, so that every value says which register it came from.
QByteArray Bank(int lateMs) {
    QByteArray registers;
    for (int reg = 2; reg <= 17; ++reg)
        registers += QByteArray(reg > 2 ? "," : "") + '"' + QByteArray::number(reg) +
                     "\":" + QByteArray::number(100 + reg);
    return R"({"meters":[
  {"number":1,"inputType":1,"range":4,"decimalCode":"3","value":{"shape":"constant","value":111}},
  {"number":5,"inputType":0,"range":3,"decimalCode":"3","value":{"shape":"constant","value":555},
   "registers":{)" +
           registers + R"(},"fault":"late:)" + QByteArray::number(lateMs) + R"("}]})";
}

// What meter 5 holds in register reg.
std::int32_t OwnValue(int reg) {
    if (reg == RangeRegister) return 3;
    if (reg == PresentValueRegister) return 555;
    if (reg == InputTypeRegister) return 0;
    return 100 + reg;
}

using test::RunUntil;

class LateMeterE2eTest : public EditorOverSimulator, public ::testing::WithParamInterface<int> {
protected:
    LateMeterE2eTest() : EditorOverSimulator(kPort, Bank(GetParam()), {1, 5}) {}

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
    GoOnline();
    const QDir data = LogEverySecondFor(9000);

    QFile meter5(data.filePath("late_05.ZQ7"));
    if (!meter5.open(QIODevice::ReadOnly)) return;  // never answered in time to be logged
    for (const QByteArray& line : meter5.readAll().split('\n')) {
        if (line.isEmpty()) continue;
        EXPECT_EQ(line.split('\t').value(2), "555") << line.toStdString();
    }
}

TEST_P(LateMeterE2eTest, TheEditorShowsAndWritesBackOnlyEachRegistersOwnValue) {
    GoOnline();
    editor.Load();
    ASSERT_TRUE(AwaitRefresh(1));
    for (int reg = 1; reg <= 17; ++reg) {
        const QString stored = editor.ShownStoreText(reg);
        if (!stored.isEmpty()) {
            EXPECT_EQ(stored.toInt(), OwnValue(reg)) << "register " << reg;
        }
    }
    EXPECT_TRUE(editor.ShownStoreText(PresentValueRegister).isEmpty() ||
                editor.ShownStoreText(PresentValueRegister) == "555");

    // OK unchanged on every register that opens a dialog.
    int refreshes = 1;
    for (int reg = 1; reg <= 17; ++reg) {
        if (!editor.Click(kParamValueCol, reg).dialog) continue;
        QueueRegisterWrite(state, state.ParamRow, state.ParamValue);
        ASSERT_TRUE(AwaitRefresh(++refreshes)) << "register " << reg;
    }
    for (const QByteArray& write : WritesToMeter5()) {
        const int reg = write.mid(4, 2).toInt();
        EXPECT_EQ(write.mid(6, 8), ValueField(OwnValue(reg))) << "register " << reg;
    }
}

INSTANTIATE_TEST_SUITE_P(Lateness, LateMeterE2eTest, ::testing::Values(1100, 1500, 2500),
                         [](const auto& testCase) {
                             return "Ms" + std::to_string(testCase.param);
                         });

}  // namespace
}  // namespace zq7::test
