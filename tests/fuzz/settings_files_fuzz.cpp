// Every settings reader of both programs and the grid image reader, fed any bytes as its file.
// The first byte picks the file; the rest is its content.
#include "FuzzFolder.h"

#include "common/files/TextLines.h"
#include "common/grid/Grid.h"
#include "common/grid/GridImageFile.h"
#include "monitor/core/GraphMaxPointsFile.h"
#include "monitor/core/MonitorState.h"
#include "monitor/core/MultiColorFile.h"
#include "monitor/core/MultiLayout.h"
#include "monitor/core/PasswordStore.h"
#include "monitor/core/PortSettings.h"
#include "monitor/core/SaveSettings.h"
#include "monitor/core/UsableMeters.h"
#include "viewer/core/ChartSettings.h"
#include "viewer/core/PrintPreviewSettings.h"

#include <array>
#include <cstdlib>
#include <functional>
#include <optional>

namespace zq7::fuzz {
namespace {

struct Reader {
    const char* file;  // in CFG, or in the program folder when it starts with "/"
    std::function<void(const ProgramFolder&)> read;
};

// The loader creates the save folder that SaveData.INI names, wherever its parent exists. So the
// folder line goes below the fuzz folder, its ".." steps made plain names, before the loader reads
// the file.
QString InsideFuzzFolder(const ProgramFolder& folder, const QString& named) {
    QStringList steps = named.split(QLatin1Char('/'));
    for (QString& step : steps) {
        if (step == QLatin1String("..")) step = QStringLiteral("__");
    }
    return folder.Path() + QLatin1Char('/') + steps.join(QLatin1Char('/'));
}

// False when the file would still name a folder outside.
bool KeepSaveFolderInside(const ProgramFolder& folder) {
    const QString file = SaveSettingsFile(folder);
    constexpr int kFolderLine = 3;
    std::optional<QStringList> lines = ReadSettingsLines(file, 8);
    if (!lines) return true;  // all defaults: the data folder in the home folder, which is ours
    const QString inside = InsideFuzzFolder(folder, (*lines)[kFolderLine]);
    (*lines)[kFolderLine] = inside;
    if (!WriteSettingsLines(file, *lines).ok) return false;
    lines = ReadSettingsLines(file, 8);
    return !lines || (*lines)[kFolderLine] == inside;
}

bool IsInside(const ProgramFolder& folder, const QString& path) {
    return path.startsWith(folder.Path() + QLatin1Char('/')) &&
           !path.split(QLatin1Char('/')).contains(QLatin1String(".."));
}

QString PathOf(const ProgramFolder& folder, const char* file) {
    return file[0] == '/' ? folder.FilePath(QString::fromLatin1(file + 1))
                          : folder.CfgFilePath(QString::fromLatin1(file));
}

const std::array<Reader, 12>& Readers() {
    static const std::array<Reader, 12> readers{{
        {"CommPort.CFG", [](const ProgramFolder& f) { LoadPortSettings(f); }},
        {"SetMeter.INI",
         [](const ProgramFolder& f) {
             LoadUsableMeterNumbers(f);
             Grid list(0, 0);
             SetUpMeterList(list);
             LoadMeterGrid(f, list);
         }},
        {"SaveData.INI",
         [](const ProgramFolder& f) {
             if (!KeepSaveFolderInside(f)) return;
             MonitorState state;
             LoadSaveSettings(f, state);
             // A folder outside would have been created there: stop the run on it.
             if (!IsInside(f, state.SaveFolder)) std::abort();
         }},
        {"GrpMaxX.CFG", [](const ProgramFolder& f) { LoadGraphMaxPoints(f); }},
        {"MultiColor.CFG",
         [](const ProgramFolder& f) {
             Grid list(0, 0);
             BuildMultiList(list, 100);
             LoadMultiColors(f, list, 100);
         }},
        {"ZQ7.PAS", [](const ProgramFolder& f) { PasswordStore store(f); }},
        {"HSM.CFG", [](const ProgramFolder& f) { ChartSettings(f).LoadScaleTitle(); }},
        {"GDisp.CFG", [](const ProgramFolder& f) { ChartSettings(f).LoadDispEnable(); }},
        {"GColor.CFG", [](const ProgramFolder& f) { ChartSettings(f).LoadLineColor(); }},
        {"YDP.CFG", [](const ProgramFolder& f) { ChartSettings(f).LoadYDecimals(); }},
        {"XAngle.CFG", [](const ProgramFolder& f) { ChartSettings(f).LoadXLabelAngle(); }},
        {"/PrintPreView.CFG",
         [](const ProgramFolder& f) {
             PreviewFields fields;
             PrintPreviewConfig config(f);
             config.LoadPreviewSettings(QStringLiteral("Graph"), fields);
             Grid grid(0, 0);
             LoadGridFromFile(grid, config.FilePath());
         }},
    }};
    return readers;
}

}  // namespace
}  // namespace zq7::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zq7::fuzz;
    if (size == 0) return 0;
    const Reader& reader = Readers()[data[0] % Readers().size()];
    const zq7::ProgramFolder& folder = Folder();
    PutFile(PathOf(folder, reader.file), data + 1, size - 1);
    reader.read(folder);
    return 0;
}
