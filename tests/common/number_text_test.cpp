/*
 * Tests reading and writing numbers with a point, whatever the C locale. NumberPrefix reads the
 * number at the start of a text. RoundToInteger, ToInt32 and ReadInt32 turn values into integers,
 * with halves going to the even neighbour. NumberText, ExponentText, FormatPattern and PadNumber
 * turn a double into text, and FormatPattern rounds halves away from zero instead. The last test
 * sets a decimal-comma locale and expects the same results.
 */
#include "common/text/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace zq7 {
namespace {

// A text and the double NumberPrefix must read from it.
struct PrefixCase {
    const char* text;
    double expected;
};

TEST(NumberPrefix, ReadsTheNumberAtTheStart) {
    // Spaces, tabs and newlines before the number are skipped, but a carriage return stops the
    // read ("\r12" gives 0). A comma, a blank or a second point ends the number. An exponent
    // without digits is left out, so "1E+" gives 1, and a sign without digits gives 0.
    const PrefixCase cases[] = {
        {"", 0},           {"abc", 0},          {"12", 12},         {"  \t\n12", 12},
        {"-1.5", -1.5},    {"+7", 7},           {".5", 0.5},        {"5.", 5},
        {"12,5", 12},      {"1,234", 1},        {"12 456", 12},     {"1.2.3", 1.2},
        {"1E+308", 1e308}, {"1E+108", 1e108},   {"2.5e-3", 0.0025}, {"1E", 1},
        {"1E+", 1},        {"1Ex", 1},          {"-", 0},           {".", 0},
        {"- 5", 0},        {"0012.340", 12.34}, {"12abc", 12},      {"\r12", 0},
        {"1e-400", 0},     {"-0", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberPrefix(QString::fromLatin1(c.text)), c.expected) << c.text;
        // The QString and the std::string_view forms must agree on every case.
        EXPECT_EQ(NumberPrefix(std::string_view(c.text)), c.expected) << c.text;
    }
}

TEST(NumberPrefix, BeyondTheDoublesGivesASignedInfinityOrZero) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const std::string zeros(400, '0');
    // The digits and the exponent decide together, so 400 zeros after "0." with e+5 is still 0,
    // while 1 followed by 400 zeros with e-400 is 1. Overflow gives an infinity and underflow a
    // zero, each keeping the sign.
    const std::pair<std::string, double> cases[] = {
        {"1E+400", kInfinity},
        {"-1E+99999999999999999999", -kInfinity},
        {"1e-400", 0},
        // The digits alone, or with an exponent of the other sign, decide as much.
        {"1" + zeros, kInfinity},
        {"1" + zeros + "e-10", kInfinity},
        {"0." + zeros + "1", 0},
        {"-0." + zeros + "1", -0.0},
        {"0." + zeros + "1e+5", 0},
        {"100000e-400", 0},
        {"0.0001e+311", 1e307},
        {"1" + zeros + "e-400", 1},
        {"0." + zeros + "1e+450", 1e49},
    };
    for (const auto& [text, expected] : cases) {
        const double value = NumberPrefix(std::string_view(text));
        EXPECT_EQ(value, expected) << text.substr(0, 40);
        EXPECT_EQ(std::signbit(value), std::signbit(expected)) << text.substr(0, 40);
    }
    // An infinity does not fit an int32, so ToInt32 gives no value.
    EXPECT_FALSE(ToInt32(NumberPrefix(u"1E+400")).has_value());
}

// Long digit strings read to the nearest double without drift, as 300 zeros then 1 giving exactly
// 1e-301 shows.
TEST(NumberPrefix, IsExactForLongDigitStrings) {
    const QString longText = QStringLiteral("0.") + QString(300, QLatin1Char('0')) + "1";
    EXPECT_EQ(NumberPrefix(longText), 1e-301);
    EXPECT_EQ(NumberPrefix(u"0.1"), 0.1);
    EXPECT_EQ(NumberPrefix(u"123456789012345678"), 123456789012345678.0);
}

