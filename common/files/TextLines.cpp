/*
 * Reads and writes settings files as Latin-1 lines. Reading feeds 64 KiB blocks into a line
 * cutter, which ends lines at CR LF, a lone CR or a lone LF. The cutter stops taking bytes once it
 * holds the requested count. Writing checks every line first and builds the whole CR LF text in
 * memory. It then commits that text through a save file, so any failure leaves the old file in
 * place.
 */
#include "common/files/TextLines.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>

#include <array>

namespace zq7 {
namespace {

constexpr qint64 kBlockBytes = 64 * 1024;

// Leaves the old file as it was and says why.
WriteResult Abandon(QSaveFile& file) {
    const QString error = file.errorString();
    file.cancelWriting();
    return {false, error};
}

// Gathers lines from blocks of bytes; keeps no more of a line than a setting can use.
class LineCutter {
public:
    explicit LineCutter(int count) : count_(count) {}

    // With count 0 or less it is full from the start, so nothing is read and the result is empty.
    bool Full() const { return lines_.size() >= count_; }

    void Take(const char* bytes, qint64 size) {
        for (qint64 i = 0; i < size && !Full(); ++i) {
            const char c = bytes[i];
            // An LF right after a CR ends nothing, because the CR already ended the line, so CR LF
            // counts as one end. afterCr_ survives between blocks, so a CR closing one block and
            // an LF opening the next still pair.
            const bool lfAfterCr = afterCr_ && c == '\n';
            afterCr_ = c == '\r';
            if (lfAfterCr) continue;
            // Two ends in a row, as in "a\n\nb", give an empty line between a and b.
            if (c == '\r' || c == '\n') {
                EndLine();
            } else {
                started_ = true;
                // Appends while the line holds up to 255 characters, so 256 are kept at most: one
                // more than allowed, enough for IsTooLong to reject it.
                if (line_.size() <= kMaxSettingsLine) line_ += c;
            }
        }
    }

    QStringList Finish() {
        // A last line without an end counts only when it holds a character, so a file ending in a
        // line end adds no empty line.
        if (started_ && !Full()) EndLine();
        return lines_;
    }

private:
    void EndLine() {
        lines_.append(QString::fromLatin1(line_));
        line_.clear();
        started_ = false;
    }

    int count_;
    QStringList lines_;
    QByteArray line_;
    bool started_ = false;
    bool afterCr_ = false;
};

}  // namespace

bool IsTooLong(const QString& line) {
    return line.size() > kMaxSettingsLine;
}

std::optional<QStringList> ReadFirstLines(const QString& path, int count) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    LineCutter cutter(count);
    std::array<char, kBlockBytes> block;
    while (!cutter.Full()) {
        const qint64 read = file.read(block.data(), kBlockBytes);
        // A read error throws away the lines gathered so far.
        if (read < 0) return std::nullopt;
        if (read == 0) break;
        cutter.Take(block.data(), read);
    }
    return cutter.Finish();
}

std::optional<QStringList> ReadSettingsLines(const QString& path, int count) {
    std::optional<QStringList> lines = ReadFirstLines(path, count);
    // A file with fewer lines than asked is taken as unusable as a whole, not partly.
    if (!lines || lines->size() < count) return std::nullopt;
    for (const QString& line : *lines)
        if (IsTooLong(line)) return std::nullopt;
    return lines;
}

WriteResult WriteSettingsLines(const QString& path, const QStringList& lines, FileAccess access) {
    QByteArray bytes;
    for (const QString& line : lines) {
        if (IsTooLong(line))
            return {false, QStringLiteral("A setting of more than %1 characters cannot be stored")
                               .arg(kMaxSettingsLine)};
        // A character outside Latin-1 would be stored as "?" and read back as another text.
        for (const QChar c : line)
            if (c.unicode() > 0xFF)
                return {false,
                        QStringLiteral("\"%1\" holds characters that cannot be stored").arg(line)};
        // Every character was checked to be at most 0xFF, so toLatin1 loses nothing here.
        bytes += line.toLatin1();
        bytes += "\r\n";
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {false, file.errorString()};
    if (access == FileAccess::OwnerOnly &&
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return Abandon(file);
    // A short write cancels the save file, so the old file stays unchanged.
    if (file.write(bytes) != bytes.size()) return Abandon(file);
    if (!file.commit()) return {false, file.errorString()};
    return {true, {}};
}

}  // namespace zq7
