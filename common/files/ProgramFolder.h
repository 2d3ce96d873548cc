#pragma once

#include <QString>

namespace zq7 {

// The folder the program runs from; settings live in its CFG subfolder.
class ProgramFolder {
public:
    explicit ProgramFolder(QString path);

    const QString& Path() const { return path_; }
    QString CfgPath() const;
    // A file directly in the program folder, or in CFG.
    QString FilePath(const QString& name) const;
    QString CfgFilePath(const QString& name) const;
    // Creates CFG when it is missing; false when it cannot be created.
    bool EnsureCfgFolder() const;

private:
    QString path_;
};

}  // namespace zq7
