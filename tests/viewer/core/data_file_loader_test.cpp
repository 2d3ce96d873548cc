#include "viewer/core/DataFileLoader.h"

#include "common/datalog/DataLogLine.h"
#include "viewer/core/XRange.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "RangeContents.h"

namespace zq7 {
namespace {

class DataFileLoaderTest : public ::testing::Test {
protected:
    QString Write(const QByteArray& bytes, const QString& name = QStringLiteral("data.ZQ7")) {
        const QString path = dir_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    std::vector<QString> Times() const {
        std::vector<QString> times;
        for (qsizetype i = 0; i < state_.AllTimes.size(); ++i)
            times.push_back(state_.AllTimes[i]);
        return times;
    }

    std::vector<double> RangeValues() const { return test::RangeValuesOf(state_); }
    std::vector<QString> Labels() const { return test::RangeLabelsOf(state_); }

    // The state right after a load: the whole file is the range, labelled Date/Time.
    void ExpectWholeFileSelected() const {
        EXPECT_EQ(state_.AllValues.size(), static_cast<std::size_t>(state_.LoadCount));
        EXPECT_EQ(state_.AllTimes.size(), state_.LoadCount);
        EXPECT_EQ(RangeValues(), state_.AllValues);
        EXPECT_EQ(Labels(), Times());
        EXPECT_EQ(state_.RangeLabels.Format(), XLabelFormat::DateTime);
        EXPECT_EQ(state_.RangeFirst, 1);
        EXPECT_EQ(state_.RangeLast, state_.LoadCount);
        EXPECT_EQ(state_.SelStartTime, state_.LoadStartTime);
        EXPECT_EQ(state_.SelEndTime, state_.LoadEndTime);
    }

    QTemporaryDir dir_;
    SampleState state_;
};

TEST_F(DataFileLoaderTest, ReadsTheMonitorsOwnFiles) {
    const SerialTime t = ToSerialTime({2024, 3, 5, 23, 59, 58});
    const QByteArray bytes = DataLogLine::Format(t, u"12.340", u"V") +
                             DataLogLine::Format(t + 1 / 86400.0, u"-1.50", u"mA") +
                             DataLogLine::Format(t + 2 / 86400.0, u"", u"");

    const DataFileLoadResult result = LoadDataFile(state_, Write(bytes));

    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.labelFormat, XLabelFormat::DateTime);
    EXPECT_EQ(state_.LoadCount, 3);
    EXPECT_EQ(state_.AllValues, (std::vector<double>{12.34, -1.5, 0}));
    EXPECT_EQ(Times(), (std::vector<QString>{"2024-03-05 23:59:58", "2024-03-05 23:59:59",
                                             "2024-03-06 00:00:00"}));
    EXPECT_EQ(state_.LoadStartTime, "2024-03-05 23:59:58");
    EXPECT_EQ(state_.LoadEndTime, "2024-03-06 00:00:00");
    ExpectWholeFileSelected();
}

TEST_F(DataFileLoaderTest, KeepsOnlyFourFieldLinesAndReadsTheirFieldsAsTheyStand) {
    const QByteArray bytes =
        "2024-01-01\t10:00:00\t1E+308\tV\r\n"   // the no-value mark
        "2024-01-01\t10:00:01\t12,5\tV\r\n"     // a comma ends the number
        "2024-01-01\t10:00:02\tabc\t\r\n"       // no number, empty unit
        "2024-01-01\t10:00:03\t7\r\n"           // three fields
        "2024-01-01\t10:00:04\t8\tV\t\r\n"      // five fields (trailing TAB)
        "\r\n"                                  // empty line
        "  2024-01-01\t 10:00:05 \t-1.5\tV\r"   // blanks; a lone CR ends the line
        "2024-01-01\t10:00:06\t9\tV\nmore\r\n"  // a lone LF stays in the unit
        "2024-01-01\t10:00:07\t10\tV";          // last line without an end

    ASSERT_TRUE(LoadDataFile(state_, Write(bytes)).ok);

    EXPECT_EQ(state_.AllValues, (std::vector<double>{kNoValue, 12, 0, -1.5, 9, 10}));
    EXPECT_EQ(Times(), (std::vector<QString>{"2024-01-01 10:00:00", "2024-01-01 10:00:01",
                                             "2024-01-01 10:00:02", "2024-01-01 10:00:05 ",
                                             "2024-01-01 10:00:06", "2024-01-01 10:00:07"}));
    ExpectWholeFileSelected();
}

TEST_F(DataFileLoaderTest, KeepsFileOrderAndTakesTheTextMinimumAndMaximum) {
    const QByteArray bytes =
        "2024-01-01\t10:00:05\t1\tV\r\n"
        "2024-01-01\t09:00:00\t2\tV\r\n"  // the clock was set back
        "2024-01-01\t11:00:00\t3\tV\r\n"
        "2024-01-01\t10:30:00\t4\tV\r\n";

    LoadDataFile(state_, Write(bytes));

    EXPECT_EQ(state_.AllValues, (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(state_.LoadStartTime, "2024-01-01 09:00:00");
    EXPECT_EQ(state_.LoadEndTime, "2024-01-01 11:00:00");
    ExpectWholeFileSelected();

    // Stamps of other shapes compare as texts too.
    LoadDataFile(state_, Write(bytes + "2024-1-1\t00:00:00\t5\tV\r\n"
                                       "2024-01-01\t08:59:59 \t6\tV\r\n"
                                       "2024-01-01\t08:59:59\t7\tV\r\n"));
    EXPECT_EQ(state_.LoadStartTime, "2024-01-01 08:59:59");
    EXPECT_EQ(state_.LoadEndTime, "2024-1-1 00:00:00");
    ExpectWholeFileSelected();
}

TEST_F(DataFileLoaderTest, LineFeedsAloneDoNotEndLines) {
    LoadDataFile(state_, Write("2024-01-01\t10:00:00\t1\tV\n2024-01-01\t10:00:01\t2\tV\n"));
    EXPECT_EQ(state_.LoadCount, 0);

    LoadDataFile(state_, Write("2024-01-01\t10:00:00\t1\tV\n"));
    EXPECT_EQ(state_.AllValues, std::vector<double>{1});
}

TEST_F(DataFileLoaderTest, FilesWithoutSamplesLeaveNothingLoaded) {
    const QString good = Write("2024-01-01\t10:00:00\t1\tV\r\n", "good.ZQ7");
    const QString cases[] = {dir_.filePath("missing.ZQ7"), dir_.path(), Write("", "empty.ZQ7"),
                             Write("a\tb\tc\r\n\r\n", "noFourFields.ZQ7")};
    for (const QString& path : cases) {
        LoadDataFile(state_, good);
        ASSERT_EQ(state_.LoadCount, 1);

        const DataFileLoadResult result = LoadDataFile(state_, path);

        EXPECT_EQ(result.ok, QFileInfo(path).isFile()) << path.toStdString();
        EXPECT_EQ(result.labelFormat, XLabelFormat::DateTime);
        EXPECT_EQ(state_.LoadCount, 0);
        EXPECT_TRUE(state_.AllValues.empty());
        EXPECT_TRUE(state_.RangeLabels.empty());
        EXPECT_EQ(state_.LoadStartTime, "");
        EXPECT_EQ(state_.SelEndTime, "");
        ExpectWholeFileSelected();
    }
}

TEST_F(DataFileLoaderTest, ASecondLoadReplacesTheFirstAndItsLabelFormat) {
    LoadDataFile(
        state_, Write("2024-01-01\t10:00:00\t1\tV\r\n2024-01-01\t10:00:09\t2\tV\r\n", "first.ZQ7"));
    state_.SelStartTime = "2024-01-01 10:00:09";
    ApplyXRange(state_, XLabelFormat::ElapsedTime);
    ASSERT_EQ(state_.RangeFirst, 2);

    LoadDataFile(state_, Write("2024-02-02\t08:00:00\t5\tV\r\n", "second.ZQ7"));

    EXPECT_EQ(state_.AllValues, std::vector<double>{5});
    EXPECT_EQ(Labels(), std::vector<QString>{"2024-02-02 08:00:00"});
    EXPECT_EQ(state_.LoadStartTime, "2024-02-02 08:00:00");
    ExpectWholeFileSelected();
}

// Lines that end, or run on, across the 1 MiB blocks the file is read in.
TEST_F(DataFileLoaderTest, LinesAcrossReadingBlocks) {
    struct Case {
        const char* lineEnd;
        int leadingBytes;  // a first line of that many bytes and CR LF moves the 32-byte lines
    };
    // A CR LF straddles the block end; a lone CR ends a block; a line runs on into the next one.
    const Case cases[] = {{"\r\n", 31}, {"\r", 30}, {"\r\n", 15}};
    for (const Case& c : cases) {
        QByteArray bytes(c.leadingBytes, 'x');
        bytes += "\r\n";
        const int lines = 33000;  // a little over 1 MiB
        for (int k = 0; k < lines; ++k) {
            const QByteArray value = QByteArray::number(k);
            bytes += "2024-01-01\t10:00:00\t" + value + "\tV";
            bytes += QByteArray(32 - 22 - value.size() - qstrlen(c.lineEnd), 'V');
            bytes += c.lineEnd;
        }
        LoadDataFile(state_, Write(bytes));
        ASSERT_EQ(state_.LoadCount, lines) << c.leadingBytes;
        for (int k = 0; k < lines; ++k)
            ASSERT_EQ(state_.AllValues[k], k) << k;
        // No line end became part of a stamp.
        EXPECT_EQ(state_.LoadStartTime, "2024-01-01 10:00:00");
        EXPECT_EQ(state_.LoadEndTime, "2024-01-01 10:00:00");
    }
}

// A field of megabytes is kept only in part: every label, list cell and measure made of it
// would cost its size again.
TEST_F(DataFileLoaderTest, TimeStampPartsAreKeptToTheirFirst32Characters) {
    const QByteArray big(4 << 20, 'D');
    QByteArray bytes = "  " + big + "\t10:00:00\t1\tV\r\n";
    bytes += "2024-01-01\t  " + big + "\t2\tV\r\n";
    bytes += "2024-01-01\t10:00:01\t3\tV\r\n";

    const DataFileLoadResult result = LoadDataFile(state_, Write(bytes));

    EXPECT_TRUE(result.ok);
    ASSERT_EQ(state_.LoadCount, 3);
    EXPECT_EQ(Times(),
              (std::vector<QString>{QString(32, 'D') + " 10:00:00",
                                    "2024-01-01 " + QString(32, 'D'), "2024-01-01 10:00:01"}));
    EXPECT_EQ(state_.AllValues, (std::vector<double>{1, 2, 3}));
    ExpectWholeFileSelected();
    // The label passes of the other formats read the kept stamps alone.
    for (XLabelFormat format : {XLabelFormat::Time, XLabelFormat::ElapsedTime}) {
        RelabelRange(state_, format);
        for (const QString& label : Labels())
            EXPECT_LE(label.size(), 65);
    }
}

}  // namespace
}  // namespace zq7
