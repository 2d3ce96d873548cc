/*
 * Converts between doubles and text without the locale. ParsePrefix copies a leading number into a
 * plain ASCII buffer for std::from_chars, and IsOneOrMore decides between infinity and zero when
 * that overflows. ToDecimal15 yields the 15 rounded significant digits that NumberText and
 * FormatPattern lay out, so rounding acts on decimal digits rather than on the binary value. The
 * integer readers round halves to even before checking the 32-bit range.
 */
#include "common/text/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace zq7 {
namespace {

// Whether a number in the form "123.45e-6" (digits, at most one point, an optional exponent), with
// a digit other than 0, is 1 or more: whether the power of ten of its first such digit, with the
// exponent, is 0 or more. The digits alone can make the number too large or too small.
bool IsOneOrMore(std::string_view number) {
    // Both finds return npos when the character is absent; min turns that into the size, so e and
    // point mark the ends either way.
    const std::size_t e = std::min(number.find('e'), number.size());
    const std::string_view mantissa = number.substr(0, e);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    const auto place = [](std::size_t at) { return static_cast<std::int64_t>(at); };
    // The power of ten of the first nonzero digit, e.g. "123.45" (point 3, first 0) gives 2 and
    // "0.0045" (point 1, first 4) gives -3.
    std::int64_t power =
        first < point ? place(point) - place(first) - 1 : place(point) - place(first);
    // Beyond this the sum's sign no longer changes, and it cannot overflow.
    constexpr std::int64_t kLargestExponent = std::int64_t{1} << 50;
    std::int64_t exponent = 0;
    const std::string_view digits = e < number.size() ? number.substr(e + 1) : std::string_view();
    for (const char c : digits) {
        // Clamping each step keeps exponent * 10 + 9 well within 64 bits, however many digits
        // follow.
        if (c >= '0' && c <= '9') exponent = std::min(exponent * 10 + (c - '0'), kLargestExponent);
    }
    // E.g. "0.0045e3" gives -3 + 3 = 0, so 4.5 counts as one or more.
    power += digits.starts_with('-') ? -exponent : exponent;
    return power >= 0;
}

// Reads the number at the start of a sequence of character codes into a normalised ASCII form
// that std::from_chars accepts ("-123.45e-6"); only the exponent's digits can be dropped when
// there are absurdly many of them, which does not change the result.
template <typename Char>
double ParsePrefix(const Char* text, std::size_t size) {
    // Widening each unit lets UTF-16 units and Latin-1 bytes compare against ASCII alike; units
    // outside ASCII never match.
    auto code = [&](std::size_t i) -> char32_t { return static_cast<char32_t>(text[i]); };
    auto isDigit = [&](std::size_t i) { return i < size && code(i) >= '0' && code(i) <= '9'; };

    std::size_t i = 0;
    // Only these three are skipped: a carriage return or any other blank stops the reading and
    // gives 0.
    while (i < size && (code(i) == ' ' || code(i) == '\t' || code(i) == '\n'))
        ++i;

    bool negative = false;
    if (i < size && (code(i) == '+' || code(i) == '-')) {
        negative = code(i) == '-';
        ++i;
    }

    const std::size_t mantissaStart = i;
    bool sawDigit = false;
    bool sawPoint = false;
    while (i < size) {
        if (isDigit(i)) {
            sawDigit = true;
        } else if (code(i) == '.' && !sawPoint) {
            sawPoint = true;
        } else {
            break;
        }
        ++i;
    }
    const std::size_t mantissaEnd = i;
    // A sign or point without digits, such as "-." or an empty text, gives 0.
    if (!sawDigit) return 0.0;

    // An exponent counts only when digits follow its optional sign.
    std::size_t exponentStart = mantissaEnd;
    std::size_t exponentEnd = mantissaEnd;
    // "2e" and "2e+" leave the exponent empty and read as 2; otherwise the exponent range starts
    // at the sign or first digit after the 'e'.
    if (i < size && (code(i) == 'E' || code(i) == 'e')) {
        std::size_t j = i + 1;
        if (j < size && (code(j) == '+' || code(j) == '-')) ++j;
        if (isDigit(j)) {
            exponentStart = i + 1;
            exponentEnd = j;
            while (isDigit(exponentEnd))
                ++exponentEnd;
        }
    }

    constexpr std::size_t kInline = 128;
    std::array<char, kInline> inlineBuffer;
    std::string heapBuffer;
    // Three more than the copied characters, enough for the added 'e'; the exponent's own sign is
    // already counted in its range.
    const std::size_t needed = (mantissaEnd - mantissaStart) + (exponentEnd - exponentStart) + 3;
    char* buffer = inlineBuffer.data();
    if (needed > kInline) {
        heapBuffer.resize(needed);
        buffer = heapBuffer.data();
    }

    // The mantissa's sign is left out and applied at the end, so the buffer always holds a
    // non-negative number.
    std::size_t n = 0;
    for (std::size_t k = mantissaStart; k < mantissaEnd; ++k)
        buffer[n++] = static_cast<char>(code(k));
    if (exponentEnd > exponentStart) {
        buffer[n++] = 'e';
        std::size_t k = exponentStart;
        if (code(k) == '+') {
            ++k;
        } else if (code(k) == '-') {
            buffer[n++] = '-';
            ++k;
        }
        for (; k < exponentEnd; ++k)
            buffer[n++] = static_cast<char>(code(k));
    }

    double value = 0.0;
    const auto [end, error] = std::from_chars(buffer, buffer + n, value);
    (void)end;
    // from_chars leaves value untouched on a range error, so it is set here: "1e400" gives
    // infinity and "1e-400" gives 0.
    if (error == std::errc::result_out_of_range) {
        // Too large gives an infinity; too small gives zero.
        value = IsOneOrMore(std::string_view(buffer, n)) ? std::numeric_limits<double>::infinity()
                                                         : 0.0;
    }
    return negative ? -value : value;
}

// The decimal digits of |value| rounded to 15 significant digits: digits "d1d2...d15" (trailing
// zeros kept) and the power of ten of d1.
struct Decimal15 {
    std::array<char, 15> digits{};
    int exponent = 0;
};

// Expects a positive finite magnitude. Scientific form with 14 decimals gives 15 significant
// digits, e.g. 1234.5 becomes "1.23450000000000e+03", so digits "123450000000000" and exponent 3.
Decimal15 ToDecimal15(double magnitude) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::scientific, 14);
    // Layout: d.dddddddddddddde[+-]xx
    Decimal15 decimal;
    decimal.digits[0] = buffer[0];
    for (int k = 1; k < 15; ++k)
        decimal.digits[k] = buffer[k + 1];
    const char* exponentText = buffer.data() + 17;
    int exponent = 0;
    // A '+' is skipped because from_chars for integers accepts only a '-' sign.
    std::from_chars(exponentText + (*exponentText == '+' ? 1 : 0), result.ptr, exponent);
    decimal.exponent = exponent;
    return decimal;
}

}  // namespace

