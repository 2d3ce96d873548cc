#pragma once

// The input of fuzz_polling_engine: a header that sets up the meters on the line, then steps, each
// a step code and its argument byte. The meters answer every request by themselves; the steps move
// the clock, spoil the next request or its reply, put noise on the line and play the operator.
// The seed writer builds scripts with the same codes.
#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace zq7::fuzz {

enum class Step : std::uint8_t {
    Advance,  // the clock moves on by 10 ms per argument step, plus 10 ms
    // What happens to the next request that goes out, whichever meter it addresses (these add
    // up until a request takes them):
    Late,         // when it is its meter's first, the meter answers every request 60 ms per
                  // argument step later than its answer time
    Drop,         // the request or its reply is lost: the meter never answers it
    Refuse,       // the meter answers "NG"
    Omit,         // the reply lacks its byte at argument % its length (STX and ETX included)
    Split,        // the reply comes in two parts, cut where the argument's low 7 bits say; the rest
                  // 20 ms later, within the gather, or with bit 7 set 120 ms later, on its own
    NoiseBefore,  // 1 + argument % 16 bytes that follow the step come just before the reply
    NoiseAfter,   // and such bytes just after it
    // On the line now:
    Noise,     // 1 + argument % 16 bytes that follow the step; STX and ETX become "?"
    Stranger,  // a good reply from a meter that is not used (the argument picks it)
    // The operator:
    OpenEditor,  // the Parameter command, offered while online
    CloseEditor,
    EditRegister,  // a click on the editor's VALUE cell of register 1 + argument % 19, and OK
                   // in its dialog with the value shown
    SelectMeter,   // a click on a row of the meter list
    PortOpenOrClose,
    StartStopGraph,
    // The device:
    LoseDevice,    // goes now
    LoseInGather,  // goes within the next gather
    LoseOnWrite,   // goes at the next write
    Count
};

// A meter on the line: its number (byte % 100) and the time it takes to answer (10 ms per step
// of its byte).
struct MeterSetup {
    std::uint8_t number;
    std::uint8_t answerTime;
};

// Header: the number of meters (1 + byte % 6), RTS control on when the flag byte is odd, then two
// bytes per meter (MeterSetup). A meter number given twice counts once, with its first time.
class PollingScript {
public:
    PollingScript(const std::vector<MeterSetup>& meters, bool rts) {
        bytes_.append(char(meters.size() - 1));
        bytes_.append(char(rts ? 1 : 0));
        for (const MeterSetup& m : meters) {
            bytes_.append(char(m.number));
            bytes_.append(char(m.answerTime));
        }
    }

    PollingScript& Then(Step step, std::uint8_t argument = 0) {
        bytes_.append(char(step));
        bytes_.append(char(argument));
        return *this;
    }

    // The bytes that a noise step takes after its argument.
    PollingScript& Raw(const QByteArray& bytes) {
        bytes_.append(bytes);
        return *this;
    }

    // Advance steps of at most 2.56 s each until at least ms have passed.
    PollingScript& Wait(int ms) {
        for (; ms > 0; ms -= 2560)
            Then(Step::Advance, std::uint8_t(std::clamp((ms + 9) / 10 - 1, 0, 255)));
        return *this;
    }

    const QByteArray& Bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

}  // namespace zq7::fuzz
