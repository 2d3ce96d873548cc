/*
 * Reads the fields of a meter's reply frame from fixed byte positions: the meter number, the
 * signed value, the decimal code that turns the value into present-value text, and the four status
 * characters. It also names the unit for an input type and range code. Functions that need a full
 * read reply throw std::out_of_range on a short one, while ReplyMeter and HasReplyValue give their
 * answer without throwing.
 */
#include "monitor/core/ReplyDecoding.h"

#include <array>
#include <stdexcept>

#include "common/text/NumberText.h"

namespace zq7 {
namespace {

constexpr int kSignByte = 6;
constexpr int kDecimalCodeByte = 7;
constexpr int kDigitsByte = 8;
constexpr int kStatusByte = 14;
constexpr int kStatusCount = 4;

// A write reply taken as the answer to a read is too short: a run-time failure of the decoding.
void RequireReadReply(const QByteArray& reply) {
    // A reply needs 14 + 4 = 18 bytes, so one of 17 bytes or fewer throws.
    if (reply.size() < kStatusByte + kStatusCount) {
        throw std::out_of_range("reply too short to decode");
    }
}

struct Decimals {
    char code;
    double divisor;
    const char16_t* pattern;
    std::int32_t decimals;
};

// Each decimal code gives a divisor and a format pattern. Code '1' divides by 100 and uses "0.00",
// so a value of 12345 becomes 123.45 before formatting.
constexpr std::array<Decimals, 4> kDecimalCodes{{
    {'0', 1000, u"0.000", 3},
    {'1', 100, u"0.00", 2},
    {'2', 10, u"0.0", 1},
    {'3', 1, u"0", 0},
}};

}  // namespace

std::int32_t ReplyMeter(const QByteArray& reply) {
    constexpr int kMeterByte = 1;
    if (reply.size() < kMeterByte + 2) return -1;
    const char tens = reply[kMeterByte];
    const char ones = reply[kMeterByte + 1];
    // Bytes '0' and '7' give meter 7. A non-digit in either position gives -1, as does a reply of
    // fewer than three bytes.
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return -1;
    return (tens - '0') * 10 + (ones - '0');
}

namespace {

std::optional<std::int32_t> ValueOf(const QByteArray& reply) {
    if (reply.size() < kStatusByte + kStatusCount) return std::nullopt;
    // The sign byte goes in front of the six digits, so "-" and "001234" form "-001234" and read
    // as -1234. A value outside 32 bits gives nothing.
    const QByteArray text = reply.mid(kSignByte, 1) + reply.mid(kDigitsByte, 6);
    return ToInt32(
        NumberPrefix(std::string_view(text.constData(), static_cast<std::size_t>(text.size()))));
}

}  // namespace

bool HasReplyValue(const QByteArray& reply) {
    return ValueOf(reply).has_value();
}

std::int32_t ReplyValue(const QByteArray& reply) {
    RequireReadReply(reply);
    const std::optional<std::int32_t> value = ValueOf(reply);
    if (!value) throw std::out_of_range("reply value outside the 32-bit range");
    return *value;
}

std::optional<PvText> ReplyPvText(const QByteArray& reply) {
    // ReplyValue throws before the decimal code is looked at, so byte 7 is read only from a reply
    // long enough to hold it.
    const std::int32_t v = ReplyValue(reply);
    for (const Decimals& d : kDecimalCodes) {
        if (reply[kDecimalCodeByte] == d.code) {
            return PvText{FormatPattern(v / d.divisor, d.pattern), d.decimals};
        }
    }
    return std::nullopt;
}

QString ReplyStatusText(const QByteArray& reply, int i) {
    RequireReadReply(reply);
    // The byte goes through unsigned char so that one above 127 becomes that Latin-1 character
    // rather than a negative code.
    return QString(QChar(static_cast<unsigned char>(reply[kStatusByte + i])));
}

std::optional<QString> UnitText(std::int32_t u, std::int32_t v) {
    // Only one range code switches the unit of each current type. For type 1, code 5 gives "A" and
    // any other code gives "mA"; for type 0, code 0 gives "mV".
    switch (u) {
        case 0:
            return v == 0 ? QStringLiteral("mV") : QStringLiteral("V");
        case 1:
            return v == 5 ? QStringLiteral("A") : QStringLiteral("mA");
        case 2:
            return QStringLiteral("V");
        case 3:
            return v == 2 ? QStringLiteral("A") : QStringLiteral("mA");
        default:
            return std::nullopt;
    }
}

}  // namespace zq7
