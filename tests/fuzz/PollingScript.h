#pragma once

// The input of fuzz_polling_engine: a header that picks the used meters, then steps, each a step
// code and its argument byte. The seed writer builds scripts with the same codes.
#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace zq7::fuzz {

enum class Step : std::uint8_t {
    Advance,            // the clock moves on by 10 ms per argument step, plus 1
    Answer,             // a good reply to the last request, split where the argument's low 7
                        // bits say: its rest comes within the gather, or with bit 7 set, in a
                        // receive event of its own
    AnswerOtherMeter,   // a good-looking reply to the last request from a meter not polled
    Refuse,             // an "NG" reply
    Malformed,          // a good reply with one byte after its STX left out
    Garbage,            // 1 + argument % 16 bytes that follow the step, STX and ETX made "?"
    GarbageThenAnswer,  // such garbage and a good reply in one chunk
    AnswerWithExtra,    // a good reply and the one byte that follows the step
    AnswerEarlier,      // a late reply: to one of the requests before the last that got none
    AnswerTwice,        // two good replies in one chunk
    OpenEditor,         // the parameter editor opens and queues its sweep
    CloseEditor,
    QueueWrite,   // a register edit's OK: register 1 + argument % 17, argument * 41 - 5000
    SelectMeter,  // a click on a row of the meter list
    PortOpenOrClose,
    LoseDevice,    // the device goes now
    LoseInGather,  // the device goes within the next gather
    LoseOnWrite,   // the device goes at the next write
    StartStopGraph,
    Count
};

// Header: the number of used meters (1 + byte % 6), RTS control on when the flag byte is odd, then
// one byte per meter (its number is byte % 100).
class PollingScript {
public:
    PollingScript(const std::vector<std::uint8_t>& meters, bool rts) {
        bytes_.append(char(meters.size() - 1));
        bytes_.append(char(rts ? 1 : 0));
        for (std::uint8_t m : meters)
            bytes_.append(char(m));
    }

    PollingScript& Then(Step step, std::uint8_t argument = 0) {
        bytes_.append(char(step));
        bytes_.append(char(argument));
        return *this;
    }

    // The bytes that a garbage step takes after its argument.
    PollingScript& Raw(const QByteArray& bytes) {
        bytes_.append(bytes);
        return *this;
    }

    // Advance steps of at most 2.5 s each until ms have passed.
    PollingScript& Wait(int ms) {
        for (; ms > 0; ms -= 2551)
            Then(Step::Advance, std::uint8_t(std::min(255, (ms - 1) / 10)));
        return *this;
    }

    const QByteArray& Bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

}  // namespace zq7::fuzz
