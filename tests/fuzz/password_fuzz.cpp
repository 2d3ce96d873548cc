// The password check, fed any password files and any entry. The input is the content of ZQ7.PAS,
// a NUL, the content of ZQ7M.PAS, a NUL and the entry; a file whose part is missing is missing.
// A password that the store reads in the clear and the entry matches is saved as the new one, and
// must then unlock, as the master password must; the run stops where it does not.
#include "FuzzFolder.h"
#include "PasswordRoundTrip.h"

#include "monitor/core/PasswordStore.h"

#include <QFile>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string_view>

namespace {

// The part of `rest` before the next NUL; `rest` moves past it. Nothing when no part is left.
bool NextPart(std::string_view& rest, std::string_view& part) {
    if (rest.data() == nullptr) return false;
    const std::size_t end = rest.find('\0');
    part = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return true;
}

void PutPart(const QString& path, bool present, std::string_view part) {
    if (!present) {
        QFile::remove(path);
        return;
    }
    zq7::fuzz::PutFile(path, reinterpret_cast<const std::uint8_t*>(part.data()), part.size());
}

void Require(bool held, const char* what) {
    if (held) return;
    std::fprintf(stderr, "round trip broken: %s\n", what);
    std::abort();
}

// The first line of the file as the store reads it, or nothing.
std::optional<QString> StoredInTheClear(std::string_view stored) {
    const std::size_t end = stored.find_first_of("\r\n");
    const QString line =
        QString::fromLatin1(stored.data(), static_cast<qsizetype>(std::min(end, stored.size())));
    if (line.startsWith(QStringLiteral("$argon2"))) return std::nullopt;
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zq7;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    if (rest.data() == nullptr) rest = std::string_view("", 0);
    const std::string_view whole = rest;
    std::string_view stored, master, entry;
    const bool hasStored = NextPart(rest, stored);
    const bool hasMaster = NextPart(rest, master);
    NextPart(rest, entry);
    const ProgramFolder& folder = fuzz::Folder();
    PutPart(folder.CfgFilePath(QStringLiteral("ZQ7.PAS")), hasStored, stored);
    PutPart(folder.CfgFilePath(QStringLiteral("ZQ7M.PAS")), hasMaster, master);
    const PasswordStore store(folder);
    const QString typed = QString::fromUtf8(entry.data(), static_cast<qsizetype>(entry.size()));
    // The change checks the entry as the unlock does, then compares the new entries.
    store.ValidatePasswordChange(typed, typed, typed.left(1));

    const std::optional<QString> clear = hasStored ? StoredInTheClear(stored) : std::nullopt;
    if (!clear || *clear != typed || !store.CheckPassword(typed) || !fuzz::GoesRound(whole))
        return 0;
    // Other entries unlock after the save as they did before: by the master password alone.
    const QString others[] = {QStringLiteral("KB_WELT"), typed + QLatin1Char('x')};
    bool unlocked[std::size(others)];
    for (std::size_t i = 0; i < std::size(others); ++i)
        unlocked[i] = store.CheckPassword(others[i]);
    Require(store.SavePassword(typed).ok, "ZQ7.PAS not written");
    const PasswordStore again(folder);
    Require(again.CheckPassword(typed), "the saved password");
    for (std::size_t i = 0; i < std::size(others); ++i)
        Require(again.CheckPassword(others[i]) == unlocked[i], "another entry");
    return 0;
}
