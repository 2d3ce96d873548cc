// Every settings reader of both programs and the grid image reader, fed any bytes as its file.
// The first byte picks the file; the rest is its content. Whatever a reader takes, its writer
// must store and the reader read back the same, and a setting stored after reading any file
// must be read back; a run stops where it does not.
#include "FuzzFolder.h"

#include "common/files/FileNamePart.h"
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
#include "viewer/core/ChartSettingsEdits.h"
#include "viewer/core/PrintPreviewSettings.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>

namespace zq7::fuzz {
namespace {

// Stops the run: a reader and its writer disagree.
void Require(bool held, const char* what) {
    if (held) return;
    std::fprintf(stderr, "round trip broken: %s\n", what);
    std::abort();
}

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

QStringList PortLines(const PortSettings& s) {
    return {s.PortName,     s.PortBaud,     s.PortParity,    s.PortDataBits,
            s.PortStopBits, s.PortProtocol, s.PortRTSControl};
}

void PortRoundTrip(const ProgramFolder& f) {
    const LoadedPortSettings loaded = LoadPortSettings(f);
    if (!loaded.fromFile) return;
    Require(SavePortSettings(f, loaded.settings).ok, "CommPort.CFG not written");
    const LoadedPortSettings again = LoadPortSettings(f);
    Require(again.fromFile && PortLines(again.settings) == PortLines(loaded.settings),
            "CommPort.CFG");
}

QStringList MeterListTexts(const Grid& list) {
    QStringList texts;
    for (int r = 1; r <= list.MaxRows(); ++r)
        texts << list.Text(kListUsableCol, r) << list.Text(kListDescriptionCol, r);
    return texts;
}

void MeterRoundTrip(const ProgramFolder& f) {
    const std::vector<int> numbers = LoadUsableMeterNumbers(f);
    Grid list(0, 0);
    SetUpMeterList(list);
    if (!LoadMeterGrid(f, list)) return;
    Require(SaveMeterGrid(f, list).ok, "SetMeter.INI not written");
    Grid again(0, 0);
    SetUpMeterList(again);
    Require(LoadMeterGrid(f, again) && MeterListTexts(again) == MeterListTexts(list),
            "SetMeter.INI grid");
    Require(LoadUsableMeterNumbers(f) == numbers, "SetMeter.INI usable meters");
}

QStringList SaveValues(const MonitorState& s) {
    return SaveTextsOf(s).Lines();
}

void SaveRoundTrip(const ProgramFolder& f) {
    if (!KeepSaveFolderInside(f)) return;
    MonitorState state;
    LoadSaveSettings(f, state);
    // A folder outside would have been created there: stop the run on it.
    if (!IsInside(f, state.SaveFolder)) std::abort();
    Require(IsFileNamePart(state.SaveFileName), "SaveData.INI prefix names a folder");
    Require(SaveDSaveSettings(f, SaveTextsOf(state)).ok, "SaveData.INI not written");
    MonitorState again;
    LoadSaveSettings(f, again);
    Require(SaveValues(again) == SaveValues(state), "SaveData.INI");
}

void GraphRoundTrip(const ProgramFolder& f) {
    const LoadedGraphMaxPoints loaded = LoadGraphMaxPoints(f);
    Require(SaveGraphMaxPoints(f, loaded.points).ok, "GrpMaxX.CFG not written");
    const LoadedGraphMaxPoints again = LoadGraphMaxPoints(f);
    Require(again.fromFile && again.points == loaded.points, "GrpMaxX.CFG");
}

std::vector<Rgb> BlockColors(const Grid& list, int meters) {
    std::vector<Rgb> colors;
    for (int k = 1; k <= meters; ++k) {
        const MultiBlock block = BlockOfPosition(k);
        colors.push_back(list.BackColor(block.col, block.row));
        colors.push_back(list.ForeColor(block.col, block.row));
    }
    return colors;
}

void ColorRoundTrip(const ProgramFolder& f) {
    constexpr int kMeters = 100;
    Grid list(0, 0);
    BuildMultiList(list, kMeters);
    LoadMultiColors(f, list, kMeters);
    Require(SaveMultiColors(f, list, kMeters).ok, "MultiColor.CFG not written");
    Grid again(0, 0);
    BuildMultiList(again, kMeters);
    Require(LoadMultiColors(f, again, kMeters).outcome == MultiColorLoad::Outcome::Read &&
                BlockColors(again, kMeters) == BlockColors(list, kMeters),
            "MultiColor.CFG");
}

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A grid image that reads, written whole and read again, writes the same bytes again.
void GridRoundTrip(const QString& path) {
    Grid grid(0, 0);
    if (!LoadGridFromFile(grid, path).ok) return;
    const QString copy = path + QStringLiteral(".copy");
    Require(SaveGridToFile(grid, copy, false).ok, "grid image not written");
    const QByteArray written = Bytes(copy);
    // Escapes can make the copy longer than any grid image the reader takes.
    if (written.size() > kMaxGridImageBytes) return;
    Grid again(0, 0);
    Require(LoadGridFromFile(again, copy).ok, "grid image not read back");
    Require(SaveGridToFile(again, copy, false).ok && Bytes(copy) == written, "grid image");
    QFile::remove(copy);
}

// A saved grid image that its reader takes no more: escapes made it longer than any it reads.
bool TooLargeToRead(const QString& path) {
    return QFileInfo(path).size() > kMaxGridImageBytes;
}

// A chart settings grid file: how it is read at start, a setting stored into it, and whether
// that setting is found again.
struct ChartGridFile {
    const char* name;
    std::function<void(ChartSettings&)> read;
    std::function<bool(ChartSettings&)> store;
    std::function<bool(ChartSettings&)> stored;
};

// Whatever the file held, a setting stored after reading it is read back after a restart.
void ChartGridRoundTrip(const ProgramFolder& f, const ChartGridFile& file) {
    const QString path = f.CfgFilePath(QLatin1String(file.name));
    ChartSettings chart(f);
    file.read(chart);
    GridRoundTrip(path);
    Require(file.store(chart), "chart grid file not written");
    if (TooLargeToRead(path)) return;
    ChartSettings again(f);
    file.read(again);
    Require(file.stored(again), file.name);
}

void ScaleTitleRoundTrip(const ProgramFolder& f) {
    ChartGridRoundTrip(f, {"HSM.CFG", [](ChartSettings& c) { c.LoadScaleTitle(); },
                           [](ChartSettings& c) {
                               return StoreTitle(c, QStringLiteral("Stored")).ok &&
                                      StorePrintMargins(c,
                                                        {QStringLiteral("1"), QStringLiteral("2"),
                                                         QStringLiteral("3"), QStringLiteral("4")})
                                          .ok;
                           },
                           [](ChartSettings& c) {
                               return c.sprdHSM.Text(5, 1) == QStringLiteral("Stored") &&
                                      c.PrintMargins().right == QStringLiteral("4");
                           }});
}

void DispEnableRoundTrip(const ProgramFolder& f) {
    ChartGridRoundTrip(f, {"GDisp.CFG", [](ChartSettings& c) { c.LoadDispEnable(); },
                           [](ChartSettings& c) {
                               c.sprdDisp.SetText(1, 1, QStringLiteral("2"));
                               c.sprdDisp.SetText(2, 1, QStringLiteral("3"));
                               return c.SaveDispEnable().ok;
                           },
                           [](ChartSettings& c) {
                               return c.sprdDisp.Text(1, 1) == QStringLiteral("2") &&
                                      c.sprdDisp.Text(2, 1) == QStringLiteral("3");
                           }});
}

void LineColorRoundTrip(const ProgramFolder& f) {
    constexpr Rgb kStored = 0x123456;
    ChartGridRoundTrip(f,
                       {"GColor.CFG", [](ChartSettings& c) { c.LoadLineColor(); },
                        [](ChartSettings& c) { return c.SaveLineColor(kStored).ok; },
                        [](ChartSettings& c) { return c.sprdColor.BackColor(1, 1) == kStored; }});
}

void ChartNumbersRoundTrip(const ProgramFolder& f, bool decimals) {
    ChartSettings chart(f);
    if (decimals) {
        const std::int32_t read = chart.LoadYDecimals();
        Require(chart.SaveYDecimals().ok, "YDP.CFG not written");
        Require(ChartSettings(f).LoadYDecimals() == read, "YDP.CFG");
    } else {
        const std::int16_t read = chart.LoadXLabelAngle();
        Require(chart.SaveXLabelAngle().ok, "XAngle.CFG not written");
        Require(ChartSettings(f).LoadXLabelAngle() == read, "XAngle.CFG");
    }
}

void PreviewRoundTrip(const ProgramFolder& f) {
    const QString screen = QStringLiteral("Graph");
    PreviewFields fields;
    PrintPreviewConfig config(f);
    config.LoadPreviewSettings(screen, fields);
    GridRoundTrip(config.FilePath());
    Require(config.SavePreviewSettings(screen, fields).ok, "PrintPreView.CFG not written");
    if (TooLargeToRead(config.FilePath())) return;
    PreviewFields again;
    PrintPreviewConfig(f).LoadPreviewSettings(screen, again);
    Require(again == fields, "PrintPreView.CFG");

    // Every field stored after that is read back too, whatever the file held.
    PreviewFields stored;
    stored.Combo1 = QStringLiteral("PAGE WIDTH");
    stored.txtMultiCnt = {QStringLiteral("2"), QStringLiteral("3")};
    stored.Combo2 = QStringLiteral("150");
    stored.txtMagin = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                       QStringLiteral("4")};
    stored.txtHeader = QStringLiteral("Header");
    stored.txtFooter = QStringLiteral("Footer");
    stored.landscape = true;
    Require(config.SavePreviewSettings(screen, stored).ok, "PrintPreView.CFG not written");
    if (TooLargeToRead(config.FilePath())) return;
    PreviewFields storedAgain;
    PrintPreviewConfig(f).LoadPreviewSettings(screen, storedAgain);
    Require(storedAgain == stored, "PrintPreView.CFG fields not stored");
}

const std::array<Reader, 12>& Readers() {
    static const std::array<Reader, 12> readers{{
        {"CommPort.CFG", PortRoundTrip},
        {"SetMeter.INI", MeterRoundTrip},
        {"SaveData.INI", SaveRoundTrip},
        {"GrpMaxX.CFG", GraphRoundTrip},
        {"MultiColor.CFG", ColorRoundTrip},
        // The password file has a target of its own; this one feeds it to the reader alone.
        {"ZQ7.PAS", [](const ProgramFolder& f) { PasswordStore store(f); }},
        {"HSM.CFG", ScaleTitleRoundTrip},
        {"GDisp.CFG", DispEnableRoundTrip},
        {"GColor.CFG", LineColorRoundTrip},
        {"YDP.CFG", [](const ProgramFolder& f) { ChartNumbersRoundTrip(f, true); }},
        {"XAngle.CFG", [](const ProgramFolder& f) { ChartNumbersRoundTrip(f, false); }},
        {"/PrintPreView.CFG", PreviewRoundTrip},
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
