#include "monitor/core/UsableMeters.h"

#include "common/files/TextLines.h"
#include "common/text/NumberText.h"

namespace zq7 {

MeterLine SplitMeterLine(const QString& line) {
    const qsizetype firstTab = line.indexOf(QLatin1Char('\t'));
    if (firstTab < 0) return {line, QString(), false};
    const qsizetype secondTab = line.indexOf(QLatin1Char('\t'), firstTab + 1);
    const qsizetype end = secondTab < 0 ? line.size() : secondTab;
    return {line.left(firstTab), line.mid(firstTab + 1, end - firstTab - 1), true};
}

bool IsUsableFlag(const QString& flag) {
    return NumberPrefix(flag) > 0;
}

std::vector<int> LoadUsableMeterNumbers(const ProgramFolder& folder) {
    const std::vector<int> fallback{1};
    folder.EnsureCfgFolder();
    const std::optional<QStringList> lines =
        ReadTextLines(folder.CfgFilePath(QStringLiteral("SetMeter.INI")));
    if (!lines) return fallback;

    std::vector<int> numbers;
    const int count = std::min<int>(static_cast<int>(lines->size()), kMeterCount);
    for (int k = 0; k < count; ++k) {
        const QString& line = (*lines)[k];
        if (line.isEmpty()) return fallback;
        const MeterLine meter = SplitMeterLine(line);
        if (!IsUsableFlag(meter.flag)) continue;
        if (!meter.hasTab) return fallback;
        numbers.push_back(k);
    }
    return numbers;
}

}  // namespace zq7
