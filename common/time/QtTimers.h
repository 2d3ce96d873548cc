#pragma once

#include "common/time/Timer.h"

namespace zq7 {

// Timers on the Qt event loop, with Start() not restarting a running countdown.
class QtTimerFactory final : public TimerFactory {
public:
    std::unique_ptr<Timer> CreateTimer(int intervalMs) override;
};

// Sleeps the calling thread: no event is handled meanwhile.
class SleepWaiter final : public Waiter {
public:
    void Wait(int ms) override;
};

}  // namespace zq7
