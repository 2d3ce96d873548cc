// The parameter editor over a real pseudo-terminal against the meter simulator: the sweep of the
// selected meter fills the editor, and edits are written, read back and shown.
#include <QByteArray>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "common/files/ProgramFolder.h"
#include "common/grid/Grid.h"
#include "common/time/Clock.h"
#include "common/time/QtTimers.h"
#include "monitor/core/CommDataView.h"
#include "monitor/core/EditorHost.h"
#include "monitor/core/MeterGrids.h"
#include "monitor/core/MonitorSession.h"
#include "monitor/core/MonitorState.h"
#include "monitor/core/ParamEditor.h"
#include "monitor/core/PollingEngine.h"
#include "monitor/core/RecordingHost.h"
#include "monitor/core/RegisterEdit.h"
#include "monitor/serial/QtSerialLink.h"
#include "support/MeterSimProcess.h"
#include "support/RunUntil.h"

namespace zq7::test {
namespace {

constexpr int kPort = 6;
constexpr int kWaitMs = 15000;  // bound for phases that normally take a second or two

// Meter 1: DC current on range 4; meter 3, selected after the scan: AC current on the 5 A range
// with some setup registers written.
const QByteArray kBank = R"({"meters":[
  {"number":1,"inputType":1,"range":4,"decimalCode":"3","value":{"shape":"constant","value":7}},
  {"number":3,"inputType":3,"range":2,"decimalCode":"1",
   "value":{"shape":"constant","value":1234},
   "registers":{"2":1000,"4":3,"7":1,"8":1,"12":1,"14":1200}}
]})";

using test::RunUntil;

class ParamEditorE2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        QString error;
        ASSERT_TRUE(sim.Start(folder.path(), kPort, kBank, &error)) << error.toStdString();
        InitCommDataView(commView);
        state.Port.PortName = QStringLiteral("COM%1").arg(kPort);
        state.Port.PortRTSControl = "ON";
        state.SetUsedMeters({1, 3});
        for (std::int32_t m : state.MeterNumbers)
            grids.AddMeterRow(m);
        host.editor = &editor;
    }

    // The refresh that the n-th request of the engine started has run.
    bool AwaitRefresh(int n) {
        return RunUntil(
            [&] { return host.parameterRefreshes >= n && !editor.tmrRefresh().IsActive(); },
            kWaitMs);
    }
    QString Shown(int reg) const { return editor.sprdMap.Text(kParamValueCol, reg); }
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

    QTemporaryDir folder;
    MeterSimProcess sim;
    EditorHost host;
    QtSerialLink link{folder.path()};
    QtTimerFactory timers;
    SleepWaiter waiter;
    SystemClock timeOfDay;
    MonitorSession session{ProgramFolder(folder.path()), {timers, waiter, timeOfDay, link}, host};
    MonitorState& state = session.State();
    MeterGrids& grids = session.Grids();
    Grid& commView = session.CommData();
    ParamEditor editor{state, grids.ParameterStore(), timers};
};

TEST_F(ParamEditorE2eTest, SweepShowsTheSelectedMeterAndEditsAreWrittenAndReadBack) {
    session.PortOpen();
    ASSERT_TRUE(link.IsOpen());
    ASSERT_TRUE(RunUntil([&] { return host.online; }, kWaitMs));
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

    // The polling writes meter 1's range into the register grid; the dialog still starts from
    // meter 3's, which the editor shows.
    ASSERT_TRUE(
        RunUntil([&] { return grids.ParameterStore().Text(kStoreValueCol, 1) == "4"; }, kWaitMs));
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
