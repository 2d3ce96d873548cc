/*
 * Builds and reads the byte forms of meter replies: the 8-byte value field and the whole READ and
 * WRITE reply frames, from STX to ETX.
 */
#include "tools/metersim/ReplyFrames.h"

#include <algorithm>
#include <cstdlib>

namespace zq7::metersim {
namespace {

// Keeps only the last two decimal digits: 7 gives "07" and 123 gives "23".
QByteArray TwoDigits(int number) {
    QByteArray digits(2, '0');
    digits[0] = static_cast<char>('0' + number / 10 % 10);
    digits[1] = static_cast<char>('0' + number % 10);
    return digits;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

ValueField WholeValue(int value) {
    return CodedValue(value, '3');
}

ValueField CodedValue(int raw, char decimalCode) {
    ValueField field;
    field.sign = raw < 0 ? '-' : '+';
    field.decimalCode = decimalCode;
    // A raw count of -1234567 gives sign '-' and magnitude 999999.
    field.magnitude = std::min(std::abs(raw), kMaxMagnitude);
    return field;
}

QByteArray EncodeValueField(const ValueField& field) {
    QByteArray bytes(8, '0');
    bytes[0] = field.sign;
    bytes[1] = field.decimalCode;
    int rest = field.magnitude;
    // Fills from the right: magnitude 4205 with sign '+' and code '3' gives "+3004205". Digits
    // beyond the sixth are dropped.
    for (int i = 7; i >= 2; --i) {
        bytes[i] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    }
    return bytes;
}

std::optional<ValueField> DecodeValueField(QByteArrayView bytes) {
    if (bytes.size() != 8 || (bytes[0] != '+' && bytes[0] != '-') || bytes[1] < '0' ||
        bytes[1] > '3') {
        return std::nullopt;
    }
    ValueField field;
    field.sign = bytes[0];
    field.decimalCode = bytes[1];
    for (int i = 2; i < 8; ++i) {
        if (!IsDigit(bytes[i])) {
            return std::nullopt;
        }
        // Six digits cannot exceed 999999, so a decoded magnitude never goes past kMaxMagnitude.
        field.magnitude = field.magnitude * 10 + (bytes[i] - '0');
    }
    return field;
}

QByteArray ReadReply(int meter, bool accepted, const ValueField& value, const Status& status) {
    QByteArray reply;
    reply += kStx;
    reply += TwoDigits(meter);
    reply += 'R';
    reply += accepted ? "OK" : "NG";
    reply += EncodeValueField(value);
    // One character per flag, in the order HI, GO, LO, ERROR: '1' when set, '0' when not.
    for (bool flag : {status.hi, status.go, status.lo, status.error}) {
        reply += flag ? '1' : '0';
    }
    reply += kEtx;
    return reply;
}

QByteArray WriteReply(int meter, bool accepted) {
    QByteArray reply;
    reply += kStx;
    reply += TwoDigits(meter);
    reply += 'W';
    reply += accepted ? "OK" : "NG";
    reply += '0';
    reply += kEtx;
    return reply;
}

}  // namespace zq7::metersim
