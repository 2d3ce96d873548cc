#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace zq7::metersim {

inline constexpr char kStx = 0x02;
inline constexpr char kEtx = 0x03;
inline constexpr int kMaxMagnitude = 999999;

// The 8-byte value field as a meter holds it: sign, decimal code, six-digit magnitude.
struct ValueField {
    char sign = '+';
    char decimalCode = '3';
    int magnitude = 0;

    int SignedValue() const { return sign == '-' ? -magnitude : magnitude; }
};

// A whole number with decimal code "3"; magnitudes beyond six digits are clamped.
ValueField WholeValue(int value);
// A raw six-digit count shown with the given decimal code.
ValueField CodedValue(int raw, char decimalCode);

QByteArray EncodeValueField(const ValueField& field);
// Nothing unless the bytes are a sign, a decimal code "0" to "3" and six digits.
std::optional<ValueField> DecodeValueField(QByteArrayView bytes);

// The HI, GO, LO and ERROR status characters of a read reply.
struct Status {
    bool hi = false;
    bool go = true;
    bool lo = false;
    bool error = false;
};

// 19 bytes: STX, meter, "R", "OK" (or "NG" when refused), value field, status, ETX.
QByteArray ReadReply(int meter, bool accepted, const ValueField& value, const Status& status);
// 8 bytes: STX, meter, "W", "OK" (or "NG" when refused), "0", ETX.
QByteArray WriteReply(int meter, bool accepted);

}  // namespace zq7::metersim
