/*
 * Checks the text export. FormatTextLine turns one loaded sample into a line made of its label, a
 * space and its value right-aligned to ten characters. Index -1 gives the header line instead.
 * WriteTextExport writes the header and every sample line to a file, each ended by CR LF. The
 * fixture loads samples into a SampleState through test helpers, and Lines collects the header and
 * all sample lines in order.
 */
#include "viewer/core/TextExport.h"

#include "viewer/core/XRange.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/viewer/ExportSamples.h"
#include "support/TestFiles.h"

namespace zq7 {
namespace {

// A 20-character label heading followed by "PV" right-aligned to ten, 30 characters in all, the
// same width as a date-time line.
const QString kHeader = QStringLiteral("Date/Time           ") + QStringLiteral("        PV");

class TextExportTest : public ::testing::Test {
protected:
    void Load(const std::vector<std::pair<QByteArray, QByteArray>>& samples) {
        test::LoadSamples(state_, dir_, samples);
    }
    QStringList Lines() const {
        QStringList lines;
        // Starting at -1 puts the header first.
        for (std::int32_t k = -1; k < state_.RangeValues.size(); ++k)
            lines << FormatTextLine(state_, k);
        return lines;
    }

    QTemporaryDir dir_;
    SampleState state_;
};

// Texts shorter than ten characters are padded on the left; longer ones are returned whole and
// never cut.
TEST(RightAlign10, PadsShortTextsAndKeepsLongOnes) {
    const std::pair<QString, QString> cases[] = {
        {"", "          "},
        {"PV", "        PV"},
        {"-123456.78", "-123456.78"},
        {"-1234567.89", "-1234567.89"},
    };
    for (const auto& [text, aligned] : cases)
        EXPECT_EQ(RightAlign10(text), aligned) << text.toStdString();
}

TEST_F(TextExportTest, DateTimeLinesPutTheValuesUnderTheHeader) {
    Load({{"2024-01-05 10:00:00", "12.34"},
          {"2024-01-05 10:00:01", "1E+308"},
          {"2024-01-05 10:00:02", "-123456.78"},
          {"2024-01-05 10:00:03", "-1234567.89"},
          {"2024-01-05 10:00:04", "12,5"},
          {"2024-01-05 10:00:05", "abc"}});

    EXPECT_EQ(kHeader.size(), 30);
    EXPECT_EQ(
        Lines(),
        (QStringList{kHeader, "2024-01-05 10:00:00      12.34", "2024-01-05 10:00:01     1E+108",
                     "2024-01-05 10:00:02 -123456.78", "2024-01-05 10:00:03 -1234567.89",
                     "2024-01-05 10:00:04         12", "2024-01-05 10:00:05          0"}));
    // Indexes past the last sample or below -1 give an empty line.
    EXPECT_EQ(FormatTextLine(state_, 6), QString());
    EXPECT_EQ(FormatTextLine(state_, -2), QString());
}

TEST_F(TextExportTest, OtherLabelFormatsAreWrittenAsTheyStand) {
    Load({{"2024-01-05 10:00:00", "1.5"}, {"2024-01-05 11:02:05", "-2"}});

    RelabelRange(state_, XLabelFormat::Time);
    EXPECT_EQ(Lines(), (QStringList{kHeader, "10:00:00        1.5", "11:02:05         -2"}));
    RelabelRange(state_, XLabelFormat::ElapsedTime);
    // Elapsed time counts from the first sample: 11:02:05 - 10:00:00 is 1:02:05, and the first
    // sample shows as 0.
    EXPECT_EQ(Lines(), (QStringList{kHeader, "0        1.5", "1:02:05         -2"}));
}

TEST_F(TextExportTest, TheFileHoldsEveryLineEndedByCrLfAndReplacesAnOldOne) {
    Load({{"2024-01-05 10:00:00", "12.34"}, {"2024-01-05 10:00:01", "1E+308"}});
    const QString path = dir_.filePath(QStringLiteral("out.TXT"));
    // A 500-byte file already stands at the path; the shorter expected content shows it is
    // replaced, not appended to.
    test::WriteBytes(path, QByteArray(500, 'x'));

    const WriteResult written = WriteTextExport(path, state_);

    EXPECT_TRUE(written.ok) << written.error.toStdString();
    EXPECT_EQ(test::ReadBytes(path), kHeader.toLatin1() + "\r\n" +
                                         "2024-01-05 10:00:00      12.34\r\n"
                                         "2024-01-05 10:00:01     1E+108\r\n");
}

TEST_F(TextExportTest, AnEmptyRangeGivesTheHeaderAlone) {
    Load({});
    const QString path = dir_.filePath(QStringLiteral("empty.TXT"));

    EXPECT_TRUE(WriteTextExport(path, state_).ok);
    EXPECT_EQ(test::ReadBytes(path), kHeader.toLatin1() + "\r\n");
}

TEST_F(TextExportTest, ATargetThatCannotBeWrittenFailsAndLeavesNoFile) {
    Load({{"2024-01-05 10:00:00", "1"}});
    const QString path = dir_.filePath(QStringLiteral("missing/out.TXT"));

    const WriteResult written = WriteTextExport(path, state_);

    EXPECT_FALSE(written.ok);
    EXPECT_FALSE(written.error.isEmpty());
    // The target folder does not exist. Only the samples file remains, so a failed write leaves no
    // partial output.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"samples.ZQ7"});
}

TEST_F(TextExportTest, AMillionSamplesAreWrittenInLittleMemory) {
    test::LoadCountingSamples(state_, dir_, 1000000);
    const long peakBefore = test::PeakResidentBytes();
    const QString path = dir_.filePath(QStringLiteral("big.TXT"));

    test::ProgressSeen progress;

    ASSERT_TRUE(WriteTextExport(path, state_, progress.Recorder()).ok);

    if (test::kPeakMemoryMeasurable) {
        // Memory growth is checked only where peak use can be measured, and must stay under 32
        // MiB.
        EXPECT_LT(test::PeakResidentBytes() - peakBefore, 32L << 20);
    }
    progress.Check(1000000, 20);
    // Every line is 30 characters and CR LF.
    EXPECT_EQ(QFileInfo(path).size(), 32 * 1000001);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // 1000000 full lines of 32 bytes (the header and 999999 samples) come before the last one, so
    // this offset is the start of the final line.
    ASSERT_TRUE(file.seek(32 * 1000000));
    EXPECT_EQ(file.readAll(), "2024-01-16 13:46:39     999999\r\n");
}

}  // namespace
}  // namespace zq7
