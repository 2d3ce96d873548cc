/*
 * Checks two export helpers. The first is WithExportExtension, which adds an export extension to a
 * chosen file name. The second is IsSameFile, which decides whether two paths lead to the same
 * existing file. The first test runs a table of names through the helper. The second builds real
 * files, a symbolic link and a hard link in a temporary folder, then checks each path against the
 * data file in both argument orders.
 */
#include "viewer/core/ExportFileName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>

namespace zq7 {
namespace {

// Case does not matter when matching the ending, but the whole extension must match: "out.xls"
// still gets ".TXT" appended, while "OUT.Txt" is left as it is.
TEST(WithExportExtension, AppendsTheExtensionUnlessTheNameEndsInItInAnyCase) {
    const struct {
        const char* chosen;
        const char* extension;
        const char* file;
    } cases[] = {
        {"out", kTextExportExtension, "out.TXT"},
        {"out.txt", kTextExportExtension, "out.txt"},
        {"OUT.Txt", kTextExportExtension, "OUT.Txt"},
        {"out.xls", kTextExportExtension, "out.xls.TXT"},
        {"out", kExcelExportExtension, "out.XLS"},
        {"out.xlsx", kExcelExportExtension, "out.xlsx.XLS"},
        {"/data/x.XLS", kExcelExportExtension, "/data/x.XLS"},
        {"ab", kExcelExportExtension, "ab.XLS"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WithExportExtension(c.chosen, c.extension), c.file) << c.chosen;
    }
}

TEST(IsSameFile, KnowsTheFileWhateverLeadsToIt) {
    QTemporaryDir dir;
    const QString data = dir.filePath("data.ZQ7");
    const QString other = dir.filePath("other.ZQ7");
    for (const QString& name : {data, other}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    ASSERT_TRUE(QFile::link(data, dir.filePath("link.TXT")));
    // The hard link's name and folder have nothing in common with data.ZQ7, so its expected true
    // cannot come from comparing path texts.
    std::filesystem::create_hard_link(QFileInfo(data).filesystemFilePath(),
                                      QFileInfo(dir.filePath("hard.BMP")).filesystemFilePath());

    const struct {
        QString name;
        bool same;
    } cases[] = {
        {data, true},
        {dir.filePath("sub/../data.ZQ7"), true},
        {dir.filePath("./data.ZQ7"), true},
        {dir.filePath("link.TXT"), true},
        {dir.filePath("hard.BMP"), true},
        {other, false},
        {dir.filePath("data.ZQ7.TXT"), false},  // not there
        {dir.path(), false},
        {"", false},
    };
    // Each case is checked with the arguments in both orders, so the answer must not depend on
    // which path comes first.
    for (const auto& c : cases) {
        EXPECT_EQ(IsSameFile(c.name, data), c.same) << c.name.toStdString();
        EXPECT_EQ(IsSameFile(data, c.name), c.same) << c.name.toStdString();
    }
    // A path that does not exist never counts as the same file, not even as itself.
    EXPECT_FALSE(IsSameFile(dir.filePath("gone"), dir.filePath("gone")));
}

}  // namespace
}  // namespace zq7
