#include "viewer/core/TextExport.h"

#include "common/text/NumberText.h"

#include <QSaveFile>

namespace zq7 {
namespace {

constexpr int kColumn = 10;
// Lines are gathered into blocks of about this size before they are written.
constexpr qsizetype kBlockBytes = qsizetype{1} << 20;
// More than a line of the export takes but for a freak label.
constexpr qsizetype kLineRoom = 256;

// Labels come from Latin-1 time stamps and values are ASCII: every character fits one byte.
void AppendLatin1(QByteArray& block, const QString& text) {
    const qsizetype at = block.size();
    block.resize(at + text.size());
    char* out = block.data() + at;
    for (const QChar c : text)
        *out++ = static_cast<char>(c.unicode());
}

}  // namespace

QString RightAlign10(const QString& text) {
    if (text.size() >= kColumn) return text;
    return QString(kColumn - text.size(), QLatin1Char(' ')) + text;
}

QString FormatTextLine(const SampleState& state, std::int32_t index) {
    if (index == -1) {
        return QStringLiteral("Date/Time") + QString(11, QLatin1Char(' ')) +
               RightAlign10(QStringLiteral("PV"));
    }
    if (index < 0 || index >= state.RangeValues.size()) return QString();
    return state.RangeLabels[index] + QLatin1Char(' ') +
           RightAlign10(NumberText(state.RangeValues[index]));
}

WriteResult WriteTextExport(const QString& path, const SampleState& state,
                            const ExportProgress& progress) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {false, file.errorString()};
    // One block for the whole export: given back and grown again at every flush, its memory
    // cost more than the lines written into it.
    QByteArray block;
    block.reserve(kBlockBytes + kLineRoom);
    const auto flush = [&file, &block] {
        const bool whole = file.write(block) == block.size();
        block.resize(0);
        return whole;
    };
    bool written = true;
    AppendLatin1(block, FormatTextLine(state, -1));
    block += "\r\n";
    const auto count = static_cast<std::int32_t>(state.RangeValues.size());
    for (std::int32_t k = 0; k < count && written; ++k) {
        // The line of FormatTextLine, written straight into the block.
        AppendLatin1(block, state.RangeLabels[k]);
        block += ' ';
        const QString value = NumberText(state.RangeValues[k]);
        if (value.size() < kColumn) block.append(kColumn - value.size(), ' ');
        AppendLatin1(block, value);
        block += "\r\n";
        if (block.size() >= kBlockBytes) {
            written = flush();
            if (progress) progress(k + 1, count);
        }
    }
    if (written) written = flush();
    if (!written) {
        const QString error = file.errorString();
        file.cancelWriting();
        return {false, error};
    }
    if (!file.commit()) return {false, file.errorString()};
    return {true, {}};
}

}  // namespace zq7
