/*
 * Computes a simulated meter's present value and status, and answers its read and write requests.
 * Answer dispatches to AnswerRead or AnswerWrite, which build their replies with ReadReply and
 * WriteReply; the caller gets the fault for each request from TakeFault first and passes it in, so
 * counted faults are used up once per request.
 */
#include "tools/metersim/Meter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zq7::metersim {

// phase runs from 0 up to 1 over each period; a ramp with min 0, max 100 and period 10 gives 50 at
// 25 s, then drops back to min at each period start. The result is rounded and clamped to
// ±kMaxMagnitude.
int Waveform::At(double seconds) const {
    double raw = value;
    const double phase = std::fmod(seconds, periodSec) / periodSec;
    if (shape == Shape::Ramp) {
        raw = min + (max - min) * phase;
    } else if (shape == Shape::Sine) {
        raw = (min + max) / 2 + (max - min) / 2 * std::sin(2 * std::numbers::pi * phase);
    }
    return static_cast<int>(
        std::clamp(std::lround(raw), -long{kMaxMagnitude}, long{kMaxMagnitude}));
}

// A lasting fault also sets countedLeft to 0, ending any counted one; a counted fault leaves the
// lasting one to return afterwards.
void Meter::SetFault(const Fault& next, int count) {
    if (count == 0) {
        fault = next;
    } else {
        countedFault = next;
    }
    countedLeft = count;
}

Fault Meter::TakeFault() {
    if (countedLeft == 0) {
        return fault;
    }
    --countedLeft;
    return countedFault;
}

// A frozen value overrides the waveform until it is replaced.
int Meter::PresentValue(double seconds) const {
    return frozenValue ? *frozenValue : wave.At(seconds);
}

// An unset setpoint never trips its side: with high 500 and no low, 600 gives hi and 400 gives go.
Status Meter::StatusAt(double seconds, const Fault& now) const {
    const int present = PresentValue(seconds);
    const auto& high = registers[kHighSetRegister];
    const auto& low = registers[kLowSetRegister];
    Status status;
    status.hi = high && present > high->SignedValue();
    status.lo = low && present < low->SignedValue();
    status.go = !status.hi && !status.lo;
    status.error = now.kind == Fault::Kind::Error;
    return status;
}

QByteArray Meter::Answer(const Request& request, double seconds, const Fault& now) {
    return request.write ? AnswerWrite(request.reg, request.field, now)
                         : AnswerRead(request.reg, seconds, now);
}

// Register 18 is coded from the present value; a known but unset register gives a default field,
// and an out-of-range register or the ng fault gives a not-OK reply.
QByteArray Meter::AnswerRead(int reg, double seconds, const Fault& now) const {
    const bool known = reg >= 1 && reg <= kRegisterCount;
    ValueField value;
    if (reg == kPresentValueRegister) {
        value = CodedValue(PresentValue(seconds), decimalCode);
    } else if (known && registers[reg]) {
        value = *registers[reg];
    }
    return ReadReply(number, known && now.kind != Fault::Kind::Ng, value, StatusAt(seconds, now));
}

// Registers 18 and 19, out-of-range registers and undecodable fields are refused; only an accepted
// write changes the register.
QByteArray Meter::AnswerWrite(int reg, const QByteArray& field, const Fault& now) {
    const auto value = DecodeValueField(field);
    const bool writable = reg >= 1 && reg <= kRegisterCount && reg != kPresentValueRegister &&
                          reg != kInputTypeRegister;
    const bool accepted = now.kind != Fault::Kind::Ng && writable && value;
    if (accepted) {
        registers[reg] = *value;
    }
    return WriteReply(number, accepted);
}

}  // namespace zq7::metersim
