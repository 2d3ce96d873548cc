#pragma once

// A program folder of its own for a fuzz target, made once per process, and a way to put an
// input into one of its files. The folder is the process's home folder too: the monitor creates
// its default data folder in the home folder, and a fuzz run must leave the real one alone.
#include "common/files/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace zq7::fuzz {

// In memory where the system has a memory file system: a file is written for every input.
inline const ProgramFolder& Folder() {
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/zq7-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/zq7-fuzz-XXXXXX"));
    static const ProgramFolder folder = [] {
        ProgramFolder made(dir.path());
        made.EnsureCfgFolder();
        qputenv("HOME", QFile::encodeName(dir.path()));
        return made;
    }();
    return folder;
}

// Replaces the file with the bytes; a file that cannot be written is simply missing.
inline void PutFile(const QString& path, const std::uint8_t* data, std::size_t size) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
}

}  // namespace zq7::fuzz
