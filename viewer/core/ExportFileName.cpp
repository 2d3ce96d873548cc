/*
 * Gives export names their extension and tells whether two names reach one file.
 */
#include "viewer/core/ExportFileName.h"

#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace zq7 {

QString WithExportExtension(const QString& chosen, const QString& extension) {
    // Only the upper-cased tail is compared, so the extension must be passed in upper case to ever
    // match.
    if (chosen.right(extension.size()).toUpper() == extension) return chosen;
    return chosen + extension;
}

bool IsSameFile(const QString& name, const QString& other) {
    if (name.isEmpty() || other.isEmpty()) return false;
    std::error_code error;
    // The error_code overload does not throw: a missing file gives false.
    return std::filesystem::equivalent(QFileInfo(name).filesystemFilePath(),
                                       QFileInfo(other).filesystemFilePath(), error);
}

}  // namespace zq7
