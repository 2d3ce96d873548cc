#pragma once

#include <functional>

namespace zq7 {

// A repeating timer with the semantics the handlers rely on: Start() on a running timer does not
// restart its countdown; a stopped timer that is started runs a full interval; while running it
// fires every interval until stopped. Handlers switch their own timer off first.
class Timer {
public:
    virtual ~Timer() = default;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;
    virtual int IntervalMs() const = 0;

    void SetHandler(std::function<void()> handler) { handler_ = std::move(handler); }

protected:
    void Fire() {
        if (handler_) handler_();
    }

private:
    std::function<void()> handler_;
};

// Blocks the calling thread for a while with no event handled meanwhile (the receive handler's
// gather and the pause before a read-back).
class Waiter {
public:
    virtual ~Waiter() = default;
    virtual void Wait(int ms) = 0;
};

}  // namespace zq7

#include <memory>

namespace zq7 {

class TimerFactory {
public:
    virtual ~TimerFactory() = default;
    virtual std::unique_ptr<Timer> CreateTimer(int intervalMs) = 0;
};

}  // namespace zq7
