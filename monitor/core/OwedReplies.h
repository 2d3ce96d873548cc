#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>

namespace zq7 {

// What each meter may still answer. A reply names its meter and kind ("R" or "W") but not its
// register, and a meter answers its requests in order, once each, unless a frame is lost: a lost
// frame and a late reply look alike until later. A meter is therefore sent copies of one request of
// a kind only, the same register, until none of them can be answered any more: whichever copy a
// reply of that kind answers, it is that request's answer. Replies of the other kind never answer
// it, so each kind is kept apart.
//
// When a copy can no longer be answered rests on the line alone. A meter that answered a copy sent
// at s at time t is late by at most t - s, so the copies sent after it come by the newest one's
// sending plus that lateness. A meter that has answered none since the copies were sent is asked
// nothing else until they are very old.
class OwedReplies {
public:
    // How much more than its own last lateness a meter may take over a further copy.
    static constexpr std::int64_t kLatenessMarginMs = 1000;
    // Copies older than this, never answered, count as lost: a meter back from long silence is
    // asked something else again after this long, and a reply later than this is the only one that
    // could be taken for another request's.
    static constexpr std::int64_t kForgetAfterMs = 20000;

    struct Request {
        char kind = 'R';
        std::int32_t reg = 0;
        friend bool operator==(const Request&, const Request&) = default;
    };

    // Whether request may go to the meter at nowMs: it owes nothing, or only copies of that
    // request.
    bool MayAsk(std::int32_t meter, const Request& request, std::int64_t nowMs);
    // A copy of request reached the line at nowMs; MayAsk held.
    void Sent(std::int32_t meter, const Request& request, std::int64_t nowMs);
    // The request of kind whose copies the meter may still answer at nowMs.
    std::optional<Request> Owed(std::int32_t meter, char kind, std::int64_t nowMs);
    // True while the meter owes copies of kind none of which it has answered yet.
    bool NeverAnswered(std::int32_t meter, char kind, std::int64_t nowMs);
    // A reply of kind from the meter, complete or not, arrived at nowMs: the request it answers,
    // whose oldest copy it settles; nothing when the meter owes no copy of that kind.
    std::optional<Request> Answered(std::int32_t meter, char kind, std::int64_t nowMs);

private:
    struct Entry {
        Request request;
        std::deque<std::int64_t> copies;       // sending times of the copies not yet answered
        std::optional<std::int64_t> lateness;  // of the latest answer, an upper bound
    };
    // The meter's entry of kind with what can no longer come dropped; nothing for a meter number
    // out of range or a kind other than "R" and "W".
    Entry* Current(std::int32_t meter, char kind, std::int64_t nowMs);

    // Reads and writes of each meter.
    std::array<std::array<Entry, 2>, 100> meters_{};
};

}  // namespace zq7
