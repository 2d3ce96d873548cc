#pragma once

#include "tools/metersim/Fault.h"
#include "tools/metersim/ReplyFrames.h"
#include "tools/metersim/RequestFrames.h"

#include <QByteArray>

#include <array>
#include <map>
#include <optional>

namespace zq7::metersim {

inline constexpr int kRangeRegister = 1;
inline constexpr int kHighSetRegister = 14;
inline constexpr int kLowSetRegister = 15;
inline constexpr int kPresentValueRegister = 18;
inline constexpr int kInputTypeRegister = 19;
inline constexpr int kRegisterCount = 19;

// The present value over time, in raw six-digit counts (before the decimal code divides it).
struct Waveform {
    enum class Shape { Constant, Ramp, Sine };
    Shape shape = Shape::Constant;
    double min = 0;
    double max = 0;
    double periodSec = 1;
    double value = 0;  // of a constant

    int At(double seconds) const;
};

// One simulated meter: its registers, its moving present value and its fault switch.
struct Meter {
    int number = 0;
    char decimalCode = '3';
    Waveform wave;
    std::optional<int> frozenValue;
    Fault fault;
    // Takes the place of `fault` for the next `countedLeft` requests.
    Fault countedFault;
    int countedLeft = 0;
    // Index = register number; a register the bank does not set and nothing wrote reads as 0.
    std::array<std::optional<ValueField>, kRegisterCount + 1> registers;

    // A lasting fault (count 0), which also ends a counted one, or a fault for the next count
    // requests.
    void SetFault(const Fault& next, int count);
    // The fault the request that just came meets; it uses up one request of a counted fault.
    Fault TakeFault();
    int PresentValue(double seconds) const;
    Status StatusAt(double seconds, const Fault& now) const;
    // The reply to a request addressed to this meter; a write is stored unless refused.
    QByteArray Answer(const Request& request, double seconds, const Fault& now);

private:
    QByteArray AnswerRead(int reg, double seconds, const Fault& now) const;
    QByteArray AnswerWrite(int reg, const QByteArray& field, const Fault& now);
};

using MeterBank = std::map<int, Meter>;

}  // namespace zq7::metersim