TEST(RoundToInteger, HalvesGoToTheEvenNeighbour) {
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4; -0.4 gives a negative zero.
    const std::pair<double, double> cases[] = {{2.5, 2},   {3.5, 4},     {-2.5, -2}, {-3.5, -4},
                                               {0.5, 0},   {1.5, 2},     {2.49, 2},  {2.51, 3},
                                               {-0.4, -0}, {150.5, 150}, {7, 7}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(RoundToInteger(value), expected) << value;
}

TEST(ToInt32, RefusesWhatDoesNotFit) {
    // Rounding comes before the range check, so 2147483647.4 fits while 2147483648 and NaN give no
    // value. ReadInt32 reads the prefix and then rounds half to even.
    EXPECT_EQ(ToInt32(2147483647.4), 2147483647);
    EXPECT_FALSE(ToInt32(2147483648.0).has_value());
    EXPECT_EQ(ToInt32(-2147483648.0), std::numeric_limits<std::int32_t>::min());
    EXPECT_FALSE(ToInt32(-2147483649.0).has_value());
    EXPECT_FALSE(ToInt32(std::nan("")).has_value());
    EXPECT_EQ(ReadInt32(u" 2.5"), 2);
    EXPECT_EQ(ReadInt32(u"3.5abc"), 4);
}

TEST(NumberText, ShortestTextOfAtMost15SignificantDigits) {
    // At most 15 significant digits are kept and trailing zeros are dropped, so 0.1 + 0.2 prints
    // as 0.3. From 1E+15 on the text switches to exponent form. 999999999999999.9 rounds up to 16
    // digits and so prints as 1E+15.
    const std::pair<double, const char*> cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {12.34, "12.34"},
        {12.340, "12.34"},
        {-1.5, "-1.5"},
        {100, "100"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {-0.05, "-0.05"},
        {0.00001, "0.00001"},
        {123456789012345, "123456789012345"},
        {999999999999999, "999999999999999"},
        {999999999999999.9, "1E+15"},
        {1e15, "1E+15"},
        {1.5e15, "1.5E+15"},
        {1e108, "1E+108"},
        {-1e108, "-1E+108"},
        {1e308, "1E+308"},
        {1.23456789012345678e20, "1.23456789012346E+20"},
        {2147483647, "2147483647"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(NumberText(value), expected) << expected;
}

TEST(ExponentText, RoundsToTheDigitsAndKeepsTheExponent) {
    struct Case {
        double value;
        int significant;
        const char* expected;
    };
    // The mantissa is rounded to the given number of significant digits, and a carry moves the
    // exponent: 9.9999999999999995e16 at 6 digits gives 1E+17. A count of 0 still gives one digit,
    // 99 is held to 15, and zero prints as "0".
    const Case cases[] = {
        {-3.34661354247012e249, 6, "-3.34661E+249"},
        {-3.34661354247012e249, 1, "-3E+249"},
        {1e17, 6, "1E+17"},
        {9.9999999999999995e16, 6, "1E+17"},
        {1.000000000000001e17, 15, "1E+17"},
        {1.26e17, 2, "1.3E+17"},
        {2.5e-7, 6, "2.5E-7"},
        {123456, 3, "1.23E+5"},
        {1.79769313486231e308, 6, "1.79769E+308"},
        {5, 0, "5E+0"},
        {1.23456789012345678e20, 99, "1.23456789012346E+20"},
        {0, 6, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExponentText(c.value, c.significant), c.expected) << c.expected;
}

TEST(FormatPattern, PatternsRoundHalvesAwayFromZero) {
    struct Case {
        double value;
        const char* pattern;
        const char* expected;
    };
    // The zeros after the point set the decimals, and the zeros before it set the minimum integer
    // digits. A pattern starting with "." gives no leading zero. 1.005 gives 1.01 even though its
    // double lies just below 1.005. A result that rounds to zero loses its minus sign.
    const Case cases[] = {
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {7, "00", "07"},
        {-3, "00", "-03"},
        {123, "00", "123"},
        {0.5, ".000", ".500"},
        {-0.5, ".000", "-.500"},
        {12.3456, ".000", "12.346"},
        {0.257, ".00", ".26"},
        {0.9996, ".000", "1.000"},
        {1.234, "0.000", "1.234"},
        {-0.05, "0.000", "-0.050"},
        {0, "0.000", "0.000"},
        {0, ".000", ".000"},
        {12.34, "0.00", "12.34"},
        {-0.5, "0.00", "-0.50"},
        {123.4, "0.0", "123.4"},
        {-5, "0.0", "-5.0"},
        {1.005, "0.00", "1.01"},
        {0.0004, "0.000", "0.000"},
        {-0.0004, "0.000", "0.000"},
        {0.0005, "0.000", "0.001"},
        {9.5, "0", "10"},
        {1e20, "0", "100000000000000000000"},
        {0.26, "0", "0"},
        {99.96, "0.0", "100.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatPattern(c.value, QString::fromLatin1(c.pattern)), c.expected)
            << c.value << " " << c.pattern;
    }
}

TEST(PadNumber, FillsToTheWidthAndKeepsTheSign) {
    // Zero-pads up to the width without ever cutting digits, and puts the minus sign before the
    // zeros.
    EXPECT_EQ(PadNumber(0, 2), "00");
    EXPECT_EQ(PadNumber(99, 2), "99");
    EXPECT_EQ(PadNumber(123, 2), "123");
    EXPECT_EQ(PadNumber(-3, 2), "-03");
    EXPECT_EQ(PadNumber(5, 6), "000005");
}

TEST(NumberText, IgnoresTheCLocale) {
    // A decimal-comma locale, as QApplication would install for a German user.
    const char* applied = std::setlocale(LC_ALL, "de_DE.UTF-8");
    if (applied == nullptr) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    EXPECT_EQ(NumberText(-1.5), "-1.5");
    EXPECT_EQ(NumberPrefix(u"1.5"), 1.5);
    EXPECT_EQ(FormatPattern(0.5, u".000"), ".500");
    std::setlocale(LC_ALL, "C");
}

}  // namespace
}  // namespace zq7
