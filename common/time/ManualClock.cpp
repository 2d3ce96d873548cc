/*
 * Simulated time for tests: the clock keeps the milliseconds elapsed since a start SerialTime and
 * a list of the timers it made. AdvanceMs repeatedly takes the earliest active timer due by the
 * target, moves time to its due moment and fires it, so callbacks see Now() at their due time. The
 * clock and each timer unlink from each other when destroyed, so either may go first.
 */
#include "common/time/ManualClock.h"

#include <algorithm>

namespace zq7 {

class ManualClock::ManualTimer final : public Timer {
public:
    ManualTimer(ManualClock* clock, int intervalMs) : clock_(clock), intervalMs_(intervalMs) {}
    ~ManualTimer() override {
        if (clock_) {
            auto& timers = clock_->timers_;
            // Unregisters itself so that the clock never visits a destroyed timer.
            timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
        }
    }

    void Start() override {
        // Starting a running timer keeps its current due time.
        if (active_) return;
        active_ = true;
        dueMs_ = clock_->nowMs_ + intervalMs_;
        // The sequence number breaks ties between timers due at the same millisecond: the one
        // started or fired earlier goes first.
        order_ = clock_->sequence_++;
    }
    void Stop() override { active_ = false; }
    bool IsActive() const override { return active_; }
    int IntervalMs() const override { return intervalMs_; }

    void FireNow() {
        // A timer that stays on fires again one interval later; one that fell behind (a blocked
        // thread) fires once and then counts from now, as a real timer does.
        const int step = std::max(intervalMs_, 1);
        dueMs_ += step;
        // E.g. interval 100, due at 100, then Wait(350) and an advance: it fires at 350, 200 is
        // already past, so it is next due at 450.
        if (dueMs_ <= clock_->nowMs_) dueMs_ = clock_->nowMs_ + step;
        order_ = clock_->sequence_++;
        Fire();
    }
    void Detach() { clock_ = nullptr; }

    ManualClock* clock_;
    int intervalMs_;
    bool active_ = false;
    std::int64_t dueMs_ = 0;
    std::uint64_t order_ = 0;
};

ManualClock::ManualClock(SerialTime start) : start_(start) {}

ManualClock::~ManualClock() {
    for (ManualTimer* timer : timers_)
        timer->Detach();
}

SerialTime ManualClock::Now() const {
    // The elapsed milliseconds are added as a fraction of a day of 86,400,000 ms.
    return start_ + static_cast<double>(nowMs_) / 86400000.0;
}

void ManualClock::Wait(int ms) {
    // A negative wait is ignored, and no timer fires here.
    nowMs_ += std::max(ms, 0);
}

std::unique_ptr<Timer> ManualClock::CreateTimer(int intervalMs) {
    auto timer = std::make_unique<ManualTimer>(this, intervalMs);
    timers_.push_back(timer.get());
    return timer;
}

ManualClock::ManualTimer* ManualClock::NextDue(std::int64_t limitMs) const {
    ManualTimer* next = nullptr;
    for (ManualTimer* timer : timers_) {
        if (!timer->active_ || timer->dueMs_ > limitMs) continue;
        if (!next || timer->dueMs_ < next->dueMs_ ||
            (timer->dueMs_ == next->dueMs_ && timer->order_ < next->order_)) {
            next = timer;
        }
    }
    return next;
}

void ManualClock::AdvanceMs(std::int64_t ms) {
    const std::int64_t target = nowMs_ + std::max<std::int64_t>(ms, 0);
    while (ManualTimer* timer = NextDue(target)) {
        // Time never moves back: a timer that fell due during a Wait fires at the current time.
        nowMs_ = std::max(nowMs_, timer->dueMs_);
        timer->FireNow();
    }
    // Ends at the target even when no timer was due.
    nowMs_ = std::max(nowMs_, target);
}

void ManualClock::RunDue() {
    AdvanceMs(0);
}

}  // namespace zq7
