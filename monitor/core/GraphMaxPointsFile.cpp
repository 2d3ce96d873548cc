/*
 * Keeps the live graph's window length as a one-line settings file in the CFG folder. A read that
 * yields no number falls back to the default, and that default is written back into the file.
 */
#include "monitor/core/GraphMaxPointsFile.h"

#include "common/text/NumberText.h"

#include <algorithm>

namespace zq7 {
namespace {

const QString kFileName = QStringLiteral("GrpMaxX.CFG");

}  // namespace

LoadedGraphMaxPoints LoadGraphMaxPoints(const ProgramFolder& folder) {
    folder.EnsureCfgFolder();
    const std::optional<QStringList> lines = ReadSettingsLines(folder.CfgFilePath(kFileName), 1);
    const std::optional<std::int32_t> points = lines ? ReadInt32(lines->front()) : std::nullopt;
    // A value below the default is raised to it: 50 gives 120, while 500 passes unchanged.
    if (points) return {std::max(*points, kDefaultGraphMaxPoints), true, {}};
    return {kDefaultGraphMaxPoints, false, SaveGraphMaxPoints(folder, kDefaultGraphMaxPoints)};
}

WriteResult SaveGraphMaxPoints(const ProgramFolder& folder, std::int32_t points) {
    return WriteSettingsLines(folder.CfgFilePath(kFileName), {NumberText(points)});
}

}  // namespace zq7
