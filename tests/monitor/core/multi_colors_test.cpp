/*
 * Tests the file that keeps a back and fore colour pair for each used meter's block in the
 * multi-meter list. Loading reads "back,fore" lines, one per meter position, into the blocks laid
 * out by BuildMultiList. It reports whether the file was missing, was read, or stopped at a bad
 * line. Saving writes one line per used meter and needs the cfg folder to exist already.
 */
#include "monitor/core/MultiColorFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "common/grid/Grid.h"
#include "monitor/core/MultiLayout.h"
#include "support/TestFiles.h"

namespace zq7 {
namespace {

using Colors = std::pair<Rgb, Rgb>;  // back, fore
// The colours of a block that no line has set.
constexpr Colors kDefault{kRgbWhite, kRgbBlack};

// Every cell of a block has the colours of its first cell.
Colors BlockColors(const Grid& list, int position) {
    // Checks that the whole block, 3 rows by 4 columns from its origin cell, shares one colour
    // pair, and returns that pair.
    const MultiBlock b = BlockOfPosition(position);
    const Colors first{list.BackColor(b.col, b.row), list.ForeColor(b.col, b.row)};
    for (int r = b.row; r < b.row + 3; ++r) {
        for (int c = b.col; c < b.col + 4; ++c) {
            EXPECT_EQ(list.BackColor(c, r), first.first) << position << ": " << c << "," << r;
            EXPECT_EQ(list.ForeColor(c, r), first.second) << position << ": " << c << "," << r;
        }
    }
    return first;
}

TEST(MultiColorFile, ReadsTheBlocksOfTheUsedMetersUpToTheFirstBadLine) {
    using Outcome = MultiColorLoad::Outcome;
    struct Case {
        std::optional<QByteArray> file;  // nothing: no file
        Outcome outcome;
        int badLine;
        std::vector<Colors> blocks;  // positions 1 to 3
    };
    // Each case gives the file bytes, the outcome, the 1-based bad line (0 if none) and the
    // colours of positions 1 to 3. Numbers are rounded, so 12.6 becomes 13 and 2.5 becomes 2.
    // Fields after the fore colour are ignored, and text that is not a number reads as black. A
    // value above 16777215, a negative one, or 1E300 stops the read; the back colour is kept only
    // when it alone was valid.
    const Case cases[] = {
        {std::nullopt, Outcome::NoFile, 0, {kDefault, kDefault, kDefault}},
        {"255,65280\r\n16711680,0\r\n", Outcome::Read, 0, {{255, 65280}, {16711680, 0}, kDefault}},
        // Lines after the third are ignored, bad or not.
        {"1,2\r\n3,4\r\n5,6\r\n7,8\r\n\r\nbad\r\n", Outcome::Read, 0, {{1, 2}, {3, 4}, {5, 6}}},
        // No ",": the back colour is taken, then the read ends.
        {"1,2\r\n255\r\n5,6\r\n", Outcome::BadLine, 2, {{1, 2}, {255, kRgbBlack}, kDefault}},
        {"\r\n1,2\r\n", Outcome::BadLine, 1, {kDefault, kDefault, kDefault}},
        {"1,2\r\n\r\n5,6\r\n", Outcome::BadLine, 2, {{1, 2}, kDefault, kDefault}},
        {"abc,def\r\n", Outcome::Read, 0, {{kRgbBlack, kRgbBlack}, kDefault, kDefault}},
        {" 255 , 12.6,x\r\n2.5,1E3", Outcome::Read, 0, {{255, 13}, {2, 1000}, kDefault}},
        {"255,16777216\r\n3,4\r\n", Outcome::BadLine, 1, {{255, kRgbBlack}, kDefault, kDefault}},
        {"-1,0\r\n", Outcome::BadLine, 1, {kDefault, kDefault, kDefault}},
        {"1E300,0\r\n", Outcome::BadLine, 1, {kDefault, kDefault, kDefault}},
    };
    for (const Case& c : cases) {
        const QByteArray label = c.file.value_or("(none)");
        SCOPED_TRACE(label.constData());
        QTemporaryDir dir;
        const ProgramFolder folder(dir.path());
        if (c.file) {
            ASSERT_TRUE(folder.EnsureCfgFolder());
            test::WriteBytes(MultiColorFilePath(folder), *c.file);
        }
        // The grid starts empty, and BuildMultiList sizes it for three meters before loading.
        Grid list(0, 0);
        BuildMultiList(list, 3);
        const MultiColorLoad loaded = LoadMultiColors(folder, list, 3);
        EXPECT_EQ(loaded.outcome, c.outcome);
        EXPECT_EQ(loaded.badLine, c.badLine);
        for (int p = 1; p <= 3; ++p) {
            EXPECT_EQ(BlockColors(list, p), c.blocks[p - 1]) << p;
        }
        // Loading leaves the file's bytes unchanged, or leaves it absent, and the cfg folder
        // exists afterwards even when the case did not create it.
        EXPECT_EQ(test::ReadBytes(MultiColorFilePath(folder)), c.file.value_or(""));
        EXPECT_TRUE(QDir(folder.CfgPath()).exists());
    }
}

TEST(MultiColorFile, SavesOneLinePerUsedMeterAndReadsItBack) {
    QTemporaryDir dir;
    const ProgramFolder folder(dir.path());
    ASSERT_TRUE(folder.EnsureCfgFolder());
    // The file holds a fourth line beyond the three used meters.
    test::WriteBytes(MultiColorFilePath(folder), "1,2\r\n3,4\r\n5,6\r\n7,8\r\n");
    Grid list(0, 0);
    BuildMultiList(list, 3);
    LoadMultiColors(folder, list, 3);
    SetBlockForeColor(list, BlockOfPosition(2), 0x123456);
    // Position 4 has no meter, so this change is not saved. Only three lines are written, the
    // fourth input line is dropped, and 0x123456 is written as 1193046.
    SetBlockBackColor(list, BlockOfPosition(4), 0x00FFFF);  // the grey block: no meter's
    ASSERT_TRUE(SaveMultiColors(folder, list, 3).ok);
    EXPECT_EQ(test::ReadBytes(MultiColorFilePath(folder)), "1,2\r\n3,1193046\r\n5,6\r\n");

    Grid reread(0, 0);
    BuildMultiList(reread, 3);
    LoadMultiColors(folder, reread, 3);
    EXPECT_EQ(BlockColors(reread, 2), Colors(3, 0x123456));
}

TEST(MultiColorFile, NoUsedMeterSavesAnEmptyFile) {
    QTemporaryDir dir;
    const ProgramFolder folder(dir.path());
    ASSERT_TRUE(folder.EnsureCfgFolder());
    Grid list(0, 0);
    BuildMultiList(list, 0);
    // With no meter the file is still created, and it is empty.
    ASSERT_TRUE(SaveMultiColors(folder, list, 0).ok);
    EXPECT_TRUE(QFile::exists(MultiColorFilePath(folder)));
    EXPECT_EQ(test::ReadBytes(MultiColorFilePath(folder)), "");
}

TEST(MultiColorFile, SavingNeverCreatesTheCfgFolder) {
    QTemporaryDir dir;
    const ProgramFolder folder(dir.path());
    Grid list(0, 0);
    BuildMultiList(list, 2);
    // Without the cfg folder, saving fails with an error text and still leaves the folder absent.
    const WriteResult saved = SaveMultiColors(folder, list, 2);
    EXPECT_FALSE(saved.ok);
    EXPECT_FALSE(saved.error.isEmpty());
    EXPECT_FALSE(QDir(folder.CfgPath()).exists());
}

}  // namespace
}  // namespace zq7
