#include "viewer/core/ExcelExport.h"

#include "common/text/NumberText.h"
#include "viewer/core/TextExport.h"
#include "viewer/core/XRange.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "support/viewer/ExcelReadBack.h"
#include "support/viewer/ExportSamples.h"
#include "support/TestFiles.h"

namespace zq7 {
namespace {

// Under a decimal-comma locale, as the program runs for many users.
class ExcelExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "scripts/install-deps";
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }

    void Load(const std::vector<std::pair<QByteArray, QByteArray>>& samples) {
        test::LoadSamples(state_, dir_, samples);
    }
    QString Export() {
        const QString path = dir_.filePath(QStringLiteral("out.XLS"));
        const WriteResult written = ExportExcel(path, state_);
        EXPECT_TRUE(written.ok) << written.error.toStdString();
        return path;
    }

    QTemporaryDir dir_;
    SampleState state_;
};

TEST_F(ExcelExportTest, LabelsAreTextCellsAndValuesNumberCells) {
    Load({{"2024-01-05 10:00:00", "12.34"},
          {"2024-01-05 10:00:01", "1E+308"},
          {"2024-01-05 10:00:02", "-0.5"},
          {"2024-01-05 10:00:03", "1.23456789012345678"},
          {"2024-01-05 10:00:04 ", "1E+999"}});

    EXPECT_EQ(test::ReadWorkbook(Export()),
              (QStringList{"sheets Data1", "active Data1", "Data1 rows 6", "A1 s 'Date/Time'",
                           "B1 s 'PV'", "A2 s '2024-01-05 10:00:00'", "B2 n 12.34",
                           "A3 s '2024-01-05 10:00:01'", "B3 n 1e+108",
                           // The 15 digits of NumberText, as a spreadsheet reads that entry.
                           "A5 s '2024-01-05 10:00:03'", "B5 n 1.23456789012346",
                           // A value without a number stays the text the entry would be.
                           "A6 s '2024-01-05 10:00:04 '", "B6 s 'Infinity'"}));
}

// The number a spreadsheet reads from the entry NumberText(value): found without the text, it is
// the number of the text, for any double.
TEST(EntryNumber, IsTheNumberOfTheEntryNumberTextWrites) {
    std::mt19937_64 random(7);
    std::vector<double> values = {0.1 + 0.2,
                                  9.7,
                                  1.0 / 3,
                                  -0.0,
                                  5e-324,
                                  2.2250738585072009e-308,
                                  1.7976931348623157e308,
                                  1e15 + 0.5,
                                  123456789012345678.0};
    for (int k = 0; k < 100000; ++k) {
        // Any bits, and decimals of up to 17 digits as data files and sums of them hold.
        values.push_back(std::bit_cast<double>(random()));
        const auto digits = static_cast<double>(random() % 100000000000000000);
        values.push_back(digits / std::pow(10.0, static_cast<double>(random() % 40)));
    }
    for (const double value : values) {
        const double entry = NumberPrefix(NumberText(value));
        const std::optional<double> number = EntryNumber(value);
        if (!std::isfinite(value) || !std::isfinite(entry)) {
            ASSERT_FALSE(number.has_value()) << value;
        } else {
            ASSERT_TRUE(number.has_value()) << value;
            ASSERT_EQ(std::bit_cast<std::uint64_t>(*number), std::bit_cast<std::uint64_t>(entry))
                << NumberText(value).toStdString();
        }
    }
}

// The workbook holds what the text export writes, sample for sample: the same labels, and values
// that read as the numbers of its value texts, or are those texts.
TEST_F(ExcelExportTest, HoldsTheSamplesOfTheTextExport) {
    Load({{"2024-01-05 10:00:00", "12.34"},
          {"2024-01-05 10:00:01", "1E+308"},
          {"2024-01-05 10:00:02", "0.30000000000000004"},
          {"2024-01-05 10:00:03", "-0"},
          {"2024-01-05 10:00:04", "9.7"},
          {"2024-01-05 10:00:05", "-1.23456789012345678E-300"},
          {"2024-01-05 10:00:06", "4.9406564584124654E-324"},
          {"2024-01-05 10:00:07", "1.7976931348623157E+308"},
          {"2024-01-05 10:00:08 ", "1" + QByteArray(400, '0')},
          {"2024-01-05 10:00:09", "1000000000000000.5"}});
    const QString text = dir_.filePath(QStringLiteral("out.TXT"));
    ASSERT_TRUE(WriteTextExport(text, state_).ok);

    EXPECT_EQ(test::CompareWithTextExport(Export(), text).join('\n').toStdString(),
              "samples 10 10");
}

