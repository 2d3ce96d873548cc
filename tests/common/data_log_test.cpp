/*
 * Tests the text form of one data-log line and the naming of data-log files. DataLogLine::Format
 * writes a tab-separated line of date, time, value and unit that ends in CR LF. Split, TimeStamp
 * and Value read such a line back. DataLogFile builds a file path from a DataLogNaming, a meter
 * number and the current time. In the by-date form, that path's day comes from comparing time
 * texts against a day-change hour and minute.
 */
#include "common/datalog/DataLogFile.h"
#include "common/datalog/DataLogLine.h"

#include <QDir>

#include <gtest/gtest.h>

namespace zq7 {
namespace {

// Builds the SerialTime that every case passes in from calendar fields, so the cases read as plain
// dates and times.
SerialTime At(int y, int mo, int d, int h, int mi, int s) {
    return ToSerialTime({y, mo, d, h, mi, s});
}

TEST(DataLogLine, FormatsTheExampleLineIn29Bytes) {
    // The 29 bytes are 10 for the date, 8 for the time, 5 for "12.34", 1 for the unit, 3 tabs and
    // the 2-byte CR LF.
    const QByteArray line = DataLogLine::Format(At(2024, 3, 5, 14, 7, 30), u"12.340", u"V");
    EXPECT_EQ(line, QByteArray("2024-03-05\t14:07:30\t12.34\tV\r\n"));
    EXPECT_EQ(line.size(), 29);
}

TEST(DataLogLine, WritesTheDisplayedValueAsNumberText) {
    // The displayed value is written as its shortest number text. Trailing zeros go, "-0.050"
    // becomes "-0.05", and both an empty text and "0.000" become "0".
    const std::pair<const char16_t*, const char*> cases[] = {
        {u"12.340", "12.34"}, {u"-1.50", "-1.5"},   {u"0.0", "0"},  {u"100", "100"},
        {u"", "0"},           {u"-0.050", "-0.05"}, {u"0.000", "0"}};
    for (const auto& [pv, value] : cases) {
        const QByteArray line = DataLogLine::Format(At(2024, 1, 2, 3, 4, 5), pv, u"");
        // With an empty unit the line still has its third tab before CR LF, so the line keeps four
        // fields.
        EXPECT_EQ(line, QByteArray("2024-01-02\t03:04:05\t") + value + "\t\r\n") << value;
    }
}

TEST(DataLogLine, ReaderAcceptsExactlyFourFields) {
    std::array<std::string_view, 4> f;
    ASSERT_TRUE(DataLogLine::Split("2024-03-05\t14:07:30\t12.34\tV", f));
    EXPECT_EQ(f[2], "12.34");
    EXPECT_TRUE(DataLogLine::Split("a\tb\tc\t", f));  // an empty unit still gives four fields
    EXPECT_EQ(f[3], "");
    EXPECT_FALSE(DataLogLine::Split("a\tb\tc", f));
    EXPECT_FALSE(DataLogLine::Split("a\tb\tc\td\t", f));
    EXPECT_FALSE(DataLogLine::Split("", f));
}

TEST(DataLogLine, ReaderTimeStampAndValue) {
    // The date loses its leading blanks and is joined to the time by one space, while the time's
    // trailing blank stays.
    EXPECT_EQ(DataLogLine::TimeStamp("  2024-03-05", " 14:07:30 "), "2024-03-05 14:07:30 ");
    // Apart from the text that maps to kNoValue, Value reads only the number at the start, so
    // "12,5" gives 12 and "abc" gives 0.
    EXPECT_EQ(DataLogLine::Value("1E+308"), kNoValue);
    EXPECT_EQ(DataLogLine::Value("12,5"), 12);
    EXPECT_EQ(DataLogLine::Value("-1.5"), -1.5);
    EXPECT_EQ(DataLogLine::Value("abc"), 0);
}

// Turns native separators into forward slashes, so the expected paths compare alike on every
// platform.
QString Name(const DataLogNaming& naming, int meter, SerialTime now) {
    return QDir::fromNativeSeparators(DataLogFile(naming, meter, now));
}

TEST(DataLogFile, NamesWithAndWithoutDate) {
    // The fields are folder, name prefix, the by-date flag, and the day-change hour and minute.
    // Without a date, the name is prefix, underscore, the meter number padded to two digits, and
    // ".ZQ7".
    DataLogNaming naming{"/data", "ZQ7", false, 0, 0};
    EXPECT_EQ(Name(naming, 0, At(2024, 3, 6, 1, 0, 0)), "/data/ZQ7_00.ZQ7");
    EXPECT_EQ(Name(naming, 99, At(2024, 3, 6, 1, 0, 0)), "/data/ZQ7_99.ZQ7");
    naming.byDate = true;
    EXPECT_EQ(Name(naming, 1, At(2024, 3, 6, 0, 0, 0)), "/data/ZQ7_01_20240306.ZQ7");
}

TEST(DataLogFile, DayChangeIsATextComparison) {
    struct Case {
        int hour, minute;
        SerialTime now;
        const char* day;
    };
    // The day is now's date, or the day before when now's "hh:mm:ss" text sorts before the
    // day-change time. So 06:29:59 against 06:30 gives 20240305, while 06:30:00 gives 20240306.
    // The day before 2024-03-01 is 20240229, because 2024 is a leap year.
    const Case cases[] = {
        {6, 30, At(2024, 3, 6, 6, 29, 59), "20240305"},
        {6, 30, At(2024, 3, 6, 6, 30, 0), "20240306"},
        {0, 0, At(2024, 3, 1, 0, 0, 0), "20240301"},
        {24, 0, At(2024, 3, 6, 23, 59, 59), "20240305"},  // "24:00:00" is after every time
        {-1, 0, At(2024, 3, 6, 0, 0, 0), "20240306"},     // "-01:00:00" is before every time
        {6, 30, At(2024, 3, 1, 6, 0, 0), "20240229"},
    };
    for (const Case& c : cases) {
        const DataLogNaming naming{"/d", "P", true, c.hour, c.minute};
        EXPECT_EQ(Name(naming, 7, c.now), QString("/d/P_07_%1.ZQ7").arg(c.day)) << c.day;
    }
}

}  // namespace
}  // namespace zq7
