#include "viewer/core/DataFileLoader.h"

#include "common/datalog/DataLogLine.h"
#include "common/text/NumberText.h"
#include "viewer/core/DataLineChunk.h"
#include "viewer/core/XRange.h"

#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>

#include <gtest/gtest.h>

#include "support/viewer/ExportSamples.h"
#include "support/viewer/RangeContents.h"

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

// Lines that end, or run on, across the blocks the file is read in.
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
        const int lines = int(DataFileLoadOptions{}.blockBytes / 32) + 1000;  // over a block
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

// The ways of reading a file that the tests below try: every way gives the samples of the plain
// one, line for line.
struct Way {
    const char* name;
    qint64 blockBytes;
    qint64 lineBytes;
    int threads;
};
constexpr Way kWays[] = {{"in one block", 1 << 18, 1 << 16, 1},
                         {"byte by byte", 1, 1, 1},
                         {"small blocks, long lines", 5, 2, 1},
                         {"small blocks on threads", 3, 1 << 16, 4},
                         {"long lines, on threads", 7, 3, 3}};

DataFileLoadOptions OptionsOf(const Way& way) {
    DataFileLoadOptions options;
    options.blockBytes = way.blockBytes;
    options.lineBytes = way.lineBytes;
    options.threads = way.threads;
    return options;
}

// The value is the number at the start of its field, after its blanks, whatever the field's
// length; the exports write it as NumberText does.
TEST_F(DataFileLoaderTest, ValuesAreReadFromTheirWholeField) {
    // A value near 1E+250 written with all its 251 digits, and the double nearest to it.
    const QByteArray allDigits = "123456789" + QByteArray(242, '7');
    double nearAllDigits = 0;
    std::from_chars(allDigits.data(), allDigits.data() + allDigits.size(), nearAllDigits);
    const QByteArray zeros(400, '0');
    struct Case {
        QByteArray field;
        double value;
        const char* shown;
    };
    const Case cases[] = {
        {QByteArray(70, '0') + "2.5", 2.5, "2.5"},
        {"1" + QByteArray(79, '0'), 1e79, "1E+79"},
        {QByteArray(70, ' ') + "3.5", 3.5, "3.5"},
        {allDigits, nearAllDigits, "1.23456789777778E+250"},
        {"-" + allDigits + ".5", -nearAllDigits, "-1.23456789777778E+250"},
        {"0." + zeros + "1", 0, "0"},
        {"0." + zeros + "125e+402", 12.5, "12.5"},
        {"1" + zeros + "e-400", 1, "1"},
        {"1" + zeros, std::numeric_limits<double>::infinity(), "Infinity"},
        {"1" + QByteArray(308, '0') + ".000", kNoValue, "1E+108"},
    };
    QByteArray bytes;
    std::vector<double> values;
    for (const Case& c : cases) {
        bytes += "2024-01-01\t10:00:00\t" + c.field + "\tV\r\n";
        values.push_back(c.value);
        EXPECT_EQ(NumberText(c.value), c.shown);
    }
    const QString path = Write(bytes);
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        ASSERT_TRUE(LoadDataFile(state_, path, OptionsOf(way)).ok);
        EXPECT_EQ(state_.AllValues, values);
        ExpectWholeFileSelected();
    }
}

// Each time-stamp part is kept whole after its leading blanks, up to kStampPartChars characters:
// labels, the file's time span and the stamps that can be read are those of the whole parts.
TEST_F(DataFileLoaderTest, TimeStampPartsAreKeptWholeAfterTheirLeadingBlanks) {
    const QByteArray longDate = "2024-01-02" + QByteArray(60, 'D');
    const QByteArray bytes = QByteArray(70, ' ') + "2024-01-01\t10:00:00\t1\tV\r\n" +
                             "2024-01-01\t10:00:01" + QByteArray(70, ' ') + "x\t2\tV\r\n" +
                             longDate + "a\t10:00:02\t3\tV\r\n" +  //
                             longDate + "z\t10:00:03\t4\tV\r\n";
    const std::vector<QString> stamps = {
        "2024-01-01 10:00:00", "2024-01-01 10:00:01" + QString(70, ' ') + "x",
        QString::fromLatin1(longDate) + "a 10:00:02", QString::fromLatin1(longDate) + "z 10:00:03"};
    const QString path = Write(bytes);
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        ASSERT_TRUE(LoadDataFile(state_, path, OptionsOf(way)).ok);
        EXPECT_EQ(Times(), stamps);
        EXPECT_EQ(state_.LoadStartTime, stamps[0]);
        EXPECT_EQ(state_.LoadEndTime, stamps[3]);
        ExpectWholeFileSelected();
        // The second stamp has more than blanks after its time: it cannot be read.
        RelabelRange(state_, XLabelFormat::Time);
        EXPECT_EQ(Labels(), (std::vector<QString>{"10:00:00", "", "", ""}));
        state_.SelStartTime = "2024-01-01 10:00:00";
        state_.SelEndTime = "2024-01-01 10:00:05";
        ApplyXRange(state_, XLabelFormat::DateTime);
        EXPECT_EQ(RangeValues(), std::vector<double>{1});
    }
}

