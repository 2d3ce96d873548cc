/*
 * Holds the fixed description of the meters' 19 setup registers and converts between a register's
 * stored text and what the parameter editor shows. A register number indexes a static table of
 * names, range texts and the editor each one opens. Coded registers map their numbers to texts,
 * and the numeric registers give the bounds their input box holds an entry to. The input-range
 * dialog's rows and layout follow the stored input type of register 19.
 */
#include "monitor/core/RegisterTable.h"

#include <array>

#include "common/text/NumberText.h"

namespace zq7 {
namespace {

using enum RegisterEditor;

// Row i describes register i + 1. The array is built once, on first use, and lasts for the rest of
// the program.
const std::array<RegisterRow, kMeterRegisterCount>& Rows() {
    static const std::array<RegisterRow, kMeterRegisterCount> rows{{
        {"IRS", "Input Range Set", "0 ~ 3", InputRange},
        {"HDP", "Mul and Div", "500 ~ 1800", Numeric},
        {"LDP", "Diff-Proofreading", "-99 ~ 99", Numeric},
        {"ADT", "Average Delay Time", "0 ~ 11", AverageDelay},
        {"PDD", "Peak Detect Delay time", "0 ~ 30", Numeric},
        {"DPP", "Dot Point", "0 ~ 3", Numeric},
        {"PDH", "Peak Auto Detect Hold", "0 ~ 2", PeakHold},
        {"LOC", "Lock", "0 ~ 1", OnOff},
        {"SFT", "Shift", "0 ~ 1", NotSupported},
        {"ADDR", "Address", "0 ~ 99", NotSupported},
        {"BPS", "Baud Rate", "0 ~ 5", NotSupported},
        {"PSOT", "Output Type Select", "0 ~ 5", OutputType},
        {"HYST", "Hysteresis", "0 ~ 99", Numeric},
        {"HSET", "Output High Set", "-1999 ~ 9999", Numeric},
        {"LSET", "Output Low Set", "-1999 ~ 9999", Numeric},
        {"SCH", "High Scale", "-1999 ~ 9999", Numeric},
        {"SCL", "Low Scale", "-1999 ~ 9999", Numeric},
        {"", "PV", "", ReadOnly},
        {"", "Measurement Input Specification", "0:DV, 1:DA, 2:AV, 3:AA", ReadOnly},
    }};
    return rows;
}

constexpr int kLockRegister = 8;
constexpr int kShiftRegister = 9;

}  // namespace

const RegisterRow& RegisterRowOf(int reg) {
    // The register number is shifted to a zero-based index. at() throws std::out_of_range for a
    // number outside 1 to 19, such as 0 or 20.
    return Rows().at(static_cast<std::size_t>(reg - 1));
}

const QStringList& RegisterCodeTexts(int reg) {
    // Code n of a coded register shows text n of its list, so code 5 of register 4 shows "0.8".
    static const QStringList averageDelay{"0.1", "0.2", "0.3", "0.5", "0.8", "1",
                                          "1.5", "2",   "2.5", "3",   "4",   "5"};
    static const QStringList peakHold{"0.05V", "5V", "10V"};
    static const QStringList outputType{"OFF", "LLOT", "HHOT", "LHOT", "HLOT", "ILOT"};
    static const QStringList inputType{"DV", "DA", "AV", "AA"};
    static const QStringList none;
    switch (reg) {
        case 4:
            return averageDelay;
        case 7:
            return peakHold;
        case 12:
            return outputType;
        case 19:
            return inputType;
        default:
            return none;
    }
}

std::int32_t StoredRegisterValue(const QString& stored) {
    return ReadInt32(stored).value_or(0);
}

std::optional<QString> RegisterValueText(int reg, const QString& stored) {
    // Lock and Shift show "OFF" only for a value of 0, which includes empty or non-numeric text;
    // "2" shows "ON".
    if (reg == kLockRegister || reg == kShiftRegister) {
        return StoredRegisterValue(stored) == 0 ? QStringLiteral("OFF") : QStringLiteral("ON");
    }
    const QStringList& codes = RegisterCodeTexts(reg);
    // A register without codes shows its stored text unchanged; for example, register 14 storing
    // "1500" shows "1500".
    if (codes.isEmpty()) return stored;
    // A value too large for a code reads as no code, never as code 0.
    const std::optional<std::int32_t> code = ReadInt32(stored);
    // A code past the end gives nothing: register 7 storing "3" falls past its three texts, and a
    // negative code is refused the same way.
    if (!code || *code < 0 || *code >= codes.size()) return std::nullopt;
    return codes[*code];
}

std::optional<NumericRegister> NumericRegisterOf(int reg) {
    switch (reg) {
        case 2:
            // min and max are the two numbers of the range text beside them.
            return NumericRegister{"Mul and Div", "500 ~ 1800", 500, 1800};
        case 3:
            return NumericRegister{"Diff-Proofreading", "-99 ~ 99", -99, 99};
        case 5:
            return NumericRegister{"Peak Detect Delay Time", "0 ~ 30", 0, 30};
        case 6:
            return NumericRegister{"Dot Point", "0 ~ 3", 0, 3};
        case 13:
            return NumericRegister{"Hysteresis", "0 ~ 99", 0, 99};
        case 14:
            return NumericRegister{"Output High Set", "-1999 ~ 9999", -1999, 9999};
        case 15:
            return NumericRegister{"Output Low Set", "-1999 ~ 9999", -1999, 9999};
        case 16:
            return NumericRegister{"High Scale", "-1999 ~ 9999", -1999, 9999};
        case 17:
            return NumericRegister{"Low Scale", "-1999 ~ 9999", -1999, 9999};
        default:
            return std::nullopt;
    }
}

const QStringList& InputRangeDesignTexts() {
    static const QStringList texts{"50 mV", "5 V", "10 V", "50 V", "500 V", "5A"};
    return texts;
}

InputRangeChoices InputRangeChoicesFor(const QString& inputTypeText) {
    // The stored type is read as a number, so empty or non-numeric text selects DC voltage. A type
    // outside 0 to 3 gets the design's six texts and the design's layout.
    switch (StoredRegisterValue(inputTypeText)) {
        case 0:  // DC voltage
            // The DC voltage case shows five rows, not six, so the buttons' top and the window
            // height change to 3120 and 4110 twips. The three-row cases use 2160 and 3150 twips.
            // The six-row DC current case keeps the design's layout.
            return {{"50 mV", "5 V", "10 V", "50 V", "500 V"}, 3120, 4110};
        case 1:  // DC current
            return {{"5 mA", "20 mA", "20 mA", "50 mA", "500 mA", "5 A"}, {}, {}};
        case 2:  // AC voltage
            return {{"5 V", "50 V", "500 V"}, 2160, 3150};
        case 3:  // AC current
            return {{"50 mA", "500 mA", "5 A"}, 2160, 3150};
        default:
            return {InputRangeDesignTexts(), {}, {}};
    }
}

}  // namespace zq7
