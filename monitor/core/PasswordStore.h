#pragma once

#include "common/files/ProgramFolder.h"
#include "common/files/TextLines.h"

#include <QString>

namespace zq7 {

// Why Password Change refuses its entries; at most one per click, the old password first.
enum class PasswordChangeError { None, OldPasswordWrong, NewPasswordsDiffer };

// The message the dialog shows: "PASSWORD fail.", "New PASSWORD fail.", empty for None.
QString PasswordChangeMessage(PasswordChangeError error);

// The unlock password (the first line of CFG/ZQ7.PAS) and the master password (the first line of
// CFG/ZQ7M.PAS, or KB_WELT while that file is missing or unusable: unreadable, without a line, an
// empty first line, or a hash that cannot be checked). A line starting "$argon2" is a libsodium
// password hash; any other line is a password in the clear, as older releases wrote it. A hash
// that asks for more work than the ones this program writes matches no entry. Every comparison is
// exact: case and blanks count, nothing is trimmed.
class PasswordStore {
public:
    // Reads both files now, as each password dialog does when it opens.
    explicit PasswordStore(ProgramFolder folder);

    // Reads both files again. A missing, unreadable or line-less ZQ7.PAS gives the default ZQ7;
    // an empty first line gives the empty password.
    void LoadStoredPassword();

    // True when the entry is the stored password or the master password.
    bool CheckPassword(const QString& entry) const;

    PasswordChangeError ValidatePasswordChange(const QString& oldEntry, const QString& newEntry,
                                               const QString& confirmEntry) const;

    // Replaces ZQ7.PAS with one line, the hash of the new password, readable by its owner only;
    // the old file stays whole when this fails.
    WriteResult SavePassword(const QString& newPassword) const;

    QString PasswordFilePath() const;

private:
    ProgramFolder folder_;
    QString storedLine_;
    QString masterLine_;
};

}  // namespace zq7
