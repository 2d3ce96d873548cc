// The password check, fed any password files and any entry. The input is the content of ZQ7.PAS,
// a NUL, the content of ZQ7M.PAS, a NUL and the entry; a file whose part is missing is missing.
#include "FuzzFolder.h"

#include "monitor/core/PasswordStore.h"

#include <QFile>

#include <cstddef>
#include <cstdint>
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zq7;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    if (rest.data() == nullptr) rest = std::string_view("", 0);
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
    return 0;
}
