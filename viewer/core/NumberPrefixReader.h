#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zq7 {

// NumberPrefix of a text that comes in pieces, of any length: each piece is read as it comes, and
// of the number only what decides its double is kept: its first 800 significant digits (more than
// the 768 a double can need), whether a later one is not 0, and the powers of ten that its point
// and exponent give.
class NumberPrefixReader {
public:
    // Reads the next piece of the text.
    void Add(std::string_view piece);
    // A short text that NumberPrefix reads as the number at the start of all pieces read.
    std::string Text() const;
    // Forgets every piece read.
    void Clear() { *this = NumberPrefixReader(); }

private:
    enum class Phase { Blanks, Mantissa, ExponentMark, ExponentSign, ExponentDigits, Done };

    void Read(char c);
    void ReadDigit(char c);

    Phase phase_ = Phase::Blanks;
    bool negative_ = false;
    bool sawDigit_ = false;
    bool sawPoint_ = false;
    std::string digits_;           // the significant digits kept
    bool nonZeroDropped_ = false;  // a significant digit after them was not 0
    std::int64_t power_ = 0;       // the number is 0.<digits> times 10 to this power
    bool exponentNegative_ = false;
    std::int64_t exponent_ = 0;  // counted from the exponent's first digit on
};

}  // namespace zq7
