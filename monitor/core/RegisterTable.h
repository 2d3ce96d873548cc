#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace zq7 {

// The meters' setup registers, numbered 1 to 19: 18 is the present value, 19 the input type.
constexpr int kMeterRegisterCount = 19;

// What a click on a register's VALUE cell in the parameter editor opens.
enum class RegisterEditor {
    InputRange,    // frmZQ7_P_IRS
    Numeric,       // frmZQ7_P_InputBox
    AverageDelay,  // frmZQ7_P_ADT
    PeakHold,      // frmZQ7_P_PDH
    OnOff,         // frmZQ7_P_SelectBox
    OutputType,    // frmZQ7_P_PSOT
    NotSupported,  // no dialog: "Do not support from this program."
    ReadOnly,      // no dialog: "Read Only Area."
};

struct RegisterRow {
    QString name;
    QString description;
    QString settingRange;
    RegisterEditor editor;
};

// Register reg, 1 to 19.
const RegisterRow& RegisterRowOf(int reg);

// The texts of the codes 0, 1, ... of the registers shown by code: 4 (average delay time),
// 7 (peak hold), 12 (output type) and 19 (input type); an empty list for the others.
const QStringList& RegisterCodeTexts(int reg);

// The value of a stored register text as the editor hands it on: empty or non-numeric text
// counts as 0.
std::int32_t StoredRegisterValue(const QString& stored);

// The VALUE text of register reg for its stored text: the code's text for the coded registers
// and "OFF"/"ON" for 8 and 9, else the stored text itself. Nothing when the code has no text:
// the cell keeps what it shows.
std::optional<QString> RegisterValueText(int reg, const QString& stored);

// A register that frmZQ7_P_InputBox edits: its name there, its range text and bounds.
struct NumericRegister {
    QString name;
    QString rangeText;
    std::int32_t min;
    std::int32_t max;
};

// 2, 3, 5, 6 and 13 to 17; nothing for the others.
std::optional<NumericRegister> NumericRegisterOf(int reg);

// The input-range dialog for the input type in register 19.
struct InputRangeChoices {
    QStringList descriptions;            // of codes 0, 1, ...: one per row shown
    std::optional<int> buttonsTopTwips;  // nothing: where the design puts them
    std::optional<int> windowHeightTwips;
};

// The dialog's design: six codes with the texts "50 mV" to "5A".
const QStringList& InputRangeDesignTexts();
InputRangeChoices InputRangeChoicesFor(const QString& inputTypeText);

}  // namespace zq7
