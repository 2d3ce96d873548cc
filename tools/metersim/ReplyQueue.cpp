/*
 * Holds one meter's reply chunks and passes them to the sender when they are due. Push stamps each
 * chunk with a time, and SendDue sends every chunk already due. For the first chunk not yet due,
 * SendDue arms the single-shot timer, which calls it again.
 */
#include "tools/metersim/ReplyQueue.h"

#include <algorithm>
#include <chrono>

namespace zq7::metersim {

ReplyQueue::ReplyQueue(const QElapsedTimer& clock, Sender send)
    : clock_(clock), send_(std::move(send)) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { SendDue(); });
}

void ReplyQueue::Push(const std::vector<Chunk>& chunks) {
    const qint64 now = clock_.elapsed();
    bool first = true;
    for (const Chunk& chunk : chunks) {
        pending_.push_back(
            {first ? now + chunk.delayMs : 0, first ? 0 : chunk.delayMs, chunk.bytes});
        first = false;
    }
    SendDue();
}

void ReplyQueue::Clear() {
    pending_.clear();
    timer_.stop();
}

void ReplyQueue::SendDue() {
    while (!pending_.empty()) {
        const qint64 dueMs =
            std::max(pending_.front().notBeforeMs, lastSentMs_ + pending_.front().gapMs);
        const qint64 now = clock_.elapsed();
        if (dueMs > now) {
            timer_.start(std::chrono::milliseconds(dueMs - now));
            return;
        }
        const QByteArray bytes = pending_.front().bytes;
        pending_.pop_front();
        send_(bytes);
        // Taken after the write, so that the frame log never shows a gap shorter than asked.
        lastSentMs_ = clock_.elapsed();
    }
}

}  // namespace zq7::metersim
