/*
 * Parses fault names and shapes a built reply into timed writes under a fault. ParseFault maps the
 * name, with an optional ":ms" for split and late, to a Fault; ShapeReply then cuts, pads, delays
 * or shortens the reply into Chunks, drawing random bytes from the given generator for the garbage
 * and extra faults. GarbageByte keeps those random bytes from framing a reply or forming "NG".
 */
#include "tools/metersim/Fault.h"

#include "tools/metersim/ReplyFrames.h"

#include <charconv>

namespace zq7::metersim {
namespace {

constexpr int kDefaultSplitGapMs = 20;
constexpr int kDefaultLateDelayMs = 1200;
// Upper bound for a split gap or a late delay given after the colon.
constexpr int kMaxFaultMs = 600000;

// Bytes that the monitor drops silently before or after a reply: never STX or ETX (which would start or
// end a reply) and never "N" (which could spell "NG" with the next byte).
char GarbageByte(QRandomGenerator* random) {
    // Draws until the byte is none of the three excluded ones; 253 of 256 values pass, so the loop
    // ends quickly.
    for (;;) {
        const char byte = static_cast<char>(random->bounded(256));
        if (byte != kStx && byte != kEtx && byte != 'N') {
            return byte;
        }
    }
}

}  // namespace

// A nonzero defaultMs marks the faults that take ":ms": "split:50" gives Split with 50 ms, "split"
// gives 20 ms, while "ng:5", "late:", "late:-1" and unknown names give nothing.
std::optional<Fault> ParseFault(QByteArrayView text) {
    struct Name {
        QByteArrayView text;
        Fault::Kind kind;
        int defaultMs;
    };
    static const Name kNames[] = {
        {"none", Fault::Kind::None, 0},
        {"silent", Fault::Kind::Silent, 0},
        {"ng", Fault::Kind::Ng, 0},
        {"malformed", Fault::Kind::Malformed, 0},
        {"split", Fault::Kind::Split, kDefaultSplitGapMs},
        {"garbage", Fault::Kind::Garbage, 0},
        {"extra", Fault::Kind::Extra, 0},
        {"late", Fault::Kind::Late, kDefaultLateDelayMs},
        {"error", Fault::Kind::Error, 0},
    };
    const qsizetype colon = text.indexOf(':');
    const QByteArrayView name = colon < 0 ? text : text.first(colon);
    for (const Name& candidate : kNames) {
        if (candidate.text != name) {
            continue;
        }
        Fault fault{candidate.kind, candidate.defaultMs};
        if (colon < 0) {
            return fault;
        }
        if (candidate.defaultMs == 0) {
            return std::nullopt;
        }
        const QByteArrayView number = text.sliced(colon + 1);
        const char* end = number.data() + number.size();
        const auto [stop, error] = std::from_chars(number.data(), end, fault.ms);
        if (number.isEmpty() || error != std::errc() || stop != end || fault.ms < 0 ||
            fault.ms > kMaxFaultMs) {
            return std::nullopt;
        }
        return fault;
    }
    return std::nullopt;
}

// The reply must end in ETX with at least one byte before it.
std::vector<Chunk> ShapeReply(const QByteArray& reply, const Fault& fault,
                              QRandomGenerator* random) {
    switch (fault.kind) {
        case Fault::Kind::Malformed: {
            QByteArray shorter = reply;
            shorter.remove(shorter.size() - 2, 1);  // the byte before ETX: still "OK", wrong length
            return {{0, shorter}};
        }
        case Fault::Kind::Split: {
            // For a 10-byte reply the first 5 bytes go at once and the other 5 after fault.ms; an
            // odd length puts the extra byte in the second chunk.
            const qsizetype half = reply.size() / 2;
            return {{0, reply.first(half)}, {fault.ms, reply.sliced(half)}};
        }
        case Fault::Kind::Garbage: {
            QByteArray bytes;
            // bounded(3, 9) excludes 9, so 3 to 8 garbage bytes come before the reply.
            const int count = random->bounded(3, 9);
            for (int i = 0; i < count; ++i) {
                bytes += GarbageByte(random);
            }
            return {{0, bytes + reply}};
        }
        case Fault::Kind::Extra:
            return {{0, reply + GarbageByte(random)}};
        case Fault::Kind::Late:
            return {{fault.ms, reply}};
        // None, Ng and Error send the reply unchanged in one write.
        default:
            return {{0, reply}};
    }
}

}  // namespace zq7::metersim
