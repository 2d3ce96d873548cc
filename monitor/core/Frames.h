#pragma once

#include <QByteArray>

#include <cstdint>

namespace zq7 {

constexpr char STX = 0x02;
constexpr char ETX = 0x03;

// Requests and replies on the meter line: ASCII text framed by STX and ETX. Meter numbers (0 to
// 99) and register numbers (1 to 19) travel as two digits.

// STX, meter, "R", register, ETX: 7 bytes.
QByteArray ReadRequestFrame(std::int32_t meter, std::int32_t reg);
// STX, meter, "W", register, ValueField(value), ETX: 15 bytes.
QByteArray WriteRequestFrame(std::int32_t meter, std::int32_t reg, std::int32_t value);
// Sign, decimal code "3" (a whole number) and the magnitude as six digits, zero-filled; of a
// magnitude with more than six digits the first six are sent.
QByteArray ValueField(std::int32_t value);

// A reply from STX to ETX is well-formed when it is a 19-byte read reply or an 8-byte write reply
// by the letter at offset 3.
bool ValidateReply(const QByteArray& buffer);

// What a reply repeats of the request it answers: the meter's two digits and the kind, "R" or
// "W", at offsets 1 to 3 of both frames.
QByteArray ReplyAddress(std::int32_t meter, char kind);

}  // namespace zq7
