// The parameter editor without its window: load and unload, the refresh from ParameterStore, the
// click dispatch, and the editor together with the polling engine on a scripted line.
#include <gtest/gtest.h>

#include <QByteArray>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>

#include "common/files/ProgramFolder.h"
#include "common/grid/Grid.h"
#include "common/time/ManualClock.h"
#include "monitor/core/CommDataView.h"
#include "monitor/core/MeterGrids.h"
#include "monitor/core/MonitorSession.h"
#include "monitor/core/MonitorState.h"
#include "monitor/core/ParamEditor.h"
#include "monitor/core/PollingEngine.h"
#include "monitor/core/RegisterEdit.h"
#include "support/monitor/EditorHost.h"
#include "support/monitor/RecordingHost.h"
#include "support/monitor/Replies.h"
#include "support/monitor/ScriptedLink.h"

namespace zq7::test {
namespace {

class ParamEditorTest : public ::testing::Test {
protected:
    ParamEditorTest() { state.SelectedMeterNo = 7; }

    // A value read from a meter, the selected one unless named.
    void Store(int reg, const QString& text, const QString& meter = "7") {
        grids.ParameterStore().SetText(kStoreValueCol, reg, text);
        grids.ParameterStore().SetText(kStoreMeterCol, reg, meter);
        grids.ParameterStore().SetText(kStoreReadCol, reg, QString::number(++reads_));
    }
    QString Shown(int reg) const { return editor.sprdMap.Text(kParamValueCol, reg); }

