#include "viewer/core/WholeFileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <filesystem>
#include <system_error>

namespace zq7 {
namespace {

constexpr int kNameTries = 100;

// A new empty file beside target, with the permissions a new file gets; empty when none could
// be made, with the reason in error.
QString NewFileBeside(const QString& target, QString& error) {
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        const QString path =
            QStringLiteral("%1.%2.part")
                .arg(target)
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return path;
        error = file.errorString();
        if (!QFileInfo::exists(path)) return QString();
    }
    return QString();
}

}  // namespace

WriteResult WriteWholeFile(const QString& target,
                           const std::function<bool(const QString& path)>& write) {
    QString error;
    const QString path = NewFileBeside(target, error);
    if (path.isEmpty()) {
        return {false, QStringLiteral("no file can be written beside %1: %2")
                           .arg(QDir::toNativeSeparators(target), error)};
    }
    if (!write(path)) {
        QFile::remove(path);
        return {false, {}};
    }
    // A file replaced keeps who may read it.
    if (QFileInfo::exists(target)) QFile::setPermissions(path, QFile::permissions(target));
    std::error_code failed;
    std::filesystem::rename(QFileInfo(path).filesystemFilePath(),
                            QFileInfo(target).filesystemFilePath(), failed);
    if (failed) {
        QFile::remove(path);
        return {false, QString::fromStdString(failed.message())};
    }
    return {true, {}};
}

}  // namespace zq7
