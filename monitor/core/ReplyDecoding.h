#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace zq7 {

// Decoding of a READ reply (STX at byte 0): byte 6 the sign, byte 7 the decimal code, bytes 8 to 13
// the six digits, bytes 14 to 17 the HI, GO, LO and ERROR status characters.

// The meter that sent the reply: the two digits after STX; -1 when they are no meter number.
std::int32_t ReplyMeter(const QByteArray& reply);

// V: the sign and the six digits read as a number. A reply shorter than the status bytes, or a
// value outside the 32-bit range, throws std::out_of_range.
std::int32_t ReplyValue(const QByteArray& reply);

// False when ReplyValue would throw: a reply too short, or six "digits" such as "1E+099" that read
// as a number outside the 32-bit range.
bool HasReplyValue(const QByteArray& reply);

struct PvText {
    QString text;
    std::int32_t decimals = 0;
};

// The present value by the decimal code: "0" to "3" give three to no decimals; any other code
// gives nothing. Throws as ReplyValue does.
std::optional<PvText> ReplyPvText(const QByteArray& reply);

// The one-character text of status byte i (0 HI, 1 GO, 2 LO, 3 ERROR). Throws for a short reply.
QString ReplyStatusText(const QByteArray& reply, int i);

// The unit of the present value for input type u (DEVICE) and range code v (register 1); nothing
// for an input type outside 0 to 3.
std::optional<QString> UnitText(std::int32_t u, std::int32_t v);

}  // namespace zq7
