#include "viewer/core/NumberPrefixReader.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace zq7 {
namespace {

constexpr std::size_t kKeptDigits = 800;
// An exponent beyond this makes every number with a digit other than 0 an infinity or 0, as a
// larger one would: the sum with the point's power stays far from overflowing.
constexpr std::int64_t kLargestExponent = std::int64_t{1} << 50;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

void NumberPrefixReader::Add(std::string_view piece) {
    for (const char c : piece) {
        if (phase_ == Phase::Done) return;
        Read(c);
    }
}

void NumberPrefixReader::Read(char c) {
    switch (phase_) {
        case Phase::Blanks:
            if (c == ' ' || c == '\t' || c == '\n') return;
            phase_ = Phase::Mantissa;
            if (c == '+' || c == '-') {
                negative_ = c == '-';
                return;
            }
            [[fallthrough]];
        case Phase::Mantissa:
            if (IsDigit(c)) {
                ReadDigit(c);
            } else if (c == '.' && !sawPoint_) {
                sawPoint_ = true;
            } else {
                // An exponent counts only after a digit of the mantissa.
                phase_ = (c == 'E' || c == 'e') && sawDigit_ ? Phase::ExponentMark : Phase::Done;
            }
            return;
        case Phase::ExponentMark:
            if (c == '+' || c == '-') {
                exponentNegative_ = c == '-';
                phase_ = Phase::ExponentSign;
                return;
            }
            [[fallthrough]];
        case Phase::ExponentSign:
            if (!IsDigit(c)) {
                phase_ = Phase::Done;
                return;
            }
            phase_ = Phase::ExponentDigits;
            [[fallthrough]];
        case Phase::ExponentDigits:
            if (IsDigit(c)) {
                exponent_ = std::min(exponent_ * 10 + (c - '0'), kLargestExponent);
            } else {
                phase_ = Phase::Done;
            }
            return;
        case Phase::Done:
            return;
    }
}

void NumberPrefixReader::ReadDigit(char c) {
    sawDigit_ = true;
    if (digits_.empty() && c == '0') {
        // A leading 0 moves the point only behind it.
        if (sawPoint_) --power_;
        return;
    }
    if (!sawPoint_) ++power_;
    if (digits_.size() < kKeptDigits) {
        digits_ += c;
    } else if (c != '0') {
        nonZeroDropped_ = true;
    }
}

std::string NumberPrefixReader::Text() const {
    if (!sawDigit_) return {};
    std::string text = negative_ ? "-" : "";
    if (digits_.empty()) return text + '0';
    text += "0.";
    text += digits_;
    // Any digit other than 0 after the kept ones rounds as the dropped digits do.
    if (nonZeroDropped_) text += '1';
    std::array<char, 24> power{};
    const auto written = std::to_chars(power.data(), power.data() + power.size(),
                                       power_ + (exponentNegative_ ? -exponent_ : exponent_));
    text += 'e';
    text.append(power.data(), written.ptr);
    return text;
}

}  // namespace zq7
