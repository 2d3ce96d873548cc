/*
 * Tests how a selected time window becomes the plotted range and its X labels. The fixture writes
 * samples as a tab-separated data file in a temporary folder and loads it into one SampleState
 * through LoadDataFile. Select sets SelStartTime and SelEndTime and then calls ApplyXRange, while
 * RelabelRange only relabels the current range in another format. Tests check the range values and
 * labels, RangeFirst and RangeLast, the elapsed-time text, the axis titles, and the crosshair
 * readouts from Crosshair.h.
 */
#include "viewer/core/XRange.h"

#include "viewer/core/Crosshair.h"
#include "viewer/core/DataFileLoader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/viewer/RangeContents.h"

namespace zq7 {
namespace {

class XRangeTest : public ::testing::Test {
protected:
    // Loads lines of "stamp TAB value", the stamp's date and time split at its first blank.
    void Load(const std::vector<std::pair<const char*, int>>& samples) {
        QByteArray bytes;
        for (const auto& [stamp, value] : samples) {
            QByteArray line(stamp);
            // Only the first blank becomes a tab, giving the date and time columns. Each line then
            // adds the value and a V column and ends in CR LF.
            line.replace(line.indexOf(' '), 1, "\t");
            bytes += line + '\t' + QByteArray::number(value) + "\tV\r\n";
        }
        const QString path = dir_.filePath(QStringLiteral("data.ZQ7"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        // No header is written, so every line is a sample. Tests that relabel without selecting
        // rely on the loaded range covering all of them.
        LoadDataFile(state_, path);
    }

    void Select(const char* start, const char* end, XLabelFormat format) {
        state_.SelStartTime = start;
        state_.SelEndTime = end;
        ApplyXRange(state_, format);
    }

    std::vector<double> RangeValues() const { return test::RangeValuesOf(state_); }
    std::vector<QString> Labels() const { return test::RangeLabelsOf(state_); }

    QTemporaryDir dir_;
    SampleState state_;
};

TEST_F(XRangeTest, BothBoundsAreInclusive) {
    Load({{"2024-01-05 10:00:00", 0},
          {"2024-01-05 10:00:01", 1},
          {"2024-01-05 10:00:02", 2},
          {"2024-01-05 10:00:03", 3},
          {"2024-01-05 10:00:04", 4}});

    Select("2024-01-05 10:00:01", "2024-01-05 10:00:03", XLabelFormat::DateTime);

    EXPECT_EQ(RangeValues(), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(Labels(), (std::vector<QString>{"2024-01-05 10:00:01", "2024-01-05 10:00:02",
                                              "2024-01-05 10:00:03"}));
    // RangeFirst and RangeLast are 1-based positions in the file: values 1 to 3 are the second to
    // fourth samples, so 2 and 4.
    EXPECT_EQ(state_.RangeFirst, 2);
    EXPECT_EQ(state_.RangeLast, 4);
    EXPECT_EQ(state_.LoadCount, 5);
    // Selecting narrows only the range: the loaded count and all the values stay at five.
    EXPECT_EQ(state_.AllValues.size(), 5u);
}

TEST_F(XRangeTest, ASelectionWithoutSamplesGivesAnEmptyRange) {
    Load({{"2024-01-05 10:00:00", 0}, {"2024-01-05 10:00:05", 1}});
    const std::pair<const char*, const char*> selections[] = {
        {"2024-01-05 10:00:05", "2024-01-05 10:00:00"},  // start after end
        {"2024-01-05 10:00:01", "2024-01-05 10:00:04"},  // a stretch without samples
        {"2024-01-05 10:00:00", "2024-13-05 10:00:05"},  // an end that is no date
    };
    for (const auto& [start, end] : selections) {
        Select(start, end, XLabelFormat::ElapsedTime);
        EXPECT_TRUE(state_.RangeValues.empty()) << start;
        EXPECT_TRUE(state_.RangeLabels.empty());
        // An empty range is marked by RangeFirst 1 and RangeLast 0. The selection texts are kept
        // as given, even an end that is no date.
        EXPECT_EQ(state_.RangeFirst, 1);
        EXPECT_EQ(state_.RangeLast, 0);
        EXPECT_EQ(state_.SelStartTime, start);
        // Relabelling an empty range must leave it empty in any format.
        RelabelRange(state_, XLabelFormat::Time);
        EXPECT_TRUE(state_.RangeLabels.empty());
    }
}

TEST_F(XRangeTest, UnreadableStampsAreKeptButNeverTaken) {
    Load({{"2024-01-05 10:00:00", 0},
          {"2024-01-05 25:00:01", 1},  // no time of day
          {"yesterday noon", 2},
          {"2024-01-05 10:00:03", 3}});
    // Both unreadable stamps still count as loaded samples.
    ASSERT_EQ(state_.LoadCount, 4);

    RelabelRange(state_, XLabelFormat::Time);
    // An unreadable stamp gets an empty label in every format.
    EXPECT_EQ(Labels(), (std::vector<QString>{"10:00:00", "", "", "10:00:03"}));
    RelabelRange(state_, XLabelFormat::ElapsedTime);
    // The first sample's elapsed label is a plain "0". Later ones count from the first stamp, so
    // 10:00:03 minus 10:00:00 gives 0:00:03.
    EXPECT_EQ(Labels(), (std::vector<QString>{"0", "", "", "0:00:03"}));

    Select("2024-01-05 10:00:00", "2024-01-05 23:59:59", XLabelFormat::DateTime);
    // A window covering the rest of the day takes only the readable stamps, values 0 and 3.
    EXPECT_EQ(RangeValues(), (std::vector<double>{0, 3}));
    EXPECT_EQ(Labels(), (std::vector<QString>{"2024-01-05 10:00:00", "2024-01-05 10:00:03"}));
}

TEST_F(XRangeTest, ElapsedTimeCountsFromAFirstStampThatCanBeRead) {
    Load({{"2024-01-05 99:00:00", 0}, {"2024-01-05 10:00:01", 1}, {"2024-01-05 10:00:02", 2}});

    RelabelRange(state_, XLabelFormat::ElapsedTime);

    // The first sample still reads "0", but with its stamp unreadable there is no base to count
    // from, so the readable stamps after it get no label.
    EXPECT_EQ(Labels(), (std::vector<QString>{"0", "", ""}));
}

TEST_F(XRangeTest, LabelFormats) {
    Load({{"2024-01-05 09:08:07", 0},
          {"2024-01-05 09:08:08", 1},
          {"2024-01-05 09:09:08", 2},
          {"2024-01-05 10:10:12", 3},
          {"2024-01-06 10:08:07", 4}});

    RelabelRange(state_, XLabelFormat::ElapsedTime);
    // Each label is the stamp minus the first: 09:09:08 is 61 s later, so 0:01:01. 10:08:07 on the
    // next day is 90000 s, shown as 25:00:00 because hours do not wrap at a day.
    EXPECT_EQ(Labels(), (std::vector<QString>{"0", "0:00:01", "0:01:01", "1:02:05", "25:00:00"}));
    // The labels keep the format that built them.
    EXPECT_EQ(state_.RangeLabels.Format(), XLabelFormat::ElapsedTime);

    RelabelRange(state_, XLabelFormat::Time);
    EXPECT_EQ(Labels(),
              (std::vector<QString>{"09:08:07", "09:08:08", "09:09:08", "10:10:12", "10:08:07"}));

    RelabelRange(state_, XLabelFormat::DateTime);
    // DateTime labels keep the whole stamp, date included.
    EXPECT_EQ(state_.RangeLabels[4], "2024-01-06 10:08:07");
}

TEST_F(XRangeTest, ElapsedTimeCountsFromTheFirstSampleOfTheRangeTaken) {
    Load({{"2024-01-05 10:00:00", 0},
          {"2024-01-05 10:00:10", 1},
          {"2024-01-05 10:00:20", 2},
          {"2024-01-05 10:00:15", 3}});  // the clock was set back

    // Samples are taken by time, not by position. The 10:00:20 sample between the bounds is
    // skipped, while the set-back 10:00:15 is taken.
    Select("2024-01-05 10:00:10", "2024-01-05 10:00:15", XLabelFormat::ElapsedTime);

    // Positions 2 and 4: not one block of the file.
    EXPECT_EQ(RangeValues(), (std::vector<double>{1, 3}));
    // Elapsed time counts from the first sample taken, 10:00:10, not from the file's first stamp,
    // so 10:00:15 reads 0:00:05.
    EXPECT_EQ(Labels(), (std::vector<QString>{"0", "0:00:05"}));
    EXPECT_EQ(state_.RangeFirst, 2);
    EXPECT_EQ(state_.RangeLast, 4);

    RelabelRange(state_, XLabelFormat::DateTime);
    EXPECT_EQ(Labels(), (std::vector<QString>{"2024-01-05 10:00:10", "2024-01-05 10:00:15"}));

    Select("2024-01-05 10:00:20", "2024-01-05 10:00:20", XLabelFormat::ElapsedTime);
    // A range of a single sample reads just "0".
    EXPECT_EQ(Labels(), std::vector<QString>{"0"});
}

TEST_F(XRangeTest, ARangeThatLeavesTheBlockAfterSomeSamplesKeepsThemAll) {
    Load({{"2024-01-05 10:00:10", 0},
          {"2024-01-05 10:00:11", 1},
          {"2024-01-05 10:00:12", 2},
          {"2024-01-05 10:00:05", 3},  // the clock was set back
          {"2024-01-05 10:00:13", 4}});

    Select("2024-01-05 10:00:10", "2024-01-05 10:00:13", XLabelFormat::ElapsedTime);

    // The set-back 10:00:05 falls outside the window and is dropped, while the samples on either
    // side are kept. RangeFirst 1 and RangeLast 5 span from the first sample taken to the last.
    EXPECT_EQ(RangeValues(), (std::vector<double>{0, 1, 2, 4}));
    EXPECT_EQ(Labels(), (std::vector<QString>{"0", "0:00:01", "0:00:02", "0:00:03"}));
    EXPECT_EQ(state_.RangeFirst, 1);
    EXPECT_EQ(state_.RangeLast, 5);
}

TEST(TimeStampList, StampsReadAsParseTimeStampReadsTheirText) {
    // The stamps mix valid and invalid days (29 February in a leap year and in years that are not,
    // 31 April, month 0), hours, minutes and seconds past their range, years 0099, 0100 and 9999,
    // a trailing blank and unpadded fields.
    const std::pair<const char*, const char*> stamps[] = {
        {"2024-01-05", "09:08:07"},  {"2000-02-29", "23:59:59"}, {"1900-02-29", "00:00:00"},
        {"2023-02-29", "12:00:00"},  {"2024-04-31", "12:00:00"}, {"2024-00-10", "12:00:00"},
        {"2024-01-05", "24:00:00"},  {"2024-01-05", "10:60:00"}, {"2024-01-05", "10:00:60"},
        {"0099-12-31", "10:00:00"},  {"0100-01-01", "00:00:00"}, {"9999-12-31", "23:59:59"},
        {"2024-01-05", "10:00:00 "}, {"2024-1-5", "10:00:00"},
    };
    TimeStampList list;
    for (const auto& [date, time] : stamps)
        list.Append(date, time);
    for (qsizetype i = 0; i < list.size(); ++i)
        EXPECT_EQ(list.Serial(i), ParseTimeStamp(list[i])) << list[i].toStdString();
}

TEST(ElapsedTimeText, HoursAreNotLimitedAndTruncateTowardZero) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0:00:00"},    {1, "0:00:01"},      {61, "0:01:01"},
        {3725, "1:02:05"}, {90000, "25:00:00"}, {-61, "0:-01:-01"},
    };
    // Truncating division splits the seconds: 3725 gives 1 h, 2 min and 5 s, and -61 gives 0 hours
    // with -1 minutes and -1 seconds, each carrying its own sign. ElapsedTimeText(0) is "0:00:00",
    // unlike the plain "0" range label.
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(ElapsedTimeText(seconds), text) << text;
}

TEST(SetAxisTitles, NamesTheXAxisByTheCheckedFormat) {
    EXPECT_EQ(SetAxisTitles(XLabelFormat::DateTime).xTitle, "Date / Time");
    EXPECT_EQ(SetAxisTitles(XLabelFormat::Time).xTitle, "Time");
    EXPECT_EQ(SetAxisTitles(XLabelFormat::ElapsedTime).xTitle, "Elapsed Time");
    // The legend stays "PV" whatever the format.
    EXPECT_EQ(SetAxisTitles(XLabelFormat::Time).legend, "PV");
}

TEST_F(XRangeTest, CrosshairXReadsTheLabelOfTheNearestPoint) {
    Load({{"2024-01-05 10:00:00", 0},
          {"2024-01-05 10:00:01", 1},
          {"2024-01-05 10:00:02", 2},
          {"2024-01-05 10:00:03", 3}});
    // The X value is rounded to an index with halves going away from zero: 2.5 picks index 3, and
    // -0.5 gives -1, which like 3.5 (index 4) lies outside the four labels. NaN gives no label.
    const std::pair<double, const char*> cases[] = {
        {2.5, "2024-01-05 10:00:03"},
        {2.49, "2024-01-05 10:00:02"},
        {-0.49, "2024-01-05 10:00:00"},
        {-0.5, ""},
        {3.5, ""},
        {std::numeric_limits<double>::quiet_NaN(), ""},
    };
    for (const auto& [xv, label] : cases) {
        EXPECT_EQ(CrosshairXText(xv, state_.RangeLabels), label) << xv;
    }
}

TEST(Crosshair, YReadoutPatterns) {
    // The pattern is a point followed by one zero per decimal. Zero or negative decimals give a
    // plain "0".
    EXPECT_EQ(YReadoutPattern(0), "0");
    EXPECT_EQ(YReadoutPattern(3), ".000");
    EXPECT_EQ(YReadoutPattern(-2), "0");
    EXPECT_EQ(YReadoutPattern(2147483647).size(), 31);

    // A zero integer part is dropped, so 0.257 at 2 decimals reads ".26", and -0.125 rounds its
    // half away from zero to "-.13".
    EXPECT_EQ(CrosshairYText(0.257, 2), ".26");
    EXPECT_EQ(CrosshairYText(0.257, 0), "0");
    EXPECT_EQ(CrosshairYText(0.5, 3), ".500");
    EXPECT_EQ(CrosshairYText(12.3456, 3), "12.346");
    // A value beyond what a double holds decimals for is no wall of digits in its panel: the
    // pattern shows at most 15 significant digits.
    EXPECT_EQ(CrosshairYText(-2e249, 3), "-2E+249");
    EXPECT_EQ(CrosshairYText(1.5e15, 2), "1.5E+15");
    // 5e14 has 15 integer digits, and with 3 decimals that makes 18, so it switches to exponent
    // form. 9e14 with no decimals has exactly 15 digits and stays plain, as 999999999999.500 does.
    EXPECT_EQ(CrosshairYText(5e14, 3), "5E+14");
    // In exponent form the mantissa keeps six significant digits, so 1.23456789 becomes 1.23457.
    EXPECT_EQ(CrosshairYText(1.23456789e12, 3), "1.23457E+12");
    EXPECT_EQ(CrosshairYText(999999999999.5, 3), "999999999999.500");
    EXPECT_EQ(CrosshairYText(9e14, 0), "900000000000000");
    EXPECT_EQ(CrosshairYText(12345678901234.5, 1), "12345678901234.5");
    EXPECT_EQ(CrosshairYText(-0.125, 2), "-.13");
}

TEST(Crosshair, AYReadoutThatDoesNotFitIsRoundedAndKeepsItsExponent) {
    struct Case {
        double yv;
        int decimals;
        int room;  // characters that fit, 0 for any number
        const char* expected;
    };
    // A readout that fails fits is shortened by dropping mantissa digits while the exponent stays.
    // At 10 characters -3.35E+249 fits. At 3 the result is -3E+249, the shortest form, even though
    // it still does not fit. 123456789012.345 has 16 characters, so at 12 it turns to exponent
    // form, and Infinity is kept whatever the room.
    const Case cases[] = {
        {-3.34661354247012e249, 3, 0, "-3.34661E+249"},
        {-3.34661354247012e249, 3, 13, "-3.34661E+249"},
        {-3.34661354247012e249, 3, 10, "-3.35E+249"},
        {-3.34661354247012e249, 3, 3, "-3E+249"},
        {1e17, 0, 0, "1E+17"},
        {123456789012.345, 3, 0, "123456789012.345"},
        {123456789012.345, 3, 12, "1.23457E+11"},
        {0.5, 30, 12, "5E-1"},
        {12.5, 1, 12, "12.5"},
        {std::numeric_limits<double>::infinity(), 0, 3, "Infinity"},
    };
    for (const Case& c : cases) {
        const ReadoutFits fits = [&c](const QString& text) {
            return c.room == 0 || text.size() <= c.room;
        };
        EXPECT_EQ(CrosshairYText(c.yv, c.decimals, fits), c.expected) << c.expected;
    }
}

}  // namespace
}  // namespace zq7
