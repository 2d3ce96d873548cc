/*
 * Keeps the eight data-save settings in SaveData.INI in the CFG folder and in MonitorState, moving
 * them as texts between the file, the dialog and the state. Loading reads and checks the whole
 * file, makes sure the data folder exists, and falls back to the defaults as one unit when any
 * step fails. The dialog side holds the interval to its range, checks the texts before saving, and
 * builds the example file names and the main window's frame texts.
 */
#include "monitor/core/SaveSettings.h"

#include "common/files/FileNamePart.h"
#include "common/text/NumberText.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <optional>
#include <system_error>

namespace zq7 {
namespace {

const QString kFileName = QStringLiteral("SaveData.INI");
constexpr int kLineCount = 8;

// The defaults in line order: saving off, every 1 min, prefix "ZQ7", one file per date, and the
// day change at 0:00.
SaveSettingsTexts DefaultSaveTexts() {
    return {QStringLiteral("No"),  QStringLiteral("1"), QStringLiteral("min"), DefaultSaveFolder(),
            QStringLiteral("ZQ7"), QStringLiteral("1"), QStringLiteral("0"),   QStringLiteral("0")};
}

SaveSettingsTexts TextsOfLines(const QStringList& l) {
    // Lines are taken by position, matching Lines(), so reading back what SaveDSaveSettings wrote
    // gives the same eight texts.
    return {l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7]};
}

bool ReadSettingsFile(const ProgramFolder& folder, MonitorState& state) {
    // Each step stops the chain when it fails. Failing to make CFG, to read eight lines, to pass
    // the prefix check, to fit the numbers or to make the data folder all give false, and the
    // defaults then replace whatever was stored.
    if (!folder.EnsureCfgFolder()) return false;
    const std::optional<QStringList> lines =
        ReadSettingsLines(SaveSettingsFile(folder), kLineCount);
    if (!lines) return false;
    const SaveSettingsTexts texts = TextsOfLines(*lines);
    // A prefix that names a folder would put the data files outside the data folder.
    return IsFileNamePart(texts.fileName) && StoreSaveTexts(texts, state) &&
           EnsureSaveFolder(state.SaveFolder).ok;
}

}  // namespace

QStringList SaveSettingsTexts::Lines() const {
    return {save, interval, unit, folder, fileName, byDate, dayHour, dayMinute};
}

QString DefaultSaveFolder() {
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\ZQ7_Data");
#else
    return QDir::toNativeSeparators(QDir(QDir::homePath()).filePath(QStringLiteral("ZQ7_Data")));
#endif
}

SaveSettingsTexts SaveTextsOf(const MonitorState& state) {
    return {state.SaveEnable,
            NumberText(state.SaveInterval),
            state.SaveUnit,
            state.SaveFolder,
            state.SaveFileName,
            state.SaveByDate ? QStringLiteral("1") : QStringLiteral("0"),
            NumberText(state.DayChangeHour),
            NumberText(state.DayChangeMinute)};
}

bool StoreSaveTexts(const SaveSettingsTexts& texts, MonitorState& state) {
    const std::optional<std::int32_t> interval = ReadInt32(texts.interval);
    const std::optional<std::int32_t> hour = ReadInt32(texts.dayHour);
    const std::optional<std::int32_t> minute = ReadInt32(texts.dayMinute);
    if (!interval || !hour || !minute) return false;
    state.SaveEnable = texts.save;
    state.SaveInterval = *interval;
    state.SaveUnit = texts.unit;
    state.SaveFolder = texts.folder;
    state.SaveFileName = texts.fileName;
    // Only a text worth exactly 1 turns date files on; any other value, such as "2", turns them
    // off.
    state.SaveByDate = NumberPrefix(texts.byDate) == 1.0;
    state.DayChangeHour = *hour;
    state.DayChangeMinute = *minute;
    return true;
}

void LoadSaveSettings(const ProgramFolder& folder, MonitorState& state) {
    if (ReadSettingsFile(folder, state)) return;
    // The default numbers always read as 32-bit numbers, so the result needs no check.
    StoreSaveTexts(DefaultSaveTexts(), state);
    // Without its folder the logger writes nothing, but the settings still hold.
    EnsureSaveFolder(state.SaveFolder);
}

QString SaveSettingsFile(const ProgramFolder& folder) {
    return folder.CfgFilePath(kFileName);
}

WriteResult SaveDSaveSettings(const ProgramFolder& folder, const SaveSettingsTexts& texts) {
    return WriteSettingsLines(SaveSettingsFile(folder), texts.Lines());
}

WriteResult EnsureSaveFolder(const QString& folder) {
    if (QFileInfo::exists(folder)) return {true, {}};
    std::error_code error;
    // create_directory makes one level only. A missing parent gives an error, and its message is
    // returned with ok false.
    std::filesystem::create_directory(std::filesystem::path(folder.toStdU16String()), error);
    if (error) return {false, QString::fromStdString(error.message())};
    return {true, {}};
}

QString ClampSaveInterval(const QString& text) {
    // For example, "0" gives "1", "75" gives "60", and "06" stays "06".
    if (NumberPrefix(text) < 1) return QStringLiteral("1");
    if (NumberPrefix(text) > 60) return QStringLiteral("60");
    return text;
}

QString ExampleFileLine(int device, bool byDate) {
    return QStringLiteral("-. DEVICE = ") + PadNumber(device, 1) + QStringLiteral(" :  _") +
           PadNumber(device, 2) + (byDate ? QStringLiteral("_YYYYMMDD") : QString()) +
           QStringLiteral(".ZQ7");
}

QString SaveTextsMessage(const SaveSettingsTexts& texts) {
    // The checks run in order, so an empty folder is reported even when the file name is empty
    // too.
    if (texts.folder.isEmpty()) return QStringLiteral("Select Save Folder.");
    if (texts.fileName.isEmpty()) return QStringLiteral("Input File Name.");
    // Such a time would be lost at the next start, which refuses the whole file for it.
    if (!ReadInt32(texts.dayHour) || !ReadInt32(texts.dayMinute)) {
        return QStringLiteral("Time out of range.");
    }
    return {};
}

DataSaveFrameTexts DataSaveFrameOf(const MonitorState& state) {
    // saveStartEnabled compares the exact text, so "yes" in lower case leaves the button disabled.
    return {state.SaveEnable, NumberText(state.SaveInterval), state.SaveUnit,
            state.SaveByDate ? QStringLiteral("Yes") : QStringLiteral("No"),
            state.SaveEnable == QLatin1String("Yes")};
}

}  // namespace zq7