    ManualClock clock{45000.0};
    MonitorState state;
    MeterGrids grids{state};
    ParamEditor editor{state, grids.ParameterStore(), clock};

private:
    int reads_ = 0;
};

TEST_F(ParamEditorTest, FirstLoadShowsTheTableAndQueuesTheSweep) {
    Store(14, "1200");
    editor.Load();
    const Grid& grid = editor.sprdMap;
    EXPECT_EQ(grid.MaxCols(), 4);
    EXPECT_EQ(grid.MaxRows(), 19);
    EXPECT_EQ(grid.Text(1, 0), "Name");
    EXPECT_EQ(grid.Text(3, 0), "VALUE");
    EXPECT_EQ(grid.Text(4, 0), "Setting Range");
    EXPECT_EQ(grid.Text(1, 12), "PSOT");
    EXPECT_EQ(grid.Text(2, 19), "Measurement Input Specification");
    EXPECT_EQ(grid.Text(4, 19), "0:DV, 1:DA, 2:AV, 3:AA");
    EXPECT_EQ(grid.BackColor(kParamValueCol, 17), kParamReadWriteBack);
    EXPECT_EQ(grid.BackColor(kParamValueCol, 18), kParamReadOnlyBack);
    EXPECT_EQ(grid.BackColor(kParamValueCol, 19), kParamReadOnlyBack);
    EXPECT_EQ(grid.BackColor(kParamDescriptionCol, 18), kRgbWhite);
    EXPECT_EQ(grid.ForeColor(kParamValueCol, 4), kRgbBlack);
    EXPECT_TRUE(grid.IsRowHidden(9));
    EXPECT_FALSE(grid.IsRowHidden(10));
    // Nothing read yet: no register shows a value, not even a code's text.
    for (int reg : {1, 2, 4, 7, 8, 12, 13, 18, 19}) {
        EXPECT_EQ(Shown(reg), "") << reg;
    }
    EXPECT_EQ(Shown(14), "");  // read before this opening
    EXPECT_EQ(state.PendingCommand, 101);
    EXPECT_TRUE(state.ParamEditorOpen);

    editor.Unload();
    EXPECT_FALSE(state.ParamEditorOpen);
}

TEST_F(ParamEditorTest, OneRefreshRequestGivesOneRefreshFiftyMillisecondsLater) {
    editor.Load();
    Store(4, "3");
    Store(8, "5");
    editor.tmrRefresh().Start();
    clock.AdvanceMs(49);
    EXPECT_EQ(Shown(4), "");
    clock.AdvanceMs(1);
    EXPECT_EQ(Shown(4), "0.5");
    EXPECT_EQ(Shown(8), "ON");
    EXPECT_FALSE(editor.tmrRefresh().IsActive());

    // A code outside the table keeps what the last refresh showed.
    Store(4, "12");
    editor.tmrRefresh().Start();
    clock.AdvanceMs(50);
    EXPECT_EQ(Shown(4), "0.5");
}

TEST_F(ParamEditorTest, ClicksOpenTheRegistersDialogOrShowItsMessage) {
    editor.Load();
    Store(14, "-1500");
    Store(12, "junk");
    editor.RefreshParameterGrid();
    state.PendingCommand = 0;
    state.ParamRow = 0;
    state.ParamValue = 77;

    // Outside the VALUE column, or on its header: nothing at all.
    for (const auto& [col, row] : {std::pair{2, 14}, {0, 14}, {4, 1}, {3, 0}, {3, 20}}) {
        const ParamClick click = editor.Click(col, row);
        EXPECT_FALSE(click.message || click.dialog) << col << "," << row;
    }
    EXPECT_EQ(state.ParamRow, 0);

    for (int row : {10, 11, 18, 19}) {
        const ParamClick click = editor.Click(kParamValueCol, row);
        EXPECT_EQ(click.message,
                  row < 18 ? "Do not support from this program." : "Read Only Area.");
        EXPECT_FALSE(click.dialog);
        EXPECT_EQ(state.ParamRow, row);
    }
    EXPECT_EQ(state.ParamValue, 77);

    const ParamClick numeric = editor.Click(kParamValueCol, 14);
    EXPECT_EQ(numeric.message, "");
    EXPECT_EQ(numeric.dialog, RegisterEditor::Numeric);
    EXPECT_EQ(state.ParamRow, 14);
    EXPECT_EQ(state.ParamValue, -1500);
    EXPECT_EQ(editor.Click(kParamValueCol, 12).dialog, RegisterEditor::OutputType);
    EXPECT_EQ(state.ParamValue, 0);  // non-numeric text counts as 0
    EXPECT_EQ(state.PendingCommand, 0);
}

// After another meter was selected, what the store still holds of the earlier one is neither
// shown nor handed to a dialog: its OK would write that meter's value into this one.
TEST_F(ParamEditorTest, ValuesOfAnotherMeterAreNeitherShownNorHandedOn) {
    editor.Load();
    Store(1, "4", "3");
    Store(14, "1200", "3");
    Store(15, "-20");
    Store(19, "1", "3");
    editor.RefreshParameterGrid();
    EXPECT_EQ(Shown(1), "");
    EXPECT_EQ(Shown(14), "");
    EXPECT_EQ(Shown(15), "-20");
    EXPECT_EQ(Shown(19), "");
    state.ParamValue = 77;
    struct Case {
        int row;
        const char* message;
    };
    for (const Case& c : {Case{14, "Register 14 has not been read from meter 7."},
                          Case{1, "Register 1 has not been read from meter 7."}}) {
        const ParamClick click = editor.Click(kParamValueCol, c.row);
        EXPECT_EQ(click.message, c.message);
        EXPECT_FALSE(click.dialog);
    }
    // The input range needs the input type as well.
    Store(1, "2");
    editor.RefreshParameterGrid();
    const ParamClick range = editor.Click(kParamValueCol, 1);
    EXPECT_EQ(range.message,
              "The input range needs the input type (register 19), which has not been read from "
              "meter 7.");
    EXPECT_FALSE(range.dialog);
    EXPECT_EQ(state.ParamValue, 77);

    EXPECT_EQ(editor.Click(kParamValueCol, 15).dialog, RegisterEditor::Numeric);
    EXPECT_EQ(state.ParamValue, -20);
}

// A sweep given up leaves the registers it did not reach unread in this opening: what an earlier
// opening read is neither shown nor handed to a dialog, whose OK would write it back unseen.
TEST_F(ParamEditorTest, ValuesOfAnEarlierOpeningAreNeitherShownNorHandedOn) {
    editor.Load();
    Store(14, "1200");
    Store(15, "-20");
    editor.RefreshParameterGrid();
    ASSERT_EQ(Shown(14), "1200");
    editor.Unload();

    editor.Load();
    Store(15, "-30");
    editor.RefreshParameterGrid();
    EXPECT_EQ(Shown(14), "");
    EXPECT_EQ(Shown(15), "-30");
    state.ParamValue = 77;
    const ParamClick click = editor.Click(kParamValueCol, 14);
    EXPECT_EQ(click.message, "Register 14 has not been read from meter 7.");
    EXPECT_FALSE(click.dialog);
    EXPECT_EQ(state.ParamValue, 77);
}

// The editor with the polling engine between a scripted meter bank and the window's side.
class ParamExchangeTest : public ::testing::Test {
protected:
    ParamExchangeTest() {
        InitCommDataView(commView);
        state.Port.PortRTSControl = "OFF";
        host.editor = &editor;
    }

    // Port Open with meters 1 and 3 up to the first poll after the scan; meter 3 is selected.
    void OpenAndScan() {
        state.SetUsedMeters({1, 3});
        for (std::int32_t m : state.MeterNumbers)
            grids.AddMeterRow(m);
        session.PortOpen();
        ASSERT_TRUE(session.IsPortOpen());
        ASSERT_EQ(Converse(2), QStringList({"R19 01", "R19 03"}));
        ASSERT_TRUE(host.online);
        ASSERT_EQ(state.SelectedMeterNo, 3);
    }

