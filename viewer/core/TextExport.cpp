#include "viewer/core/TextExport.h"

#include "common/text/NumberText.h"

#include <QSaveFile>

namespace zq7 {
namespace {

constexpr int kColumn = 10;
// Lines are gathered into blocks of about this size before they are written.
constexpr qsizetype kBlockBytes = qsizetype{1} << 20;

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
    QByteArray block;
    const auto flush = [&file, &block] {
        const bool whole = file.write(block) == block.size();
        block.clear();
        return whole;
    };
    bool written = true;
    const auto count = static_cast<std::int32_t>(state.RangeValues.size());
    for (std::int32_t k = -1; k < count && written; ++k) {
        // Labels come from Latin-1 time stamps: every character fits one byte.
        block += FormatTextLine(state, k).toLatin1();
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
