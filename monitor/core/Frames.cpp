/*
 * Builds the ASCII request frames for the meter line and checks the length of replies. Request
 * assembles the part shared by both requests: STX, the two-digit meter, the kind letter and the
 * two-digit register. The public builders then add the value field and ETX. ReplyAddress yields
 * the same meter and kind bytes that a reply repeats at offsets 1 to 3.
 */
#include "monitor/core/Frames.h"

#include <cstdlib>

#include "common/text/NumberText.h"

namespace zq7 {
namespace {

// Tens then units as ASCII digits, for the 0 to 99 range of meters and registers: 7 gives "07" and
// 42 gives "42".
QByteArray TwoDigits(std::int32_t number) {
    QByteArray digits;
    digits.append(char('0' + number / 10));
    digits.append(char('0' + number % 10));
    return digits;
}

// The shared head is 1 + 3 + 2 = 6 bytes. A read adds ETX to make 7 bytes; a write adds the 8-byte
// value field and ETX to make 15.
QByteArray Request(std::int32_t meter, char kind, std::int32_t reg) {
    QByteArray frame;
    frame.append(STX);
    frame.append(ReplyAddress(meter, kind));
    frame.append(TwoDigits(reg));
    return frame;
}

}  // namespace

QByteArray ReadRequestFrame(std::int32_t meter, std::int32_t reg) {
    return Request(meter, 'R', reg).append(ETX);
}

QByteArray WriteRequestFrame(std::int32_t meter, std::int32_t reg, std::int32_t value) {
    return Request(meter, 'W', reg).append(ValueField(value)).append(ETX);
}

QByteArray ValueField(std::int32_t value) {
    // The value is widened to 64 bits before taking its magnitude, so the lowest int32 value still
    // has an absolute value that fits.
    const std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(value));
    QByteArray field;
    field.append(value < 0 ? '-' : '+');
    field.append('3');
    field.append(PadNumber(magnitude, 6).left(6).toLatin1());
    return field;
}

bool ValidateReply(const QByteArray& buffer) {
    if (buffer.size() < 4) return false;
    // Offset 3 follows STX and the two meter digits, so it holds the kind letter that the reply
    // repeats.
    if (buffer[3] == 'R') return buffer.size() == 19;
    if (buffer[3] == 'W') return buffer.size() == 8;
    return false;
}

QByteArray ReplyAddress(std::int32_t meter, char kind) {
    return TwoDigits(meter).append(kind);
}

}  // namespace zq7
