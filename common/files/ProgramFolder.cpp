/*
 * Derives paths inside the program folder and its CFG subfolder, and creates CFG on demand.
 */
#include "common/files/ProgramFolder.h"

#include <QDir>

namespace zq7 {

ProgramFolder::ProgramFolder(QString path) : path_(std::move(path)) {}

QString ProgramFolder::CfgPath() const {
    return QDir(path_).filePath(QStringLiteral("CFG"));
}

QString ProgramFolder::FilePath(const QString& name) const {
    return QDir(path_).filePath(name);
}

QString ProgramFolder::CfgFilePath(const QString& name) const {
    return QDir(CfgPath()).filePath(name);
}

bool ProgramFolder::EnsureCfgFolder() const {
    const QDir dir(path_);
    // When something named CFG already exists it must be a folder: a plain file of that name gives
    // false and no attempt is made to create it.
    return dir.exists(QStringLiteral("CFG")) ? QFileInfo(CfgPath()).isDir()
                                             : dir.mkdir(QStringLiteral("CFG"));
}

}  // namespace zq7