TEST_F(ExcelExportTest, ElapsedTimeLabelsStayText) {
    Load({{"2024-01-05 10:00:00", "1"}, {"2024-01-05 10:00:01", "2"}});
    RelabelRange(state_, XLabelFormat::ElapsedTime);

    EXPECT_EQ(test::ReadWorkbook(Export()),
              (QStringList{"sheets Data1", "active Data1", "Data1 rows 3", "A1 s 'Date/Time'",
                           "B1 s 'PV'", "A2 s '0'", "B2 n 1", "A3 s '0:00:01'", "B3 n 2"}));
}

TEST_F(ExcelExportTest, EachSheetHoldsSixtyThousandSamplesUnderItsHeader) {
    test::LoadCountingSamples(state_, dir_, 60000);
    EXPECT_EQ(test::ReadWorkbook(Export(), true),
              (QStringList{"sheets Data1", "active Data1", "Data1 rows 60001"}));

    test::LoadCountingSamples(state_, dir_, 60001);
    EXPECT_EQ(
        test::ReadWorkbook(Export()),
        (QStringList{"sheets Data2 Data1", "active Data2", "Data2 rows 2", "A1 s 'Date/Time'",
                     "B1 s 'PV'", "A2 s '2024-01-05 16:40:00'", "B2 n 60000", "Data1 rows 60001",
                     "A1 s 'Date/Time'", "B1 s 'PV'", "A2 s '2024-01-05 00:00:00'", "B2 n 0",
                     "A3 s '2024-01-05 00:00:01'", "B3 n 1", "A60000 s '2024-01-05 16:39:58'",
                     "B60000 n 59998", "A60001 s '2024-01-05 16:39:59'", "B60001 n 59999"}));
}

TEST_F(ExcelExportTest, AnEmptyRangeGivesTheHeaderAlone) {
    Load({});
    EXPECT_EQ(test::ReadWorkbook(Export()),
              (QStringList{"sheets Data1", "active Data1", "Data1 rows 1", "A1 s 'Date/Time'",
                           "B1 s 'PV'"}));
}

TEST_F(ExcelExportTest, AFailedExportLeavesTheOldFileAsItWas) {
    // No cell takes a text of more than 32767 characters. The loader keeps no such time stamp:
    // it is added by hand.
    Load({{"2024-01-05 10:00:00", "1"}});
    const std::string tooLong(40000, '9');
    state_.AllTimes.Append(tooLong, "10:00:01");
    state_.AllValues.push_back(2);
    state_.LoadCount = 2;
    state_.Range.AssignBlock(state_.AllTimes, 0, 2, XLabelFormat::DateTime);
    const QString path = dir_.filePath(QStringLiteral("old.XLS"));
    test::WriteBytes(path, "old");

    const WriteResult written = ExportExcel(path, state_);

    EXPECT_FALSE(written.ok);
    EXPECT_FALSE(written.error.isEmpty());
    EXPECT_EQ(test::ReadBytes(path), "old");
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), (QStringList{"old.XLS", "samples.ZQ7"}));

    EXPECT_FALSE(ExportExcel(dir_.filePath(QStringLiteral("missing/out.XLS")), state_).ok);
}

TEST_F(ExcelExportTest, AMillionSamplesStreamToSeventeenSheetsInLittleMemory) {
    test::LoadCountingSamples(state_, dir_, 1000000);
    const long peakBefore = test::PeakResidentBytes();
    test::ProgressSeen progress;

    const QString path = dir_.filePath(QStringLiteral("out.XLS"));
    ASSERT_TRUE(ExportExcel(path, state_, progress.Recorder()).ok);

    // Holding every cell until the end takes over 300 MB.
    if (test::kPeakMemoryMeasurable) {
        EXPECT_LT(test::PeakResidentBytes() - peakBefore, 64L << 20);
    }
    // Each sample counts once as its row is written and once as the workbook is packed.
    progress.Check(2000000, 200);
    QStringList expected{
        "sheets Data17 Data16 Data15 Data14 Data13 Data12 Data11 Data10 Data9 "
        "Data8 Data7 Data6 Data5 Data4 Data3 Data2 Data1",
        "active Data17", "Data17 rows 40001"};
    for (int sheet = 16; sheet >= 1; --sheet)
        expected << QStringLiteral("Data%1 rows 60001").arg(sheet);
    EXPECT_EQ(test::ReadWorkbook(path, true), expected);
}

}  // namespace
}  // namespace zq7
