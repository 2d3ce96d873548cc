#pragma once

#include "common/time/Clock.h"
#include "common/time/ManualClock.h"

namespace zq7 {

// The clock of a machine whose time is set while the program runs: the manual clock's time,
// moved by the corrections a test makes; the manual clock's timers run on untouched.
class SettableClock final : public Clock {
public:
    explicit SettableClock(const ManualClock& base) : base_(base) {}
    SerialTime Now() const override { return base_.Now() + correctionMs_ / 86400000.0; }
    void Correct(double ms) { correctionMs_ += ms; }

private:
    const ManualClock& base_;
    double correctionMs_ = 0;
};

}  // namespace zq7