// A field of megabytes is kept only in part: every label, list cell and measure made of it
// would cost its size again.
TEST_F(DataFileLoaderTest, TimeStampPartsAreKeptToTheirFirstCharacters) {
    const QByteArray big(4 << 20, 'D');
    QByteArray bytes = "  " + big + "\t10:00:00\t1\tV\r\n";
    bytes += "2024-01-01\t  " + big + "\t2\tV\r\n";
    bytes += "2024-01-01\t10:00:01\t3\tV\r\n";

    const DataFileLoadResult result = LoadDataFile(state_, Write(bytes));

    EXPECT_TRUE(result.ok);
    ASSERT_EQ(state_.LoadCount, 3);
    const QString kept(kStampPartChars, 'D');
    EXPECT_EQ(Times(), (std::vector<QString>{kept + " 10:00:00", "2024-01-01 " + kept,
                                             "2024-01-01 10:00:01"}));
    EXPECT_EQ(state_.AllValues, (std::vector<double>{1, 2, 3}));
    ExpectWholeFileSelected();
    // The label passes of the other formats read the kept stamps alone.
    for (XLabelFormat format : {XLabelFormat::Time, XLabelFormat::ElapsedTime}) {
        RelabelRange(state_, format);
        for (const QString& label : Labels())
            EXPECT_LE(label.size(), 2 * kStampPartChars + 1);
    }
}

// Everything a load leaves that later work reads.
struct Loaded {
    std::int32_t count = 0;
    std::vector<double> values;
    std::vector<QString> times;
    QString start;
    QString end;
    bool operator==(const Loaded&) const = default;
};

Loaded LoadedFrom(const SampleState& state) {
    Loaded loaded{state.LoadCount, state.AllValues, {}, state.LoadStartTime, state.LoadEndTime};
    for (qsizetype i = 0; i < state.AllTimes.size(); ++i)
        loaded.times.push_back(state.AllTimes[i]);
    return loaded;
}

// Blocks of a few bytes, lines read on as long lines as soon as they run on, several threads.
TEST_F(DataFileLoaderTest, EveryWayOfReadingGivesTheSameSamples) {
    const QByteArray blanks(300, ' ');
    const QByteArray digits(300, '7');
    const QByteArray inputs[] = {
        "2024-01-01\t10:00:00\t1E+308\tV\r\n2024-01-01\t10:00:01\t12,5\tV\r\n\r\n"
        "  2024-01-01\t 10:00:05 \t-1.5\tV\r2024-01-01\t10:00:06\t9\tV\nmore\r\n"
        "2024-01-01\t10:00:07\t10\tV",
        // Stamps of other shapes among packed ones, the smallest and largest more than once.
        "2024-1-1\t0:0:0\t1\tV\r\n2024-01-01\t10:00:00\t2\tV\r\n2024-1-1\t0:0:0\t3\t\r\n"
        "x\ty\t4\tV\r\n2024-01-01\t10:00:00\t5\tV\r\nx\ty\t6\tV\r",
        // Lines longer than the few bytes kept of a line that runs on.
        blanks + "2024-01-01\t" + blanks + "10:00:00\t" + digits + "\t" + digits + "\r\n" + blanks +
            "\t" + blanks + "\t" + blanks + digits + "\r\n" + blanks + "\t\t\t\t" + digits +
            "\r\n" + QByteArray(100, 'D') + "\t" + QByteArray(100, 'T') + "\t" + digits + "\t\r\n" +
            QByteArray(100, 'D') + "\t" + QByteArray(100, 'T') + "\t-" + digits,
        "\r\r\n\n\r\n\t\t\t\r\n\t\t\t\t\r\n\n2024-01-01\t10:00:00\t1\tV\r\n",
    };
    for (const QByteArray& input : inputs) {
        const QString path = Write(input);
        ASSERT_TRUE(LoadDataFile(state_, path).ok);
        const Loaded plain = LoadedFrom(state_);
        for (const Way& way : kWays) {
            SCOPED_TRACE(way.name);
            ASSERT_TRUE(LoadDataFile(state_, path, OptionsOf(way)).ok);
            EXPECT_EQ(LoadedFrom(state_), plain) << input.left(40).toStdString();
            ExpectWholeFileSelected();
        }
    }
}

