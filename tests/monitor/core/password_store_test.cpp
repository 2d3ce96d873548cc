/*
 * Tests how PasswordStore decides which entries unlock, how it checks a password change and how it
 * saves a new password. Each test writes ZQ7.PAS and ZQ7M.PAS into a temporary cfg folder through
 * WriteCfg, then constructs the store it checks, so the files must be in place first. After a
 * save, a second store is built to see what was written. Reference hashes come from libsodium
 * through HashLine, so a check passes only if the store accepts libsodium's own string format. The
 * cases show that only the first line of each file counts, that ZQ7 unlocks only while ZQ7.PAS is
 * missing, unreadable or lineless, and that KB_WELT unlocks unless ZQ7M.PAS has a usable first
 * line.
 */
#include "monitor/core/PasswordStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sodium.h>

#include <optional>

namespace zq7 {
namespace {

// A hash made by libsodium itself, not by the code under test, at the cost this program writes
// or at another.
QByteArray HashLine(const QString& password,
                    unsigned long long opslimit = crypto_pwhash_OPSLIMIT_INTERACTIVE,
                    std::size_t memlimit = crypto_pwhash_MEMLIMIT_INTERACTIVE) {
    // sodium_init returns 0 on first use and 1 once already initialised, so GE accepts every call
    // after the first; crypto_pwhash_str must not run before it.
    EXPECT_GE(sodium_init(), 0);
    const QByteArray bytes = password.toUtf8();
    // The buffer is zeroed and sized to the library's longest hash string; crypto_pwhash_str
    // writes a NUL-terminated string, and QByteArray(hash) reads up to that NUL.
    char hash[crypto_pwhash_STRBYTES] = {};
    EXPECT_EQ(crypto_pwhash_str(hash, bytes.constData(), bytes.size(), opslimit, memlimit), 0);
    // The CRLF makes the hash the file's first and only line, in the same shape the save test
    // expects the program to write.
    return QByteArray(hash) + "\r\n";
}

class PasswordStoreTest : public ::testing::Test {
protected:
    // A test that cannot create the cfg folder stops here rather than failing later on every file
    // write.
    void SetUp() override { ASSERT_TRUE(folder_.EnsureCfgFolder()); }

