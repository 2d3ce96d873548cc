/*
 * Tests reading and writing small line-based settings files, and the program folder's CFG
 * subfolder. Reading splits on CR LF, a lone CR or a lone LF, takes each byte as one Latin-1
 * character, stops after the lines asked for and cuts each line just past the longest allowed
 * setting. Writing produces Latin-1 lines ending in CR LF and replaces the whole file. When any
 * line cannot be stored, the old file is left untouched. Every file lives in a temporary folder
 * that is removed at the end of its scope.
 */
#include "common/files/ProgramFolder.h"
#include "common/files/TextLines.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/TestFiles.h"

namespace zq7 {
namespace {

using test::ReadBytes;
using test::WriteBytes;

// All the lines of a small file.
std::optional<QStringList> LinesOf(const QByteArray& bytes) {
    // The folder and its file are deleted when the helper returns, after the lines have been read.
    QTemporaryDir dir;
    const QString path = dir.filePath("lines.CFG");
    WriteBytes(path, bytes);
    return ReadFirstLines(path, 100);
}

TEST(FirstLines, CrLfLoneCrAndLoneLfEachEndALine) {
    EXPECT_EQ(LinesOf("a\r\nb\rc\nd\r\n"), (QStringList{"a", "b", "c", "d"}));
    // LF followed by CR is not a pair: the LF ends "a" and the CR ends an empty line.
    EXPECT_EQ(LinesOf("a\n\rb"), (QStringList{"a", "", "b"}));
    EXPECT_EQ(LinesOf("last line without end"), QStringList{"last line without end"});
    // A final line end does not start another, empty line.
    EXPECT_EQ(LinesOf("\r\n\r\n"), (QStringList{"", ""}));
    EXPECT_EQ(LinesOf("\n\n"), (QStringList{"", ""}));
    EXPECT_EQ(LinesOf(""), QStringList{});
    // Each byte becomes one Latin-1 character, so non-ASCII bytes come through without a decoding
    // error.
    EXPECT_EQ(LinesOf("\xE9t\xE9\r\n"), QStringList{QString::fromLatin1("\xE9t\xE9")});
}

TEST(FirstLines, ACrLfAcrossTheReadingBlocksEndsOneLine) {
    // The reader takes the file in blocks of 64 KiB; the CR ends the first, the LF starts the next.
    const QByteArray first(64 * 1024 - 1, ' ');
    // The 65535 spaces plus the CR fill the first 65536-byte block exactly. A reader that took the
    // LF on its own would report an extra empty line.
    const std::optional<QStringList> lines = LinesOf(first + "\r\nb\r\n");
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(lines->size(), 2);
    EXPECT_EQ(lines->value(1), "b");
}

TEST(FirstLines, OnlyTheLinesAskedForAndOnlyWhatASettingCanUseOfEach) {
    QTemporaryDir dir;
    const QString path = dir.filePath("SetMeter.INI");
    const QByteArray longest(kMaxSettingsLine, 'x');
    // The file holds three lines: one exactly the longest allowed, one of 3 MiB, then a million
    // LFs that would each make an empty line.
    WriteBytes(path, longest + "\r\n" + QByteArray(3 * 1024 * 1024, 'y') + "\r\n" +
                         QByteArray(1024 * 1024, '\n'));
    const std::optional<QStringList> lines = ReadFirstLines(path, 3);
    ASSERT_TRUE(lines.has_value());
    ASSERT_EQ(lines->size(), 3);
    EXPECT_EQ((*lines)[0], QString::fromLatin1(longest));
    EXPECT_FALSE(IsTooLong((*lines)[0]));
    // Cut one character past the longest setting: still seen as too long.
    EXPECT_EQ((*lines)[1], QString(kMaxSettingsLine + 1, QLatin1Char('y')));
    EXPECT_TRUE(IsTooLong((*lines)[1]));
    // The first of the million LFs ends an empty line, and reading stops there.
    EXPECT_EQ((*lines)[2], "");

    EXPECT_EQ(ReadSettingsLines(path, 1), QStringList{QString::fromLatin1(longest)});
    // Asking for two lines fails because the second is too long, though the first alone reads
    // fine.
    EXPECT_FALSE(ReadSettingsLines(path, 2).has_value());
}

TEST(SettingsLines, ReadAlikeWithCrLfLfOrCrLineEnds) {
    QTemporaryDir dir;
    const QString path = dir.filePath("CommPort.CFG");
    const QByteArray file = "COM1\r\n9600\r\n\r\nN\r\n";
    // The same four lines, the third of them empty, are written with each kind of line end in
    // turn.
    for (const QByteArray& end : test::kLineEnds) {
        SCOPED_TRACE(end.toPercentEncoding().toStdString());
        WriteBytes(path, test::WithLineEnds(file, end));
        EXPECT_EQ(ReadFirstLines(path, 10), (QStringList{"COM1", "9600", "", "N"}));
        EXPECT_EQ(ReadSettingsLines(path, 2), (QStringList{"COM1", "9600"}));
        // Only four lines exist, so asking for five fails rather than padding the result.
        EXPECT_FALSE(ReadSettingsLines(path, 5).has_value());
    }
}

TEST(SettingsLines, FailWhenTheFileIsMissingOrShort) {
    QTemporaryDir dir;
    const QString path = dir.filePath("CommPort.CFG");
    EXPECT_FALSE(ReadSettingsLines(path, 7).has_value());
    WriteBytes(path, "COM1\r\n9600\r\nN\r\n8\r\n1\r\nSTD\r\n");
    // Six lines where seven are asked for is a failure; in the next file the eighth line is
    // ignored.
    EXPECT_FALSE(ReadSettingsLines(path, 7).has_value());
    WriteBytes(path, "COM1\r\n9600\r\nN\r\n8\r\n1\r\nSTD\r\nOFF\r\nextra\r\n");
    EXPECT_EQ(ReadSettingsLines(path, 7),
              (QStringList{"COM1", "9600", "N", "8", "1", "STD", "OFF"}));
}

TEST(SettingsLines, WriteLatin1LinesWithCrLfAndReplaceWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath("SaveData.INI");
    // The 1000 bytes of old content are longer than what is written, so an in-place write would
    // leave a tail behind.
    WriteBytes(path, QByteArray(1000, 'x'));
    const WriteResult result =
        WriteSettingsLines(path, {"Yes", "06", QString::fromLatin1("C:\\Daten\xE9")});
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    // Every line, the last one included, ends in CR LF, and each non-ASCII character is written as
    // a single Latin-1 byte.
    EXPECT_EQ(ReadBytes(path), QByteArray("Yes\r\n06\r\nC:\\Daten\xE9\r\n"));
    // No temporary or backup file is left beside the target.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"SaveData.INI"});
}

TEST(SettingsLines, AWriteIntoAMissingFolderReportsWhy) {
    QTemporaryDir dir;
    const WriteResult result = WriteSettingsLines(dir.filePath("missing/SetMeter.INI"), {"1"});
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
}

TEST(SettingsLines, TextOutsideLatin1IsRefusedAndTheOldFileKept) {
    QTemporaryDir dir;
    const QString path = dir.filePath("SaveData.INI");
    WriteBytes(path, "No\r\n");
    const WriteResult result =
        WriteSettingsLines(path, {"Yes", QStringLiteral("/home/\u6E2C\u5B9A")});
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    // The whole write is refused, so not even the Latin-1 "Yes" line is stored.
    EXPECT_EQ(ReadBytes(path), QByteArray("No\r\n"));
}

TEST(SettingsLines, ALineLongerThanAnySettingIsRefusedAndTheOldFileKept) {
    QTemporaryDir dir;
    const QString path = dir.filePath("CommPort.CFG");
    WriteBytes(path, "COM1\r\n");
    const WriteResult result =
        WriteSettingsLines(path, {"COM2", QString(kMaxSettingsLine + 1, QLatin1Char('9'))});
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "A setting of more than 255 characters cannot be stored");
    EXPECT_EQ(ReadBytes(path), QByteArray("COM1\r\n"));
}

TEST(ProgramFolder, CreatesCfgOnlyWhenAsked) {
    QTemporaryDir dir;
    const ProgramFolder folder(dir.path());
    // The path is built without creating the folder.
    EXPECT_EQ(folder.CfgFilePath("ZQ7.PAS"), dir.filePath("CFG/ZQ7.PAS"));
    EXPECT_FALSE(QDir(folder.CfgPath()).exists());
    EXPECT_TRUE(folder.EnsureCfgFolder());
    // A second call on a folder that already exists also succeeds.
    EXPECT_TRUE(folder.EnsureCfgFolder());
    EXPECT_TRUE(QDir(folder.CfgPath()).exists());

    QTemporaryDir other;
    // A plain file named CFG stands where the folder would go, so creating the folder fails.
    WriteBytes(other.filePath("CFG"), "not a folder");
    EXPECT_FALSE(ProgramFolder(other.path()).EnsureCfgFolder());
}

}  // namespace
}  // namespace zq7
