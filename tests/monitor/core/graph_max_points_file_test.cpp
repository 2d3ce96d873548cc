/*
 * Checks how the graph's maximum point count is loaded from GrpMaxX.CFG in the program's CFG
 * folder. The first line is read as a whole number of at least 120. When no usable number is
 * found, the default 120 is written back.
 */
#include "monitor/core/GraphMaxPointsFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

#include "support/TestFiles.h"

namespace zq7 {
namespace {

TEST(GraphMaxPointsFile, ReadsAtLeast120AndWritesTheDefaultBackAfterAFailedRead) {
    struct Case {
        std::optional<QByteArray> file;  // nothing: no file
        std::int32_t points;
        QByteArray after;  // the file afterwards
    };
    // A value under 120 is raised to 120, a fraction is cut off and later lines are ignored, all
    // leaving the file untouched. A missing, empty or out-of-range file is replaced by 120.
    const Case cases[] = {
        {"50\r\n", 120, "50\r\n"},       {"300\r\n", 300, "300\r\n"},
        {"150.5\r\n", 150, "150.5\r\n"}, {"100000\r\nmore\r\n", 100000, "100000\r\nmore\r\n"},
        {std::nullopt, 120, "120\r\n"},  {"", 120, "120\r\n"},
        {"1E10\r\n", 120, "120\r\n"},  // outside 32 bits
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const ProgramFolder folder(dir.path());
        if (c.file) {
            ASSERT_TRUE(folder.EnsureCfgFolder());
            test::WriteBytes(folder.CfgFilePath("GrpMaxX.CFG"), *c.file);
        }
        const LoadedGraphMaxPoints loaded = LoadGraphMaxPoints(folder);
        const QByteArray label = c.file.value_or("(none)");
        EXPECT_EQ(loaded.points, c.points) << label.constData();
        // fromFile is expected exactly when the file was left as it was.
        EXPECT_EQ(loaded.fromFile, c.after == c.file) << label.constData();
        EXPECT_EQ(test::ReadBytes(folder.CfgFilePath("GrpMaxX.CFG")), c.after) << label.constData();
    }
}

TEST(GraphMaxPointsFile, ACfgThatCannotBeWrittenStillGives120) {
    QTemporaryDir dir;
    // A plain file named CFG stands where the folder must be, so the write-back fails.
    test::WriteBytes(dir.filePath("CFG"), "a file where the folder should be");
    const LoadedGraphMaxPoints loaded = LoadGraphMaxPoints(ProgramFolder(dir.path()));
    EXPECT_EQ(loaded.points, 120);
    EXPECT_FALSE(loaded.fromFile);
    EXPECT_FALSE(loaded.writeBack.ok);
}

}  // namespace
}  // namespace zq7
