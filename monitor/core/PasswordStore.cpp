#include "monitor/core/PasswordStore.h"

#include <QRegularExpression>

#include <sodium.h>

#include <cstring>
#include <optional>

namespace zq7 {
namespace {

const QString kPasswordFile = QStringLiteral("ZQ7.PAS");
const QString kMasterFile = QStringLiteral("ZQ7M.PAS");
const QString kDefaultPassword = QStringLiteral("ZQ7");
const QString kBuiltInMaster = QStringLiteral("KB_WELT");

bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

bool IsHashLine(const QString& line) {
    return line.startsWith(QStringLiteral("$argon2"));
}

// A hash asks for as much work as it names. One that asks for more than the hashes this program
// writes is refused unread: a crafted one would block the window at every unlock attempt.
bool AffordableHash(const QString& hashLine) {
    static const QRegularExpression costs(
        QStringLiteral(R"(^\$argon2id?\$v=19\$m=(\d{1,10}),t=(\d{1,10}),p=(\d{1,3})\$)"));
    const QRegularExpressionMatch match = costs.match(hashLine);
    if (!match.hasMatch()) return false;
    const unsigned long long memoryKiB = match.captured(1).toULongLong();
    const unsigned long long passes = match.captured(2).toULongLong();
    const unsigned long long lanes = match.captured(3).toULongLong();
    return memoryKiB * 1024 <= crypto_pwhash_MEMLIMIT_INTERACTIVE &&
           passes <= crypto_pwhash_OPSLIMIT_INTERACTIVE && lanes == 1;
}

// What a password line can be checked against: clear text that an entry field takes, or a hash
// of a sound form and cost.
bool UsableLine(const QString& line) {
    if (IsTooLong(line)) return false;
    return !IsHashLine(line) || AffordableHash(line);
}

// Hashes the entry as UTF-8, so that no typed character is lost on the way.
std::optional<QString> HashPassword(const QString& password) {
    if (!SodiumReady()) return std::nullopt;
    const QByteArray bytes = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES] = {};
    if (crypto_pwhash_str(hash, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        return std::nullopt;
    }
    return QString::fromLatin1(hash);
}

bool VerifyHash(const QString& hashLine, const QString& entry) {
    const QByteArray hashBytes = hashLine.toLatin1();
    // libsodium reads the hash from a buffer of its full size.
    char hash[crypto_pwhash_STRBYTES] = {};
    if (!SodiumReady() || hashBytes.size() >= qsizetype(sizeof hash)) return false;
    std::memcpy(hash, hashBytes.constData(), size_t(hashBytes.size()));
    const QByteArray bytes = entry.toUtf8();
    return crypto_pwhash_str_verify(hash, bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size())) == 0;
}

bool Matches(const QString& line, const QString& entry) {
    if (!UsableLine(line)) return false;
    return IsHashLine(line) ? VerifyHash(line, entry) : line == entry;
}

std::optional<QString> FirstLine(const QString& path) {
    const std::optional<QStringList> lines = ReadFirstLines(path, 1);
    if (!lines || lines->isEmpty()) return std::nullopt;
    return lines->first();
}

}  // namespace

QString PasswordChangeMessage(PasswordChangeError error) {
    switch (error) {
        case PasswordChangeError::OldPasswordWrong:
            return QStringLiteral("PASSWORD fail.");
        case PasswordChangeError::NewPasswordsDiffer:
            return QStringLiteral("New PASSWORD fail.");
        case PasswordChangeError::None:
            break;
    }
    return {};
}

PasswordStore::PasswordStore(ProgramFolder folder) : folder_(std::move(folder)) {
    LoadStoredPassword();
}

void PasswordStore::LoadStoredPassword() {
    storedLine_ = FirstLine(PasswordFilePath()).value_or(kDefaultPassword);
    // A master password that nobody could type, or that cannot be checked, counts as none.
    const std::optional<QString> master = FirstLine(folder_.CfgFilePath(kMasterFile));
    masterLine_ = master && !master->isEmpty() && UsableLine(*master) ? *master : kBuiltInMaster;
}

bool PasswordStore::CheckPassword(const QString& entry) const {
    return Matches(masterLine_, entry) || Matches(storedLine_, entry);
}

PasswordChangeError PasswordStore::ValidatePasswordChange(const QString& oldEntry,
                                                          const QString& newEntry,
                                                          const QString& confirmEntry) const {
    if (!CheckPassword(oldEntry)) return PasswordChangeError::OldPasswordWrong;
    if (confirmEntry != newEntry) return PasswordChangeError::NewPasswordsDiffer;
    return PasswordChangeError::None;
}

WriteResult PasswordStore::SavePassword(const QString& newPassword) const {
    const std::optional<QString> hash = HashPassword(newPassword);
    if (!hash) return {false, QStringLiteral("the password could not be hashed")};
    return WriteSettingsLines(PasswordFilePath(), {*hash}, FileAccess::OwnerOnly);
}

QString PasswordStore::PasswordFilePath() const {
    return folder_.CfgFilePath(kPasswordFile);
}

}  // namespace zq7
