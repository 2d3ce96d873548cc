#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <string_view>

namespace zq7 {

// Every number that enters or leaves a file, a frame or a label goes through these functions:
// they never follow the locale, so "." is always the decimal sign.

// The number at the start of a text. Leading blanks, tabs and line feeds are skipped; then an
// optional sign, digits with at most one ".", and an optional exponent ("E" or "e", optional sign,
// digits) are read up to the first character that cannot continue the number. No digits give 0.
// An exponent too large for a double gives an infinity of the number's sign.
double NumberPrefix(QStringView text);
double NumberPrefix(std::string_view latin1);

// The nearest whole number; an exact half goes to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundToInteger(double value);

// RoundToInteger(value) as a 32-bit integer, or nothing when it does not fit (or is not finite).
std::optional<std::int32_t> ToInt32(double value);

// RoundToInteger(NumberPrefix(text)) as a 32-bit integer: the reading of every integer setting.
std::optional<std::int32_t> ReadInt32(QStringView text);

// The shortest decimal text of at most 15 significant digits: "-" for negatives, no "+", no
// trailing zeros or ".", exponent form ("1E+108", "1.5E+15") from a magnitude of 1E+15 on.
QString NumberText(double value);
// From this magnitude on a double holds no decimals, and a number written with a pattern would be
// hundreds of digits wide: shown numbers switch to NumberText's exponent form.
constexpr double kExponentFormFrom = 1e15;
// From this magnitude on a number written with `decimals` decimals would show more than the 15
// significant digits a double holds (1E+15 with none, 1E+12 with 3): shown numbers switch to
// exponent form there.
double ExponentFormFrom(int decimals);

// The value in exponent form rounded to `significant` digits (1 to 15), written as NumberText
// writes it: "-3.34661E+249", "1E+17", "2.5E-7". 0 gives "0"; no finite value gives NumberText's.
QString ExponentText(double value, int significant);

// A number written with a digit pattern such as "0", "00", "0.000" or ".000": rounded to the
// pattern's last digit with halves away from zero; the integer part gets at least as many digits
// as the pattern has zeros before the point, and none for |value| < 1 when the pattern has none.
QString FormatPattern(double value, QStringView pattern);

// A whole number with at least `digits` digits, zero-filled; "-" before the digits of a negative.
QString PadNumber(std::int64_t value, int digits);

}  // namespace zq7