    bool AwaitRequest() {
        const std::size_t before = link.Requests().size();
        for (int ms = 0; ms < 5000 && link.Requests().size() == before; ++ms)
            clock.AdvanceMs(1);
        return link.Requests().size() > before;
    }

    // Answers as the bank: a write is stored, a read gives the stored register (0 when unset).
    // A silent meter does not answer; a refusing one answers "NG".
    void Answer() {
        const QByteArray request = link.Requests().back().bytes;
        const QByteArray meter = request.mid(1, 2);
        if (silent.contains(meter.toInt())) return;
        if (refusing.contains(meter.toInt())) {
            link.Arrive(Framed(meter + request.mid(3, 1) + "NG+3000000" + "0000"));
            engine.OnDataReceived();
            return;
        }
        const int reg = request.mid(4, 2).toInt();
        if (request[3] == 'W') {
            bank[{meter.toInt(), reg}] =
                request.mid(6, 8).mid(2).toInt() * (request[6] == '-' ? -1 : 1);
            link.Arrive(WriteReply(meter));
        } else {
            const int value = bank[{meter.toInt(), reg}];
            const QByteArray digits = QByteArray::number(std::abs(value)).rightJustified(6, '0');
            link.Arrive(ReadReply((value < 0 ? "-3" : "+3") + digits, "0100", meter));
        }
        engine.OnDataReceived();
    }

    QStringList Converse(int requests) {
        QStringList seen;
        for (int i = 0; i < requests && AwaitRequest(); ++i) {
            const QByteArray& request = link.Requests().back().bytes;
            seen.append(QString::fromLatin1(request.mid(3, 3) + " " + request.mid(1, 2)));
            Answer();
        }
        return seen;
    }

    QString Shown(int reg) const { return editor.sprdMap.Text(kParamValueCol, reg); }

