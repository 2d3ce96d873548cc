#pragma once

#include "common/time/Clock.h"
#include "common/time/Timer.h"

#include <cstdint>
#include <vector>

namespace zq7 {

// A clock for tests: time moves only when told, and the timers it makes fire in due order as it
// moves. Wait() moves the time without firing anything, like a blocked thread; timers that fell
// due meanwhile fire at the next Advance.
class ManualClock final : public Clock, public Waiter, public TimerFactory {
public:
    explicit ManualClock(SerialTime start);
    ~ManualClock() override;

    SerialTime Now() const override;
    void Wait(int ms) override;
    std::unique_ptr<Timer> CreateTimer(int intervalMs) override;

    // Moves the time on by ms, firing every timer that falls due on the way, in time order.
    void AdvanceMs(std::int64_t ms);
    // Fires the timers due now (after a Wait).
    void RunDue();
    std::int64_t ElapsedMs() const { return nowMs_; }

private:
    class ManualTimer;
    friend class ManualTimer;

    ManualTimer* NextDue(std::int64_t limitMs) const;

    SerialTime start_;
    std::int64_t nowMs_ = 0;
    std::uint64_t sequence_ = 0;
    std::vector<ManualTimer*> timers_;
};

}  // namespace zq7