    void WriteCfg(const QString& name, const QByteArray& bytes) {
        // WriteOnly truncates, so the bytes replace whatever an earlier case left in the file.
        QFile file(folder_.CfgFilePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray ReadCfg(const QString& name) {
        QFile file(folder_.CfgFilePath(name));
        // A missing or unreadable file reads as empty, the same as an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Declared before folder_ so it is constructed first, because folder_ is built from its path;
    // the temporary folder is removed with the fixture.
    QTemporaryDir dir_;
    ProgramFolder folder_{dir_.path()};
};

struct CheckCase {
    const char* name;
    std::optional<QByteArray> passwordFile;  // ZQ7.PAS; none: missing
    std::optional<QByteArray> masterFile;    // ZQ7M.PAS; none: missing
    // Entries that CheckPassword must return true for, then entries it must return false for.
    QStringList accepted;
    QStringList refused;
};

TEST_F(PasswordStoreTest, CheckPasswordIsExactAgainstStoredAndMaster) {
    const QByteArray neu = HashLine("Neu 2");
    const QByteArray chef = HashLine("Chef 9");
    // In the "hash line" case, only the exact "Neu 2" matches the stored hash. KB_WELT still works
    // because no master file exists, and ZQ7 is refused because the password file holds a line.
    const CheckCase cases[] = {
        {"no file",
         std::nullopt,
         std::nullopt,
         {"ZQ7", "KB_WELT"},
         {"zq7", "ZQ7 ", " ZQ7", "", "kb_welt", "KB_WELT "}},
        {"empty first line", "\r\n", std::nullopt, {"", "KB_WELT"}, {"ZQ7", " "}},
        {"no line at all", "", std::nullopt, {"ZQ7"}, {""}},
        {"only the first line counts", "abc\r\nZQ7\r\n", std::nullopt, {"abc"}, {"ZQ7", "ZQ7\r\n"}},
        {"a lone CR ends the line", "abc\rdef", std::nullopt, {"abc"}, {"abcdef", "def"}},
        {"clear text from an older release",
         "Old Pass 1\r\n",
         std::nullopt,
         {"Old Pass 1"},
         {"old pass 1", "Old Pass 1 ", "Old Pass", "ZQ7"}},
        {"hash line", neu, std::nullopt, {"Neu 2", "KB_WELT"}, {"ZQ7", "neu 2", "Neu 2 "}},
        {"malformed hash line",
         "$argon2id$broken\r\n",
         std::nullopt,
         {"KB_WELT"},
         {"$argon2id$broken", "ZQ7", ""}},
        {"master setting", std::nullopt, chef, {"Chef 9", "ZQ7"}, {"KB_WELT"}},
        {"master in the clear", std::nullopt, "Chef 9\r\n", {"Chef 9", "ZQ7"}, {"KB_WELT"}},
        {"master without a line", std::nullopt, "", {"KB_WELT", "ZQ7"}, {""}},
        {"master with an empty first line",
         std::nullopt,
         "\r\nChef 9\r\n",
         {"KB_WELT", "ZQ7"},
         {"", "Chef 9"}},
        {"malformed master hash",
         std::nullopt,
         "$argon2id$broken\r\n",
         {"KB_WELT", "ZQ7"},
         {"", "$argon2id$broken"}},
        {"master setting and stored hash", neu, chef, {"Chef 9", "Neu 2"}, {"KB_WELT"}},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are removed first so a file written for an earlier case never carries over;
        // removing an absent file just returns false.
        QFile::remove(folder_.CfgFilePath("ZQ7.PAS"));
        QFile::remove(folder_.CfgFilePath("ZQ7M.PAS"));
        if (c.passwordFile) WriteCfg("ZQ7.PAS", *c.passwordFile);
        if (c.masterFile) WriteCfg("ZQ7M.PAS", *c.masterFile);
        // A fresh store per case, built only after that case's files are written.
        const PasswordStore store(folder_);
        for (const QString& entry : c.accepted)
            EXPECT_TRUE(store.CheckPassword(entry)) << entry.toStdString();
        for (const QString& entry : c.refused)
            EXPECT_FALSE(store.CheckPassword(entry)) << entry.toStdString();
    }
}

TEST_F(PasswordStoreTest, UnreadablePasswordFileGivesTheDefault) {
    // A folder under the file's name cannot be read as a file, and the store falls back to the
    // default ZQ7 as if the file were missing.
    ASSERT_TRUE(QDir(folder_.CfgPath()).mkdir("ZQ7.PAS"));
    const PasswordStore store(folder_);
    EXPECT_TRUE(store.CheckPassword("ZQ7"));
    EXPECT_FALSE(store.CheckPassword(""));
}

TEST_F(PasswordStoreTest, UnreadableMasterFileCountsAsMissing) {
    // The same holds for the master file: with it unreadable, KB_WELT still unlocks.
    ASSERT_TRUE(QDir(folder_.CfgPath()).mkdir("ZQ7M.PAS"));
    const PasswordStore store(folder_);
    EXPECT_TRUE(store.CheckPassword("KB_WELT"));
    EXPECT_FALSE(store.CheckPassword(""));
}

// A hash may name any cost; one above the program's own would block every unlock attempt.
TEST_F(PasswordStoreTest, AHashCostlierThanTheProgramWritesIsRefused) {
    // "cheaper" uses 1 pass and 8 MiB, below libsodium's interactive limits. "more passes" goes
    // one pass over the ops limit, and "more memory" doubles the memory limit.
    const std::size_t mib = 1024 * 1024;
    const struct {
        const char* name;
        unsigned long long opslimit;
        std::size_t memlimit;
        bool checked;
    } cases[] = {
        {"cheaper", 1, 8 * mib, true},
        {"the program's own", crypto_pwhash_OPSLIMIT_INTERACTIVE,
         crypto_pwhash_MEMLIMIT_INTERACTIVE, true},
        {"more passes", crypto_pwhash_OPSLIMIT_INTERACTIVE + 1, 8 * mib, false},
        {"more memory", 1, crypto_pwhash_MEMLIMIT_INTERACTIVE * 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray line = HashLine("Neu 2", c.opslimit, c.memlimit);
        WriteCfg("ZQ7.PAS", line);
        // The same line goes into both files, so each case checks both files at once.
        WriteCfg("ZQ7M.PAS", line);
        const PasswordStore store(folder_);
        EXPECT_EQ(store.CheckPassword("Neu 2"), c.checked);
        // An unusable master file counts as missing.
        EXPECT_EQ(store.CheckPassword("KB_WELT"), !c.checked);
        // ZQ7 is refused in every case: the password file holds a line, and a refused hash does
        // not bring the default back.
        EXPECT_FALSE(store.CheckPassword("ZQ7"));
    }
}

TEST_F(PasswordStoreTest, ValidateChecksTheOldPasswordFirst) {
    WriteCfg("ZQ7.PAS", "alt\r\n");
    const PasswordStore store(folder_);
    struct Case {
        QString old, next, confirm;
        PasswordChangeError expected;
    };
    // With a wrong old password, OldPasswordWrong wins even when the new entries differ. New
    // entries are compared exactly, so "a " differs from "a". KB_WELT passes as the old password
    // because no master file exists, and an empty new password is allowed.
    const Case cases[] = {
        {"wrong", "a", "b", PasswordChangeError::OldPasswordWrong},
        {"wrong", "a", "a", PasswordChangeError::OldPasswordWrong},
        {"alt", "a", "b", PasswordChangeError::NewPasswordsDiffer},
        {"alt", "a", "a ", PasswordChangeError::NewPasswordsDiffer},
        {"alt", "a", "a", PasswordChangeError::None},
        {"KB_WELT", "a", "a", PasswordChangeError::None},
        {"alt", "", "", PasswordChangeError::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store.ValidatePasswordChange(c.old, c.next, c.confirm), c.expected)
            << c.old.toStdString() << "/" << c.next.toStdString() << "/" << c.confirm.toStdString();
    }
    EXPECT_EQ(PasswordChangeMessage(PasswordChangeError::OldPasswordWrong), "PASSWORD fail.");
    EXPECT_EQ(PasswordChangeMessage(PasswordChangeError::NewPasswordsDiffer), "New PASSWORD fail.");
}

TEST_F(PasswordStoreTest, SaveReplacesTheClearPasswordByItsHash) {
    WriteCfg("ZQ7.PAS", "alt\r\n");
    const PasswordStore before(folder_);
    // KB_WELT passes as the old password here because no ZQ7M.PAS was written.
    ASSERT_EQ(before.ValidatePasswordChange("KB_WELT", "Neu 1", "Neu 1"),
              PasswordChangeError::None);
    const WriteResult saved = before.SavePassword("Neu 1");
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();

    const QByteArray bytes = ReadCfg("ZQ7.PAS");
    EXPECT_TRUE(bytes.startsWith("$argon2"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // One CR and one LF: the hash is a single line, and the hash text itself holds neither
    // character.
    EXPECT_EQ(bytes.count("\r"), 1);
    EXPECT_EQ(bytes.count("\n"), 1);
    EXPECT_FALSE(bytes.contains("Neu 1"));
    // chopped(2) drops the CRLF; 5 is the byte length of "Neu 1", and crypto_pwhash_str_verify
    // returns 0 on a match.
    const QByteArray hash = bytes.chopped(2);
    EXPECT_EQ(crypto_pwhash_str_verify(hash.constData(), "Neu 1", 5), 0);
    // Only the owner may read and write the saved file; no group or other permission bits may be
    // set.
    EXPECT_EQ(QFile::permissions(folder_.CfgFilePath("ZQ7.PAS")),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

    // Built after the save, so it sees the hashed file. The old clear "alt" and the default ZQ7
    // now fail, while KB_WELT still works without a master file.
    const PasswordStore after(folder_);
    EXPECT_TRUE(after.CheckPassword("Neu 1"));
    EXPECT_TRUE(after.CheckPassword("KB_WELT"));
    EXPECT_FALSE(after.CheckPassword("alt"));
    EXPECT_FALSE(after.CheckPassword("ZQ7"));
    EXPECT_FALSE(after.CheckPassword("Neu 1 "));
}

TEST_F(PasswordStoreTest, EmptyNewPasswordUnlocksWithAnEmptyEntry) {
    const PasswordStore before(folder_);
    // With no files at all, the store still saves, and the empty password is hashed like any
    // other.
    ASSERT_TRUE(before.SavePassword("").ok);
    const PasswordStore after(folder_);
    EXPECT_TRUE(after.CheckPassword(""));
    // ZQ7 is refused because the file now holds a line, even though that line is the hash of an
    // empty password.
    EXPECT_FALSE(after.CheckPassword("ZQ7"));
}

TEST_F(PasswordStoreTest, FailedSaveReportsWhy) {
    WriteCfg("ZQ7.PAS", "alt\r\n");
    // The store is built while the file exists; the file is swapped for a folder afterwards, so
    // only the save runs into it.
    const PasswordStore store(folder_);
    // A folder where the file should be: nothing can replace it, even for root.
    ASSERT_TRUE(QFile::remove(folder_.CfgFilePath("ZQ7.PAS")));
    ASSERT_TRUE(QDir(folder_.CfgPath()).mkdir("ZQ7.PAS"));
    const WriteResult saved = store.SavePassword("neu");
    EXPECT_FALSE(saved.ok);
    // A failed save must carry a non-empty reason, not just ok == false.
    EXPECT_FALSE(saved.error.isEmpty());
}

}  // namespace
}  // namespace zq7
