#pragma once

#include "tools/metersim/Fault.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QTimer>

#include <deque>
#include <functional>
#include <vector>

namespace zq7::metersim {

// The replies of one meter on their way to the line. A meter answers in the order it was asked:
// a reply waits until the one before it is out; its first chunk's delay counts from its request,
// the others' from the chunk before.
class ReplyQueue {
public:
    using Sender = std::function<void(const QByteArray&)>;

    ReplyQueue(const QElapsedTimer& clock, Sender send);

    // The chunks of the reply to a request that came just now.
    void Push(const std::vector<Chunk>& chunks);
    // Drops whatever is not out yet.
    void Clear();

private:
    struct Pending {
        qint64 notBeforeMs = 0;
        int gapMs = 0;
        QByteArray bytes;
    };

    void SendDue();

    const QElapsedTimer& clock_;
    Sender send_;
    std::deque<Pending> pending_;
    qint64 lastSentMs_ = 0;
    QTimer timer_;
};

}  // namespace zq7::metersim
