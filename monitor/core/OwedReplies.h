#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace zq7 {

// The request each meter still owes a reply to. A reply names its meter and kind ("R" or "W") but
// not its register, and a meter answers its requests in order: while a meter owes a reply, the
// next reply of that kind it sends is that one, however late. The engine therefore sends a meter
// nothing new while it owes a reply, so that each meter owes at most one.
class OwedReplies {
public:
    // Time-outs spent waiting on a meter after which its owed reply counts as never coming: a
    // meter silent for long comes back after two turns at most, and a reply later than that many
    // reply time-outs is the only one that could still be taken for another request's.
    static constexpr int kTimeoutsToForget = 6;

    struct Request {
        char kind = 'R';
        std::int32_t reg = 0;
        friend bool operator==(const Request&, const Request&) = default;
    };

    // A request went to the meter: its reply is owed.
    void Sent(std::int32_t meter, Request request);
    // The request whose reply the meter owes; nothing when it owes none.
    std::optional<Request> Owed(std::int32_t meter) const;
    // A reply of kind came from meter: the owed request it answers, which is settled; nothing
    // when the meter owed no request of that kind.
    std::optional<Request> Answered(std::int32_t meter, char kind);
    // A reply time-out ran out while the engine waited on the meter.
    void TimedOut(std::int32_t meter);
    // The port was opened again: what is still owed is forgotten after one more time-out, so
    // that a meter whose reply was lost with the line is not waited on through the scan.
    void Reopened();

private:
    struct Entry {
        std::optional<Request> owed;
        int timeouts = 0;
    };
    Entry* Find(std::int32_t meter);

    std::array<Entry, 100> meters_{};
};

}  // namespace zq7