// A line without an end keeps only what a data line uses of it, however long it runs, and gives
// what the whole line gives: its value read from every digit of its field.
TEST_F(DataFileLoaderTest, ALineThatRunsOnKeepsWhatADataLineUses) {
    constexpr int kDigits = 8 << 20;
    const QString path = dir_.filePath("long.ZQ7");
    {
        // Written in parts, so that the test holds no copy of the line either.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(3 << 20, ' ') + "2024-01-01\t" + QByteArray(1 << 20, ' ') +
                   "10:00:00\t1");
        const QByteArray zeros(1 << 20, '0');
        for (qsizetype written = 0; written < kDigits; written += zeros.size())
            file.write(zeros);
        file.write("e-" + QByteArray::number(kDigits) + "\t" + QByteArray(3 << 20, 'U'));
    }
    DataFileLoadOptions options;
    options.blockBytes = 4096;
    options.lineBytes = 4096;
    for (const int threads : {1, 4}) {
        options.threads = threads;
        const long peakBefore = test::PeakResidentBytes();
        ASSERT_TRUE(LoadDataFile(state_, path, options).ok);
        if (test::kPeakMemoryMeasurable) {
            EXPECT_LT(test::PeakResidentBytes() - peakBefore, 4L << 20);
        }
        EXPECT_EQ(state_.AllValues, std::vector<double>{1});
        EXPECT_EQ(Times(), std::vector<QString>{"2024-01-01 10:00:00"});
        ExpectWholeFileSelected();
    }
}

// The samples of a big file on several threads, and a file read in place of a failing one.
TEST_F(DataFileLoaderTest, ManyLinesOnThreadsKeepTheirOrder) {
    QByteArray bytes;
    const SerialTime start = ToSerialTime({2024, 3, 5, 0, 0, 0});
    constexpr int kLines = 20000;
    for (int k = 0; k < kLines; ++k)
        bytes += DataLogLine::Format(start + (k % 7000) / 86400.0, QString::number(k), u"V");
    DataFileLoadOptions options;
    options.blockBytes = 1000;
    options.threads = 4;
    std::vector<qint64> told;
    options.progress = [&told, &bytes](qint64 done, qint64 total) {
        EXPECT_EQ(total, bytes.size());
        told.push_back(done);
    };
    ASSERT_TRUE(LoadDataFile(state_, Write(bytes), options).ok);
    ASSERT_EQ(state_.LoadCount, kLines);
    for (int k = 0; k < kLines; ++k)
        ASSERT_EQ(state_.AllValues[k], k);
    EXPECT_EQ(state_.LoadStartTime, "2024-03-05 00:00:00");
    EXPECT_EQ(state_.LoadEndTime, "2024-03-05 01:56:39");
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), bytes.size());
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

// Resident and reserved: the bytes of the process's address space.
std::uint64_t AddressSpaceBytes() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    unsigned long pages = 0;
    const bool read = statm != nullptr && std::fscanf(statm, "%lu", &pages) == 1;
    if (statm != nullptr) std::fclose(statm);
    return read ? std::uint64_t{pages} * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE)) : 0;
}

// Half a file would leave no memory to draw it: a file beyond the memory left gives nothing,
// and says why.
TEST_F(DataFileLoaderTest, AFileBeyondTheMemoryLeftGivesNothing) {
    if (kAddressSanitizer) GTEST_SKIP() << "AddressSanitizer reserves memory of its own";
    const QString path = Write(QByteArray("2024-01-01\t10:00:00\t1\tV\r\n").repeated(1'000'000));
    LoadDataFile(state_, Write("2024-01-01\t10:00:00\t1\tV\r\n", "small.ZQ7"));
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &before), 0);
    rlimit tight = before;
    // Room for reading, not for 16 MB of samples.
    tight.rlim_cur = AddressSpaceBytes() + (8 << 20);
    ASSERT_EQ(setrlimit(RLIMIT_AS, &tight), 0);
    DataFileLoadOptions options;
    options.threads = 1;
    const DataFileLoadResult result = LoadDataFile(state_, path, options);
    ASSERT_EQ(setrlimit(RLIMIT_AS, &before), 0);

    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "Not enough memory for the file.");
    EXPECT_EQ(state_.LoadCount, 0);
    EXPECT_EQ(state_.LoadStartTime, "");
    ExpectWholeFileSelected();
}

}  // namespace
}  // namespace zq7
