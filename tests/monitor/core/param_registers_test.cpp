// The register table as the editor shows it and the edit dialogs' rules: decoding, the numeric
// entry's bounds, the input-range choices and the queued write.
#include <gtest/gtest.h>

#include "monitor/core/MonitorState.h"
#include "monitor/core/RegisterEdit.h"
#include "monitor/core/RegisterTable.h"

namespace zq7 {
namespace {

// A coded register returns nullopt for a code outside its table. Empty or non-numeric text counts
// as code 0: register 4 shows "0.1" for "", and register 7 shows "0.05V" for "abc". Registers 8
// and 9 show OFF only for 0, so "-1" shows ON. Other registers return the stored text unchanged.
TEST(RegisterValueTextTest, DecodesCodedRegistersAndKeepsTheOthersAsStored) {
    struct Case {
        int reg;
        const char* stored;
        std::optional<QString> shown;
    };
    const Case cases[] = {
        {4, "0", "0.1"},
        {4, "11", "5"},
        {4, "12", std::nullopt},
        {4, "-1", std::nullopt},
        {4, "", "0.1"},
        {7, "2", "10V"},
        {7, "abc", "0.05V"},
        {12, "3", "LHOT"},
        {12, "6", std::nullopt},
        {19, "3", "AA"},
        {19, "4", std::nullopt},
        {8, "0", "OFF"},
        {8, "5", "ON"},
        {8, "-1", "ON"},
        {8, "", "OFF"},
        {9, "1", "ON"},
        {14, "-12", "-12"},
        {2, "", ""},
        {18, "12.34", "12.34"},
        // Too large for a code: no code, not code 0.
        {4, "1E+20", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RegisterValueText(c.reg, c.stored), c.shown) << c.reg << " " << c.stored;
    }
}

TEST(RegisterTableTest, EveryRegisterHasItsEditor) {
    using enum RegisterEditor;
    // Indexed by register number minus one, for registers 1 to kMeterRegisterCount.
    const RegisterEditor editors[kMeterRegisterCount] = {
        InputRange, Numeric,      Numeric,      AverageDelay, Numeric,    Numeric, PeakHold,
        OnOff,      NotSupported, NotSupported, NotSupported, OutputType, Numeric, Numeric,
        Numeric,    Numeric,      Numeric,      ReadOnly,     ReadOnly};
    for (int reg = 1; reg <= kMeterRegisterCount; ++reg) {
        EXPECT_EQ(RegisterRowOf(reg).editor, editors[reg - 1]) << reg;
        // A numeric description exists exactly for the registers whose editor is Numeric.
        EXPECT_EQ(NumericRegisterOf(reg).has_value(), editors[reg - 1] == Numeric) << reg;
    }
    EXPECT_EQ(RegisterRowOf(5).description, "Peak Detect Delay time");
    EXPECT_EQ(NumericRegisterOf(5)->name, "Peak Detect Delay Time");
}

// A value outside the bounds goes to the nearer bound, and empty or non-numeric text goes to min.
// Decimals are rounded ("1800.4" gives "1800"), while text whose leading number is in range stays
// as typed, as " 12abc" does.
TEST(ClampEntryTextTest, HoldsTheEntryToTheRegistersBounds) {
    struct Case {
        const char* typed;
        std::int32_t min, max;
        const char* held;
    };
    const Case cases[] = {
        {"2000", 500, 1800, "1800"},   {"120", 500, 1800, "500"},
        {"1800", 500, 1800, "1800"},   {"", 500, 1800, "500"},
        {"abc", 500, 1800, "500"},     {"-1999", -1999, 9999, "-1999"},
        {"9999", -1999, 9999, "9999"}, {"-2500", -1999, 9999, "-1999"},
        {"1E+300", -99, 99, "99"},     {"-1E+999", -99, 99, "-99"},
        {" 12abc", 0, 30, " 12abc"},   {"1800.4", 500, 1800, "1800"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClampEntryText(c.typed, c.min, c.max), c.held) << c.typed;
    }
    // EntryValue reads the leading number and rounds it: "1799.6" gives 1800, yet "12.5" gives 12.
    EXPECT_EQ(EntryValue(" 12abc"), 12);
    EXPECT_EQ(EntryValue("1799.6"), 1800);
    EXPECT_EQ(EntryValue("12.5"), 12);
}

// An empty input type behaves like "0". Types 1 and 7 leave the button top and the window height
// unset, so the dialog keeps its own layout.
TEST(InputRangeChoicesTest, FollowTheInputTypeInRegister19) {
    struct Case {
        const char* inputType;
        QStringList descriptions;
        std::optional<int> buttonsTop, height;
    };
    const Case cases[] = {
        {"0", {"50 mV", "5 V", "10 V", "50 V", "500 V"}, 3120, 4110},
        {"", {"50 mV", "5 V", "10 V", "50 V", "500 V"}, 3120, 4110},
        {"1", {"5 mA", "20 mA", "20 mA", "50 mA", "500 mA", "5 A"}, {}, {}},
        {"2", {"5 V", "50 V", "500 V"}, 2160, 3150},
        {"3", {"50 mA", "500 mA", "5 A"}, 2160, 3150},
        {"7", {"50 mV", "5 V", "10 V", "50 V", "500 V", "5A"}, {}, {}},
    };
    for (const Case& c : cases) {
        const InputRangeChoices choices = InputRangeChoicesFor(c.inputType);
        EXPECT_EQ(choices.descriptions, c.descriptions) << c.inputType;
        EXPECT_EQ(choices.buttonsTopTwips, c.buttonsTop) << c.inputType;
        EXPECT_EQ(choices.windowHeightTwips, c.height) << c.inputType;
    }
}

// A pending sweep code is replaced by the write's code, which is 212 for register 12, and the
// value goes to ParamWriteValue.
TEST(QueueRegisterWriteTest, QueuesTheWriteWithItsValueOverAnEarlierCode) {
    MonitorState state;
    state.PendingCommand = ParamSweepCommand(InputTypeRegister);
    QueueRegisterWrite(state, 12, 3);
    EXPECT_EQ(state.PendingCommand, 212);
    EXPECT_EQ(state.ParamWriteValue, 3);
}

}  // namespace
}  // namespace zq7
