// The parameter editor over a real pseudo-terminal against the meter simulator: the sweep of the
// selected meter fills the editor, and edits are written, read back and shown.
#include <QByteArray>
#include <QStringList>

#include <gtest/gtest.h>

#include "e2e/EditorOverSimulator.h"
#include "monitor/core/RegisterEdit.h"

namespace zq7::test {
namespace {

constexpr int kPort = 6;

// Meter 1: DC current on range 4; meter 3, selected after the scan: AC current on the 5 A range
// with some setup registers written.
const QByteArray kBank = R"({"meters":[
  {"number":1,"inputType":1,"range":4,"decimalCode":"3","value":{"shape":"constant","value":7}},
  {"number":3,"inputType":3,"range":2,"decimalCode":"1",
   "value":{"shape":"constant","value":1234},
   "registers":{"2":1000,"4":3,"7":1,"8":1,"12":1,"14":1200}}
]})";

using test::RunUntil;

class ParamEditorE2eTest : public EditorOverSimulator {
protected:
    ParamEditorE2eTest() : EditorOverSimulator(kPort, kBank, {1, 3}) {}

    // Requests the simulator received, "W14 03" for a write of register 14 to meter 3.
    QStringList Requests() const {
        QStringList requests;
        for (const QString& line : sim.LogLines()) {
            const QStringList parts = line.split(' ');
            if (parts.size() < 3 || parts[1] != "RECV") continue;
            const QByteArray frame = QByteArray::fromHex(parts.mid(2).join("").toLatin1());
            requests.append(QString::fromLatin1(frame.mid(3, 3) + " " + frame.mid(1, 2)));
        }
        return requests;
    }
};

TEST_F(ParamEditorE2eTest, SweepShowsTheSelectedMeterAndEditsAreWrittenAndReadBack) {
    GoOnline();
    ASSERT_EQ(state.SelectedMeterNo, 3);

    editor.Load();
    ASSERT_TRUE(AwaitRefresh(1));
    EXPECT_EQ(Shown(1), "2");
    EXPECT_EQ(Shown(2), "1000");
    EXPECT_EQ(Shown(4), "0.5");
    EXPECT_EQ(Shown(7), "5V");
    EXPECT_EQ(Shown(8), "ON");
    EXPECT_EQ(Shown(12), "LLOT");
    EXPECT_EQ(Shown(14), "1200");
    EXPECT_EQ(Shown(18), "12.34");
    EXPECT_EQ(Shown(19), "AA");

    // Meter 1's range poll leaves the register grid alone; the dialog starts from meter 3's.
    grids.sprdMonitoring.SetText(kMonitorUnitCol, 1, "");
    ASSERT_TRUE(
        RunUntil([&] { return grids.sprdMonitoring.Text(kMonitorUnitCol, 1) == "mA"; }, kWaitMs));
    EXPECT_EQ(grids.ParameterStore().Text(kStoreValueCol, 1), "2");
    EXPECT_EQ(editor.Click(kParamValueCol, 1).dialog, RegisterEditor::InputRange);
    EXPECT_EQ(state.ParamValue, 2);

    // A numeric entry beyond the range is written as its bound and read back.
    EXPECT_EQ(editor.Click(kParamValueCol, 14).dialog, RegisterEditor::Numeric);
    const NumericRegister high = *NumericRegisterOf(state.ParamRow);
    QueueRegisterWrite(state, state.ParamRow,
                       EntryValue(ClampEntryText("12000", high.min, high.max)));
    ASSERT_TRUE(AwaitRefresh(2));
    EXPECT_EQ(Shown(14), "9999");
    const QStringList requests = Requests();
    const qsizetype write = requests.indexOf("W14 03");
    ASSERT_GE(write, 0);
    EXPECT_EQ(requests.value(write + 1), "R14 03");

    // An option chosen in a dialog.
    EXPECT_EQ(editor.Click(kParamValueCol, 12).dialog, RegisterEditor::OutputType);
    QueueRegisterWrite(state, state.ParamRow, 4);
    ASSERT_TRUE(AwaitRefresh(3));
    EXPECT_EQ(Shown(12), "HLOT");

    // Every exchange with meter 3 was answered at once.
    EXPECT_EQ(grids.sprdCommCNT.Text(kCountNgCol, 2), "");
    EXPECT_EQ(grids.sprdCommCNT.Text(kCountTimeOverCol, 2), "");
}

}  // namespace
}  // namespace zq7::test
