#pragma once

#include "common/files/ProgramFolder.h"
#include "common/files/TextLines.h"
#include "monitor/core/MonitorState.h"

#include <QString>
#include <QStringList>

namespace zq7 {

// The eight data-save settings as texts, in the order of the lines of SaveData.INI and as the
// "Data Save Setting" dialog holds them: numbers stay as typed ("06" stays "06").
struct SaveSettingsTexts {
    QString save;       // "Yes" or "No"
    QString interval;   // 1 to 60
    QString unit;       // "sec" or "min"
    QString folder;     // folder of the data-log files
    QString fileName;   // file-name prefix
    QString byDate;     // "1" or "0"
    QString dayHour;    // hour of the day change
    QString dayMinute;  // minute of the day change

    QStringList Lines() const;
};

// "C:\ZQ7_Data" on Windows, ZQ7_Data in the home folder elsewhere.
QString DefaultSaveFolder();

// The settings in memory as the dialog shows them when it opens.
SaveSettingsTexts SaveTextsOf(const MonitorState& state);

// Replaces the eight values in memory with the numbers and texts read from `texts`. Nothing is
// changed, and false returned, when a number does not fit in 32 bits.
bool StoreSaveTexts(const SaveSettingsTexts& texts, MonitorState& state);

// Reads CFG/SaveData.INI (creating CFG) and creates the data folder, one level, when nothing of
// that name exists. Any failure (a line too long, a number that does not fit, a file-name prefix
// with a path separator) gives all eight defaults and the default data folder instead; the file
// is never written here.
void LoadSaveSettings(const ProgramFolder& folder, MonitorState& state);

QString SaveSettingsFile(const ProgramFolder& folder);

// Replaces CFG/SaveData.INI with the eight texts.
WriteResult SaveDSaveSettings(const ProgramFolder& folder, const SaveSettingsTexts& texts);

// Creates the folder, one level (its parent must exist), unless a file or folder of that name
// exists already.
WriteResult EnsureSaveFolder(const QString& folder);

// The interval box's text kept within 1 to 60: "1" below 1, "60" above 60, else as typed.
QString ClampSaveInterval(const QString& text);

// One example line of the file-name endings that meter `device` gets.
QString ExampleFileLine(int device, bool byDate);

// The message that OK shows instead of saving, or an empty text when the texts can be saved.
QString SaveTextsMessage(const SaveSettingsTexts& texts);

// What the main window's "Data Save" frame shows of the settings.
struct DataSaveFrameTexts {
    QString enable;    // lblDSave_Enable
    QString interval;  // lblDSave_Intv
    QString unit;      // lblDSave_Unit
    QString byDate;    // lblDateSave_Enable: "Yes" or "No"
    // btnDSave_Start after the dialog's OK: SaveEnable is exactly "Yes".
    bool saveStartEnabled = false;
};

DataSaveFrameTexts DataSaveFrameOf(const MonitorState& state);

}  // namespace zq7
