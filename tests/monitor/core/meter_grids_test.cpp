/*
 * Exercises MeterGrids, which keeps four grids in step with MonitorState's meter list: per-meter
 * status, communication counts, live monitoring values, and a parameter store indexed by register.
 * Each test first builds one row per used meter. It then feeds read replies through
 * UpdateMonitorRow or StoreRegisterValue and checks which row and which store cells they reach.
 * The route depends on the meter the reply names, the current command, the poll index and the
 * selected meter. A reply that cannot be decoded must throw std::out_of_range before any cell
 * changes.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "monitor/core/MeterGrids.h"
#include "monitor/core/MonitorState.h"
#include "support/monitor/Replies.h"

namespace zq7 {
namespace {

using test::ReadReply;

class MeterGridsTest : public ::testing::Test {
protected:
    // Rebuilds the rows in list order, so the nth meter sits on grid row n and row 0 stays the
    // header; the state's list and the grid rows then agree.
    void UseMeters(const std::vector<std::int32_t>& meters) {
        state.SetUsedMeters(meters);
        grids.RemoveMeterRows();
        for (std::int32_t m : meters)
            grids.AddMeterRow(m);
    }
    QString Monitor(int col, int row) const { return grids.sprdMonitoring.Text(col, row); }
    // The store's rows are register numbers, so this reads the value held for register reg.
    QString Stored(int reg) { return grids.ParameterStore().Text(kStoreValueCol, reg); }

    MonitorState state;
    // Initialised from state, which is declared first; members initialise in declaration order, so
    // state already exists here.
    MeterGrids grids{state};
};

TEST_F(MeterGridsTest, HeadersAndRowsOfTheFourGrids) {
    UseMeters({0, 2, 99});
    const QStringList status{"", "Meter", "모델명", "STS"};
    for (int col = 1; col <= 3; ++col)
        EXPECT_EQ(grids.sprdStatus.Text(col, 0), status[col]);
    // The model-name column has a header but is hidden.
    EXPECT_TRUE(grids.sprdStatus.IsColHidden(kStatusModelCol));
    EXPECT_EQ(grids.sprdCommCNT.Text(3, 0), "Time Over");
    EXPECT_EQ(grids.sprdMonitoring.Text(kMonitorComStsCol, 0), "COMSTS");
    EXPECT_EQ(grids.sprdMonitoring.Text(kMonitorUnitCol, 0), "UNIT");
    EXPECT_EQ(grids.ParameterStore().Text(2, 0), "VALUE");
    EXPECT_EQ(grids.ParameterStore().Text(3, 0), "설정 범위");
    EXPECT_EQ(grids.ParameterStore().MaxRows(), 19);

    // The three per-meter grids have one row per used meter, here 3, whatever the meter numbers
    // are.
    for (Grid* g : {&grids.sprdStatus, &grids.sprdCommCNT, &grids.sprdMonitoring}) {
        EXPECT_EQ(g->MaxRows(), 3);
    }
    EXPECT_EQ(grids.sprdStatus.Text(kStatusMeterCol, 3), "99");
    // Column 0 of the count grid carries the meter number, so meter 2 shows on row 2.
    EXPECT_EQ(grids.sprdCommCNT.Text(0, 2), "2");
    EXPECT_EQ(grids.MeterRow(99), 3);
    // A meter not in the list gives 0, which is the header row and not a meter's row.
    EXPECT_EQ(grids.MeterRow(5), 0);
}

TEST_F(MeterGridsTest, CountsMarksAndTheirClearing) {
    UseMeters({1, 2});
    Grid& counts = grids.sprdCommCNT;
    // An empty cell counts as 0, so one count gives "1"; a cell holding "15" becomes "16".
    MeterGrids::CountInCell(counts, kCountOkCol, 1);
    EXPECT_EQ(counts.Text(kCountOkCol, 1), "1");
    counts.SetText(kCountNgCol, 2, "15");
    MeterGrids::CountInCell(counts, kCountNgCol, 2);
    EXPECT_EQ(counts.Text(kCountNgCol, 2), "16");
    grids.sprdStatus.SetText(kStatusStsCol, 2, "OK");
    grids.sprdStatus.SetBackColor(kStatusStsCol, 2, kStatusOkBack);
    // Only row 2, with OK text on the OK back colour, counts as answered.
    EXPECT_EQ(grids.CountAnsweredRows(), 1);

    // Clearing empties the count cells but keeps the meter number in column 0, and it turns the
    // STS cells blank on white.
    grids.ClearCounters();
    grids.ClearStatusMarks();
    EXPECT_EQ(counts.Text(kCountNgCol, 2), "");
    EXPECT_EQ(counts.Text(0, 2), "2");
    EXPECT_EQ(grids.sprdStatus.Text(kStatusStsCol, 2), "");
    EXPECT_EQ(grids.sprdStatus.BackColor(kStatusStsCol, 2), kRgbWhite);
    EXPECT_EQ(grids.CountAnsweredRows(), 0);
}

TEST_F(MeterGridsTest, PresentValueTextByDecimalCode) {
    UseMeters({1});
    state.SelectedMeterNo = 1;
    struct Case {
        const char* field;
        const char* text;
        int decimals;
    };
    // The first digit after the sign picks the decimals for the six digits that follow: 0 gives
    // three, 1 two, 2 one and 3 none. So "+1001234" shows "12.34". A space ends the digits, so
    // "+312 456" shows "12". A negative zero loses its sign: "-0000000" shows "0.000".
    for (const Case& c :
         {Case{"+1001234", "12.34", 2}, Case{"+0001234", "1.234", 3}, Case{"+3001234", "1234", 0},
          Case{"+2001234", "123.4", 1}, Case{"-0000050", "-0.050", 3}, Case{"-1000050", "-0.50", 2},
          Case{"-2000050", "-5.0", 1}, Case{"-3000050", "-50", 0}, Case{"-0000000", "0.000", 3},
          Case{"+312 456", "12", 0}}) {
        // The status field "1010" fills four flag columns from kMonitorHiCol, one character each,
        // as the checks after the loop show.
        grids.UpdateMonitorRow(ReadReply(c.field, "1010"));
        EXPECT_EQ(Monitor(kMonitorPvCol, 1), c.text) << c.field;
        // Meter 1 is selected, so its reply also sets PVDecimals and the stored present-value
        // register.
        EXPECT_EQ(state.PVDecimals, c.decimals) << c.field;
        EXPECT_EQ(Stored(PresentValueRegister), c.text) << c.field;
    }
    EXPECT_EQ(Monitor(kMonitorHiCol, 1), "1");
    EXPECT_EQ(Monitor(kMonitorHiCol + 3, 1), "0");
}

// Found by fuzzing: a reply is matched to its request by the meter it names, so that meter's row
// takes it, wherever the poll's index points by then.
TEST_F(MeterGridsTest, APresentValueGoesToTheRowOfTheMeterItsReplyNames) {
    // The reply names meter 3 while the poll index still points at meter 1; row 2, which is meter
    // 3's, takes the value and row 1 stays empty.
    UseMeters({1, 3});
    state.CurrentMeterIndex = 0;
    grids.UpdateMonitorRow(ReadReply("+3000555", "0100", "03"));
    EXPECT_EQ(Monitor(kMonitorPvCol, 2), "555");
    EXPECT_EQ(Monitor(kMonitorPvCol, 1), "");
}

// Decimal code 4 is not one of 0 to 3. The PV text, the decimals and the stored PV keep the
// previous reply's values, while the flags from "0101" are still written.
TEST_F(MeterGridsTest, AnUnknownDecimalCodeKeepsThePvButStoresTheStatus) {
    UseMeters({1});
    state.SelectedMeterNo = 1;
    grids.UpdateMonitorRow(ReadReply("+1001234", "0000"));
    grids.UpdateMonitorRow(ReadReply("+4009999", "0101"));
    EXPECT_EQ(Monitor(kMonitorPvCol, 1), "12.34");
    EXPECT_EQ(state.PVDecimals, 2);
    EXPECT_EQ(Stored(PresentValueRegister), "12.34");
    EXPECT_EQ(Monitor(kMonitorHiCol + 1, 1), "1");
    EXPECT_EQ(Monitor(kMonitorHiCol + 3, 1), "1");
}

TEST_F(MeterGridsTest, UnitByInputTypeAndRangeCode) {
    UseMeters({4});
    state.SelectedMeterNo = 4;
    // A sweep of the range register sends the reply to the selected meter's row.
    state.CurrentCommand = ParamSweepCommand(RangeRegister);
    struct Case {
        const char* device;
        const char* range;
        const char* unit;
    };
    // The unit comes from the input type in the device column together with the range digits. An
    // empty type reads like "0", so range 0 gives mV either way; type 1 with range 5 gives A, and
    // with range 4 it gives mA.
    for (const Case& c :
         {Case{"0", "+3000000", "mV"}, Case{"0", "+3000001", "V"}, Case{"", "+3000000", "mV"},
          Case{"1", "+3000005", "A"}, Case{"1", "+3000004", "mA"}, Case{"2", "+3000000", "V"},
          Case{"2", "+3000007", "V"}, Case{"3", "+3000002", "A"}, Case{"3", "+3000000", "mA"},
          Case{"7", "+3000000", "mA"}}) {
        grids.sprdMonitoring.SetText(kMonitorDeviceCol, 1, c.device);
        grids.StoreRegisterValue(RangeRegister, ReadReply(c.range, "0100", "04"));
        EXPECT_EQ(Monitor(kMonitorUnitCol, 1), c.unit) << c.device << " " << c.range;
    }
}

TEST_F(MeterGridsTest, RegisterValuesGoToTheRowOfTheSendingMeter) {
    // Every row gets input type 0, so range 1 later shows V and range 0 shows mV.
    UseMeters({0, 3, 7});
    for (int row = 1; row <= 3; ++row)
        grids.sprdMonitoring.SetText(kMonitorDeviceCol, row, "0");
    state.SelectedMeterNo = 7;

    // The range poll of index 1 is meter 3's, whoever is selected.
    state.CurrentCommand = PollRangeCommand;
    // Under the range poll, CurrentMeterIndex picks the row: index 1 is meter 3 on row 2, even
    // though meter 7 is selected.
    state.CurrentMeterIndex = 1;
    grids.StoreRegisterValue(RangeRegister, ReadReply("+3000001", "0100", "03"));
    EXPECT_EQ(Monitor(kMonitorUnitCol, 2), "V");
    EXPECT_EQ(Monitor(kMonitorUnitCol, 3), "");

    // A parameter read of register 1 is the selected meter's.
    state.CurrentCommand = ParamSweepCommand(RangeRegister);
    grids.StoreRegisterValue(RangeRegister, ReadReply("+3000000", "0100", "07"));
    EXPECT_EQ(Monitor(kMonitorUnitCol, 3), "mV");

    state.CurrentCommand = ParamSweepCommand(PresentValueRegister);
    // A sweep read of the present-value register also fills the PV and flag columns of meter 7's
    // row, as well as the store.
    grids.StoreRegisterValue(PresentValueRegister, ReadReply("+2000123", "0010", "07"));
    EXPECT_EQ(Monitor(kMonitorPvCol, 3), "12.3");
    EXPECT_EQ(Monitor(kMonitorHiCol + 2, 3), "1");
    EXPECT_EQ(Monitor(kMonitorPvCol, 1), "");
    EXPECT_EQ(Stored(PresentValueRegister), "12.3");

    // During a scan the input type goes to the row of the meter the reply names, and to the store
    // as well while that meter is selected.
    state.CurrentCommand = ScanCommand;
    grids.StoreRegisterValue(InputTypeRegister, ReadReply("+3000002", "0100", "07"));
    EXPECT_EQ(Monitor(kMonitorDeviceCol, 3), "2");
    EXPECT_EQ(Stored(InputTypeRegister), "2");

    // The operator picks meter 3 while meter 7's input type is on its way: it is still meter 7's.
    state.SelectedMeterNo = 3;
    // The reply names meter 7, which is no longer selected, so its row changes but the store keeps
    // the earlier "2".
    grids.StoreRegisterValue(InputTypeRegister, ReadReply("+3000001", "0100", "07"));
    EXPECT_EQ(Monitor(kMonitorDeviceCol, 3), "1");
    EXPECT_EQ(Monitor(kMonitorDeviceCol, 2), "0");
    EXPECT_EQ(Stored(InputTypeRegister), "2");
}

// The register store holds the selected meter's values, each with the meter it was read from,
// and the decimals of the live graph are the selected meter's: the polling of the other meters
// never reaches them.
TEST_F(MeterGridsTest, OnlyTheSelectedMetersValuesReachTheParameterStore) {
    UseMeters({0, 3, 7});
    state.SelectedMeterNo = 7;
    state.CurrentCommand = ParamSweepCommand(RangeRegister);
    grids.StoreRegisterValue(RangeRegister, ReadReply("+3000002", "0100", "07"));
    state.CurrentCommand = ParamSweepCommand(PresentValueRegister);
    grids.StoreRegisterValue(PresentValueRegister, ReadReply("+3000077", "0100", "07"));
    // The store's header row names a METER column, which records the meter each value was read
    // from.
    EXPECT_EQ(grids.ParameterStore().Text(kStoreMeterCol, 0), "METER");

    // The range poll and the present-value poll of meter 3.
    state.CurrentCommand = PollRangeCommand;
    state.CurrentMeterIndex = 1;
    // PVDecimals is preset to 1, so its unchanged value proves that meter 3's reply with decimal
    // code 3 left it alone.
    state.PVDecimals = 1;
    grids.StoreRegisterValue(RangeRegister, ReadReply("+3000004", "0100", "03"));
    grids.UpdateMonitorRow(ReadReply("+3000555", "0100", "03"));
    EXPECT_EQ(Monitor(kMonitorPvCol, 2), "555");
    EXPECT_EQ(state.PVDecimals, 1);
    // After meter 3's polls, both registers still hold meter 7's values and name meter 7.
    for (const auto& [reg, value] : {std::pair{RangeRegister, "2"}, {PresentValueRegister, "77"}}) {
        EXPECT_EQ(Stored(reg), value) << reg;
        EXPECT_EQ(grids.ParameterStore().Text(kStoreMeterCol, reg), "7") << reg;
    }

    // The same polls of the selected meter itself.
    state.CurrentMeterIndex = 2;
    grids.StoreRegisterValue(RangeRegister, ReadReply("+3000001", "0100", "07"));
    grids.UpdateMonitorRow(ReadReply("+3000078", "0100", "07"));
    EXPECT_EQ(Stored(RangeRegister), "1");
    EXPECT_EQ(Stored(PresentValueRegister), "78");
    EXPECT_EQ(state.PVDecimals, 0);
}

TEST_F(MeterGridsTest, ARegisterOfNoRowOnlyReachesTheParameterStore) {
    UseMeters({0, 3});
    // Meter 42 is selected and named by each reply but has no row, so only the store takes the
    // values, decimals applied: code 1 turns "+1000050" into "0.50".
    state.SelectedMeterNo = 42;
    grids.StoreRegisterValue(5, ReadReply("-3000012", "0100", "42"));
    EXPECT_EQ(Stored(5), "-12");
    grids.StoreRegisterValue(InputTypeRegister, ReadReply("+3000003", "0100", "42"));
    EXPECT_EQ(Stored(InputTypeRegister), "3");
    grids.StoreRegisterValue(PresentValueRegister, ReadReply("+1000050", "0100", "42"));
    EXPECT_EQ(Stored(PresentValueRegister), "0.50");
    // No monitoring cell of either row, up to the unit column, is written.
    for (int row = 1; row <= 2; ++row) {
        for (int col = 1; col <= kMonitorUnitCol; ++col)
            EXPECT_EQ(Monitor(col, row), "");
    }
}

TEST_F(MeterGridsTest, UndecodableRepliesThrowBeforeWriting) {
    UseMeters({1});
    state.SelectedMeterNo = 1;
    // A valid reply comes first, so the later checks show that the failing calls left "7" and
    // register 4 untouched.
    grids.UpdateMonitorRow(ReadReply("+3000007"));
    // "+31E+099" cannot be decoded, and a write reply passed to StoreRegisterValue also throws
    // out_of_range.
    EXPECT_THROW(grids.UpdateMonitorRow(ReadReply("+31E+099")), std::out_of_range);
    EXPECT_THROW(grids.StoreRegisterValue(4, test::WriteReply()), std::out_of_range);
    EXPECT_EQ(Monitor(kMonitorPvCol, 1), "7");
    EXPECT_EQ(Stored(4), "");
}

}  // namespace
}  // namespace zq7
