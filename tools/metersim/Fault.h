#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QRandomGenerator>

#include <optional>
#include <vector>

namespace zq7::metersim {

// How a meter misbehaves. `ms` is the gap of a split reply or the delay of a late one.
struct Fault {
    enum class Kind { None, Silent, Ng, Malformed, Split, Garbage, Extra, Late, Error };
    Kind kind = Kind::None;
    int ms = 0;
};

// "none", "silent", "ng", "malformed", "split[:gapMs]", "garbage", "extra", "late[:delayMs]",
// "error".
std::optional<Fault> ParseFault(QByteArrayView text);

// One write to the line, `delayMs` after the previous one.
struct Chunk {
    int delayMs = 0;
    QByteArray bytes;
};

// The chunks that put a built reply on the line under a fault. Faults that change what the meter
// says ("ng", "error") are already in the reply; "silent" never gets here.
std::vector<Chunk> ShapeReply(const QByteArray& reply, const Fault& fault,
                              QRandomGenerator* random);

}  // namespace zq7::metersim
