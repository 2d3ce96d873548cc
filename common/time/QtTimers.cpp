/*
 * Backs the Timer and Waiter interfaces with Qt. Each timer owns a QTimer of precise type, and its
 * timeout calls whatever handler was set on the Timer; the waiter blocks the calling thread.
 */
#include "common/time/QtTimers.h"

#include <QThread>
#include <QTimer>

namespace zq7 {
namespace {

class QtTimer final : public Timer {
public:
    explicit QtTimer(int intervalMs) {
        timer_.setInterval(intervalMs);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Fire(); });
    }
    void Start() override {
        // QTimer::start() on a running timer restarts its countdown, so it is skipped here to keep
        // the running interval.
        if (!timer_.isActive()) timer_.start();
    }
    void Stop() override { timer_.stop(); }
    bool IsActive() const override { return timer_.isActive(); }
    int IntervalMs() const override { return timer_.interval(); }

private:
    QTimer timer_;
};

}  // namespace

std::unique_ptr<Timer> QtTimerFactory::CreateTimer(int intervalMs) {
    return std::make_unique<QtTimer>(intervalMs);
}

void SleepWaiter::Wait(int ms) {
    // A zero or negative wait returns at once.
    if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
}

}  // namespace zq7