    std::set<int> silent;
    std::set<int> refusing;
    std::map<std::pair<int, int>, int> bank{{{1, 1}, 4},  {{1, 19}, 1},    {{3, 1}, 2}, {{3, 4}, 9},
                                            {{3, 12}, 1}, {{3, 14}, 1200}, {{3, 19}, 3}};
    ManualClock clock{45000.0};
    EditorHost host;
    ScriptedLink link{clock};
    MonitorSession session{ProgramFolder(QString()), {clock, clock, clock, link}, host};
    MonitorState& state = session.State();
    MeterGrids& grids = session.Grids();
    Grid& commView = session.CommData();
    PollingEngine& engine = session.Engine();
    ParamEditor editor{state, grids.ParameterStore(), clock};
};

TEST_F(ParamExchangeTest, TheSweepFillsTheGridAllAtOnceAfterItsLastRead) {
    OpenAndScan();
    editor.Load();
    QStringList sweep;
    for (int reg : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19})
        sweep.append(QStringLiteral("R%1 03").arg(reg, 2, 10, QChar('0')));
    EXPECT_EQ(Converse(18), sweep);
    // Register 19 answered: the store holds the new values, the grid not yet.
    EXPECT_EQ(host.parameterRefreshes, 1);
    EXPECT_EQ(grids.ParameterStore().Text(kStoreValueCol, 14), "1200");
    EXPECT_EQ(Shown(14), "");
    // 50 ms later the refresh comes, with the tick of the next poll.
    EXPECT_EQ(Converse(1), QStringList{"R18 01"});
    EXPECT_EQ(Shown(1), "2");
    EXPECT_EQ(Shown(4), "3");
    EXPECT_EQ(Shown(12), "LLOT");
    EXPECT_EQ(Shown(14), "1200");
    EXPECT_EQ(Shown(19), "AA");
}

TEST_F(ParamExchangeTest, AWriteDuringTheSweepTakesThePlaceOfItsRest) {
    OpenAndScan();
    editor.Load();
    EXPECT_EQ(Converse(3), QStringList({"R01 03", "R02 03", "R03 03"}));
    editor.Click(kParamValueCol, 14);
    QueueRegisterWrite(state, state.ParamRow, -1999);
    EXPECT_EQ(Converse(3), QStringList({"W14 03", "R14 03", "R18 01"}));
    EXPECT_EQ((bank[{3, 14}]), -1999);
    // The read-back asked for one refresh: the written register shows its read-back, the
    // registers the sweep never reached show nothing.
    EXPECT_EQ(host.parameterRefreshes, 1);
    EXPECT_EQ(Shown(14), "-1999");
    EXPECT_EQ(Shown(12), "");
    EXPECT_EQ(Shown(1), "2");
}

// Meter 1, of another input type and range, is polled between the sweep and a write: the
// read-back's refresh still shows meter 3's own range, present value and input type, and the
// input-range dialog starts from meter 3's range.
TEST_F(ParamExchangeTest, PollingOfAnotherMeterNeverReachesTheEditor) {
    OpenAndScan();
    bank[{1, 18}] = 111;
    bank[{3, 18}] = 333;
    editor.Load();
    Converse(18);
    EXPECT_EQ(Converse(4), QStringList({"R18 01", "R01 03", "R18 03", "R01 01"}));
    editor.Click(kParamValueCol, 15);
    QueueRegisterWrite(state, state.ParamRow, 5);
    EXPECT_EQ(Converse(4), QStringList({"W15 03", "R15 03", "R18 01", "R01 03"}));
    ASSERT_EQ(host.parameterRefreshes, 2);
    EXPECT_EQ(grids.sprdMonitoring.Text(kMonitorPvCol, 1), "111");
    EXPECT_EQ(Shown(15), "5");
    EXPECT_EQ(Shown(1), "2");
    EXPECT_EQ(Shown(18), "333");
    EXPECT_EQ(Shown(19), "AA");
    EXPECT_EQ(editor.Click(kParamValueCol, 1).dialog, RegisterEditor::InputRange);
    EXPECT_EQ(state.ParamValue, 2);
    EXPECT_EQ(editor.ShownStoreText(InputTypeRegister), "3");
}

// A parameter read or write that the selected meter never answers, or always refuses, is given
// up after three failures, like any request: the editor says why and the polling goes on.
struct FailingMeterCase {
    const char* name;
    bool write;
    bool refuses;
    const char* message;
    int failureCol;  // the counter of meter 3's failures
};

void PrintTo(const FailingMeterCase& c, std::ostream* os) {
    *os << c.name;
}

class FailingSelectedMeterTest : public ParamExchangeTest,
                                 public ::testing::WithParamInterface<FailingMeterCase> {};

TEST_P(FailingSelectedMeterTest, IsGivenUpAndPollingGoesOn) {
    const FailingMeterCase& c = GetParam();
    OpenAndScan();
    QString message;
    editor.ShowMessage = [&message](const QString& text) { message = text; };
    editor.Load();
    if (c.write) {
        Converse(18);
        QueueRegisterWrite(state, 14, 10);
    }
    (c.refuses ? refusing : silent) = {3};
    const QString request = c.write ? "W14 03" : "R01 03";
    // Asked three times, then given up.
    QStringList expected(3, request);
    expected.append("R18 01");
    EXPECT_EQ(Converse(int(expected.size())), expected);
    clock.AdvanceMs(ParamEditor::kRefreshMs);
    EXPECT_EQ(message, c.message);
    // Meter 3's failures are counted in its own row; meter 1's row stays good.
    EXPECT_EQ(grids.sprdCommCNT.Text(c.failureCol, 2), "3");
    EXPECT_EQ(grids.sprdCommCNT.Text(c.failureCol, 1), "");
    EXPECT_EQ(grids.sprdStatus.Text(kStatusStsCol, 1), "OK");
    EXPECT_GE(Converse(8).filter(" 01").size(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailingSelectedMeterTest,
    ::testing::Values(
        FailingMeterCase{"SilentSweep", false, false, "Meter 3 does not answer.",
                         kCountTimeOverCol},
        FailingMeterCase{"SilentWrite", true, false, "Meter 3 does not answer.", kCountTimeOverCol},
        FailingMeterCase{"RefusedSweep", false, true, "Meter 3 refuses the request.", kCountNgCol},
        FailingMeterCase{"RefusedWrite", true, true, "Meter 3 refuses the request.", kCountNgCol}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ParamExchangeTest, ClosingTheEditorStopsItsSweep) {
    OpenAndScan();
    editor.Load();
    editor.Unload();
    EXPECT_EQ(Converse(2), QStringList({"R18 01", "R01 03"}));

    editor.Load();
    EXPECT_EQ(Converse(3), QStringList({"R01 03", "R02 03", "R03 03"}));
    editor.Unload();
    EXPECT_EQ(Converse(2), QStringList({"R18 03", "R01 01"}));
}

TEST_F(ParamExchangeTest, NoRefreshReachesAClosedEditor) {
    OpenAndScan();
    editor.Load();
    editor.Unload();
    Converse(20);
    EXPECT_EQ(host.parameterRefreshes, 0);
    EXPECT_FALSE(editor.tmrRefresh().IsActive());
    EXPECT_EQ(Shown(14), "");
}

}  // namespace
}  // namespace zq7::test