double NumberPrefix(QStringView text) {
    return ParsePrefix(text.utf16(), text.size());
}

double NumberPrefix(std::string_view latin1) {
    return ParsePrefix(reinterpret_cast<const unsigned char*>(latin1.data()), latin1.size());
}

double RoundToInteger(double value) {
    // NaN and the infinities are returned unchanged.
    if (!std::isfinite(value)) return value;
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction < 0.5) return floor;
    if (fraction > 0.5) return floor + 1.0;
    // Exact halves keep an even floor: 2.5 gives 2, 3.5 gives 4, and -2.5 (floor -3, odd) gives
    // -2.
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

std::optional<std::int32_t> ToInt32(double value) {
    const double rounded = RoundToInteger(value);
    // The range is checked after rounding: 2147483647.4 fits, while 2147483647.5 rounds to the
    // even 2147483648 and does not.
    if (!std::isfinite(rounded) || rounded < -2147483648.0 || rounded > 2147483647.0) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(rounded);
}

std::optional<std::int32_t> ReadInt32(QStringView text) {
    return ToInt32(NumberPrefix(text));
}

QString NumberText(double value) {
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    // Both +0 and -0 give "0".
    if (value == 0.0) return QStringLiteral("0");

    const Decimal15 decimal = ToDecimal15(std::fabs(value));
    int significant = 15;
    // Trailing zeros are trimmed, keeping at least one digit.
    while (significant > 1 && decimal.digits[significant - 1] == '0')
        --significant;

    std::string out;
    out.reserve(40);
    if (value < 0) out += '-';
    const int exponent = decimal.exponent;
    // E.g. 1.5e15 has digits "15" and exponent 15, giving "1.5E+15".
    if (exponent >= 15) {
        out += decimal.digits[0];
        if (significant > 1) {
            out += '.';
            out.append(decimal.digits.data() + 1, significant - 1);
        }
        out += "E+";
        out += std::to_string(exponent);
    } else if (exponent >= 0) {
        // E.g. 1234.5 (exponent 3) writes four integer digits "1234" then ".5"; 1e14 fills its
        // integer digits past the single significant one with zeros.
        const int integerDigits = exponent + 1;
        for (int k = 0; k < integerDigits; ++k)
            out += k < significant ? decimal.digits[k] : '0';
        if (significant > integerDigits) {
            out += '.';
            out.append(decimal.digits.data() + integerDigits, significant - integerDigits);
        }
    } else {
        // Small magnitudes never use exponent form: 0.00123 (exponent -3) gets two zeros after
        // "0." and then "123".
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out.append(decimal.digits.data(), significant);
    }
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

double ExponentFormFrom(int decimals) {
    // E.g. 3 decimals give 1E+12.
    return kExponentFormFrom / std::pow(10.0, decimals);
}

QString ExponentText(double value, int significant) {
    // Zero and non-finite values give NumberText's "0", "NaN", "Infinity" or "-Infinity".
    if (value == 0.0 || !std::isfinite(value)) return NumberText(value);
    constexpr int kMostSignificant = 15;
    // "3.34661E+249": the digits, then the exponent with its sign.
    const QString written =
        QString::number(value, 'E', std::clamp(significant, 1, kMostSignificant) - 1);
    const qsizetype e = written.indexOf(QLatin1Char('E'));
    QString mantissa = written.left(e);
    // Trailing zeros are trimmed only after a point, so an integer mantissa such as "10" keeps its
    // zero; the exponent is re-read as an integer and loses any leading zeros.
    if (mantissa.contains(QLatin1Char('.'))) {
        while (mantissa.endsWith(QLatin1Char('0')))
            mantissa.chop(1);
        if (mantissa.endsWith(QLatin1Char('.'))) mantissa.chop(1);
    }
    const int exponent = written.mid(e + 1).toInt();
    return mantissa + (exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) +
           QString::number(std::abs(exponent));
}

QString FormatPattern(double value, QStringView pattern) {
    // Zeros are counted before and after the first point; every other character is ignored.
    int integerZeros = 0;
    int decimals = 0;
    bool afterPoint = false;
    for (QChar c : pattern) {
        if (c == QLatin1Char('.')) {
            afterPoint = true;
        } else if (c == QLatin1Char('0')) {
            (afterPoint ? decimals : integerZeros) += 1;
        }
    }
    if (!std::isfinite(value)) return NumberText(value);

    // Round the 15-digit decimal form, not the binary value, so 1.005 with "0.00" gives 1.01.
    std::string digits;  // all digits of |value| * 10^decimals, rounded, without leading zeros
    if (value != 0.0) {
        const Decimal15 decimal = ToDecimal15(std::fabs(value));
        // Position (count of digits) of the units of the last kept decimal, counted from d1.
        const int keep = decimal.exponent + 1 + decimals;
        // A negative keep means the value is below half the last place, e.g. 0.0004 with "0.00"
        // (keep -1) gives no digits and so "0.00". With keep 0 only the rounding can give a digit:
        // 0.005 yields "1", written as "0.01".
        if (keep >= 0) {
            std::string kept;
            for (int k = 0; k < keep; ++k)
                kept += k < 15 ? decimal.digits[k] : '0';
            const bool roundUp = keep < 15 && decimal.digits[keep] >= '5';
            if (roundUp) {
                int k = static_cast<int>(kept.size()) - 1;
                // The carry runs through trailing nines: "199" becomes "200", and "99" becomes
                // "100" by the inserted '1'.
                while (k >= 0 && kept[k] == '9')
                    kept[k--] = '0';
                if (k >= 0) {
                    ++kept[k];
                } else {
                    kept.insert(kept.begin(), '1');
                }
            }
            digits = kept;
        }
        const auto firstNonZero = digits.find_first_not_of('0');
        // Leading zeros are dropped, so a result that rounded to zero leaves digits empty.
        digits = firstNonZero == std::string::npos ? std::string() : digits.substr(firstNonZero);
    }

    // A value that rounds to zero gets no sign, so -0.001 with "0.00" gives "0.00".
    const bool negative = value < 0 && !digits.empty();
    if (static_cast<int>(digits.size()) < decimals) {
        // E.g. digits "5" with 3 decimals become "005", leaving the integer part empty; ".000"
        // then writes ".005".
        digits.insert(0, static_cast<std::size_t>(decimals) - digits.size(), '0');
    }
    std::string integerPart = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
    const std::string fractionPart = digits.substr(integerPart.size());
    if (static_cast<int>(integerPart.size()) < integerZeros) {
        integerPart.insert(0, static_cast<std::size_t>(integerZeros) - integerPart.size(), '0');
    }

    std::string out;
    if (negative) out += '-';
    out += integerPart;
    if (decimals > 0) {
        out += '.';
        out += fractionPart;
    }
    // An empty result, as for a pattern with no zeros and a value below 0.5, becomes "0".
    if (out.empty() || out == "-") out += '0';
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

QString PadNumber(std::int64_t value, int digits) {
    // Negating in unsigned arithmetic also covers the lowest int64, whose magnitude has no signed
    // form.
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string text = std::to_string(magnitude);
    if (static_cast<int>(text.size()) < digits) {
        text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    }
    // The sign goes in after the zero fill, e.g. -5 with 3 digits gives "-005".
    if (value < 0) text.insert(text.begin(), '-');
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace zq7
