/*
 * Checks WriteWholeFile, which hands its callback a path to write and reports the outcome in a
 * WriteResult. A callback that succeeds must have its file replace the target, keep the target's
 * permissions and leave no other file behind. A callback that fails must leave the old file, or no
 * file, and an empty error. A folder that cannot take a file must give an error naming the target
 * without calling back at all. The fixture gives each test its own temporary folder, with helpers
 * to write, read and list files there.
 */
#include "viewer/core/WholeFileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zq7 {
namespace {

class WholeFileWriteTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir_.filePath(name); }

    static bool Put(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    static QByteArray Bytes(const QString& path) {
        QFile file(path);
        // A file that cannot be opened reads as the text "missing", so a test can compare an
        // absent target with a plain byte string.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
    }
    QStringList Files() const { return QDir(dir_.path()).entryList(QDir::Files); }

    QTemporaryDir dir_;
};

TEST_F(WholeFileWriteTest, AWriteThatEndsWholeTakesTheFilesPlaceAndKeepsWhoMayReadIt) {
    const QString target = Path(QStringLiteral("out.pdf"));
    ASSERT_TRUE(Put(target, "old"));
    const QFile::Permissions ownerOnly =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    ASSERT_TRUE(QFile::setPermissions(target, ownerOnly));
    QString written;

    const WriteResult result = WriteWholeFile(target, [&](const QString& path) {
        written = path;
        return Put(path, "new and whole");
    });

    EXPECT_TRUE(result.ok) << result.error.toStdString();
    // The callback is expected to get a path other than the target, in the target's own folder.
    EXPECT_NE(written, target);
    EXPECT_EQ(QFileInfo(written).absolutePath(), QFileInfo(target).absolutePath());
    EXPECT_EQ(Bytes(target), "new and whole");
    EXPECT_EQ(QFile::permissions(target), ownerOnly);
    // Only the target may remain, so the file the callback wrote must be gone once it took the
    // target's place.
    EXPECT_EQ(Files(), QStringList{"out.pdf"});
}

TEST_F(WholeFileWriteTest, AWriteThatStopsHalfWayLeavesNothingOfItself) {
    const QString target = Path(QStringLiteral("out.pdf"));
    for (const bool existed : {false, true}) {
        SCOPED_TRACE(existed ? "over a file" : "a new file");
        if (existed) {
            ASSERT_TRUE(Put(target, "old"));
        }

        // Put returns true on success, so the callback writes "half" and then reports failure.
        const WriteResult result =
            WriteWholeFile(target, [](const QString& path) { return !Put(path, "half"); });

        EXPECT_FALSE(result.ok);
        // A failing callback leaves error empty; only WriteWholeFile's own failures carry a
        // message, as in the next test.
        EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
        EXPECT_EQ(Bytes(target), existed ? QByteArray("old") : QByteArray("missing"));
        EXPECT_EQ(Files(), existed ? QStringList{"out.pdf"} : QStringList{});
    }
}

TEST_F(WholeFileWriteTest, AFolderThatTakesNoFileIsToldAndNothingIsWritten) {
    bool called = false;
    // The folder "missing" is never created, so no file can be placed there.
    const WriteResult result =
        WriteWholeFile(Path(QStringLiteral("missing/out.pdf")), [&](const QString&) {
            called = true;
            return true;
        });

    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(QDir::toNativeSeparators(Path("missing/out.pdf"))))
        << result.error.toStdString();
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace zq7
