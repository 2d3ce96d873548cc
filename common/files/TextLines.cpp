#include "common/files/TextLines.h"

#include <QFile>
#include <QSaveFile>

namespace zq7 {
namespace {

// Leaves the old file as it was and says why.
WriteResult Abandon(QSaveFile& file) {
    const QString error = file.errorString();
    file.cancelWriting();
    return {false, error};
}

}  // namespace

QStringList SplitLines(const QByteArray& bytes) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        lines.append(QString::fromLatin1(bytes.constData() + start, i - start));
        if (bytes[i] == '\r' && i + 1 < size && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < size) lines.append(QString::fromLatin1(bytes.constData() + start, size - start));
    return lines;
}

std::optional<QStringList> ReadTextLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return SplitLines(bytes);
}

std::optional<QStringList> ReadSettingsLines(const QString& path, int count) {
    std::optional<QStringList> lines = ReadTextLines(path);
    if (!lines || lines->size() < count) return std::nullopt;
    return lines->mid(0, count);
}

WriteResult WriteSettingsLines(const QString& path, const QStringList& lines, FileAccess access) {
    QByteArray bytes;
    for (const QString& line : lines) {
        // A character outside Latin-1 would be stored as "?" and read back as another text.
        for (const QChar c : line)
            if (c.unicode() > 0xFF)
                return {false,
                        QStringLiteral("\"%1\" holds characters that cannot be stored").arg(line)};
        bytes += line.toLatin1();
        bytes += "\r\n";
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {false, file.errorString()};
    if (access == FileAccess::OwnerOnly &&
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return Abandon(file);
    if (file.write(bytes) != bytes.size()) return Abandon(file);
    if (!file.commit()) return {false, file.errorString()};
    return {true, {}};
}

}  // namespace zq7
