/*
 * Checks how the eight lines of SaveData.INI become the save settings in a MonitorState, how they
 * are written back, and how the dialog and the data-save frame see them. Each test runs in its own
 * temporary folder: SetUp points HOME at a folder inside it, so the default data folder lands
 * there, and TearDown puts the old HOME back. Load starts from a state holding stale values and
 * returns the eight fields as one SaveValues, so one EXPECT_EQ checks them all and PrintTo shows
 * them on failure. GoodLines and WriteFile build files whose every value differs from the
 * defaults, with one line replaced when a test needs it.
 */
#include "monitor/core/SaveSettings.h"

#include "support/HostileSettings.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace zq7 {
namespace {

using test::ReadBytes;
using test::WriteBytes;

// The eight values in memory, compared as one.
struct SaveValues {
    QString enable;
    std::int32_t interval;
    QString unit;
    QString folder;
    QString fileName;
    bool byDate;
    std::int32_t hour;
    std::int32_t minute;

    // Takes the fields in the file's line order, so a SaveValues literal reads like the eight
    // lines; the good file gives {"Yes", 5, "sec", DataFolder(), "LOG", false, 6, 30}.
    static SaveValues Of(const MonitorState& s) {
        return {s.SaveEnable,   s.SaveInterval, s.SaveUnit,      s.SaveFolder,
                s.SaveFileName, s.SaveByDate,   s.DayChangeHour, s.DayChangeMinute};
    }
    // The defaulted comparison covers all eight members, which is what lets whole loads be
    // compared with EXPECT_EQ.
    bool operator==(const SaveValues&) const = default;
};

// gtest finds this overload by argument-dependent lookup because it sits in the same namespace as
// SaveValues; without it a failing comparison prints raw bytes instead of the eight values.
void PrintTo(const SaveValues& v, std::ostream* out) {
    *out << QStringList{v.enable,
                        QString::number(v.interval),
                        v.unit,
                        v.folder,
                        v.fileName,
                        v.byDate ? "true" : "false",
                        QString::number(v.hour),
                        QString::number(v.minute)}
                .join(" | ")
                .toStdString();
}

// A program folder and a home folder of their own, so that the default data folder is created
// inside the test's temporary folder.
class SaveSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // qputenv changes the environment of the whole test process, so the old HOME is kept here
        // for TearDown to restore; otherwise later tests would see a deleted temporary home.
        oldHome_ = qgetenv("HOME");
        ASSERT_TRUE(QDir(dir_.path()).mkdir("home"));
        ASSERT_TRUE(QDir(dir_.path()).mkdir("program"));
        SetHome(dir_.filePath("home"));
    }
    void TearDown() override { qputenv("HOME", oldHome_); }

    void SetHome(const QString& path) { qputenv("HOME", QFile::encodeName(path)); }
    QString DefaultFolder() const {
        // The expected default folder is ZQ7_Data under HOME in native separators; it depends on
        // HOME, which is why it is a method and why SetHome changes it.
        return QDir::toNativeSeparators(dir_.filePath("home/ZQ7_Data"));
    }
    // The values a missing or failed file must give, in file line order.
    SaveValues Defaults() const { return {"No", 1, "min", DefaultFolder(), "ZQ7", true, 0, 0}; }

    // Writes SaveData.INI from the lines, each ended by CR LF.
    void WriteFile(const QStringList& lines) {
        ASSERT_TRUE(folder_.EnsureCfgFolder());
        // Lines are joined with CR LF and one more CR LF is added, so the last line is ended too,
        // as the writer itself does.
        WriteBytes(SaveSettingsFile(folder_), (lines.join("\r\n") + "\r\n").toLatin1());
    }
    // Good lines with one line replaced (index 0 to 7).
    QStringList GoodLines(int index = -1, const QString& text = {}) const {
        // Every good value differs from its default (Yes/No, 5/1, sec/min, data/home folder,
        // LOG/ZQ7, 0/1, 06/0, 30/0), so any field that fell back to its default shows up; "06"
        // also checks that a leading zero is read as 6.
        QStringList lines{"Yes", "5", "sec", DataFolder(), "LOG", "0", "06", "30"};
        // With the default index of -1 no line is replaced.
        if (index >= 0) lines[index] = text;
        return lines;
    }
    // The test never creates this folder; a good load has to create it.
    QString DataFolder() const { return QDir::toNativeSeparators(dir_.filePath("data")); }

    SaveValues Load() {
        MonitorState state;
        // Stale values that neither the defaults nor the good file use, so a Load that left the
        // state untouched fails the comparison.
        state.SaveEnable = "stale";
        state.SaveInterval = 77;
        LoadSaveSettings(folder_, state);
        return SaveValues::Of(state);
    }

    QTemporaryDir dir_;
    // dir_ is declared before folder_, so it is constructed first and filePath already has a valid
    // path; swapping the two members would break this initialiser.
    ProgramFolder folder_{dir_.filePath("program")};
    QByteArray oldHome_;
};

TEST_F(SaveSettingsTest, NoFileGivesTheDefaultsAndCreatesCfgAndTheDefaultFolder) {
    EXPECT_EQ(Load(), Defaults());
    // Without a file the load still creates CFG and the default folder, but the check below shows
    // it writes no settings file.
    EXPECT_TRUE(QFileInfo(folder_.CfgPath()).isDir());
    EXPECT_TRUE(QFileInfo(DefaultFolder()).isDir());
    EXPECT_FALSE(QFile::exists(SaveSettingsFile(folder_)));
}

TEST_F(SaveSettingsTest, AGoodFileIsReadAsItStandsAndCreatesItsFolder) {
    WriteFile(GoodLines());
    // The bytes are kept so the test can show that loading only reads the file.
    const QByteArray before = ReadBytes(SaveSettingsFile(folder_));
    EXPECT_EQ(Load(), (SaveValues{"Yes", 5, "sec", DataFolder(), "LOG", false, 6, 30}));
    EXPECT_TRUE(QFileInfo(DataFolder()).isDir());
    // The default folder is created only when the file's own folder is not in use.
    EXPECT_FALSE(QFile::exists(DefaultFolder()));
    EXPECT_EQ(ReadBytes(SaveSettingsFile(folder_)), before);
}

TEST_F(SaveSettingsTest, TextsAreKeptAndNumbersRoundedToEven) {
    struct Case {
        int line;
        QString text;
        std::function<bool(const SaveValues&)> holds;
    };
    // Texts are kept exactly as written, even lowercase or empty; numbers round half to even, so
    // 2.5 gives 2 and 3.5 gives 4; "x" and an empty line read as 0; both ends of the 32-bit range
    // are accepted, the lowest written as -2147483647 - 1 because the literal 2147483648 does not
    // fit an int.
    const Case cases[] = {
        {0, "yes", [](const SaveValues& v) { return v.enable == "yes"; }},
        {2, "hours", [](const SaveValues& v) { return v.unit == "hours"; }},
        {4, "", [](const SaveValues& v) { return v.fileName.isEmpty(); }},
        {1, "2.5", [](const SaveValues& v) { return v.interval == 2; }},
        {1, "3.5", [](const SaveValues& v) { return v.interval == 4; }},
        {1, "0", [](const SaveValues& v) { return v.interval == 0; }},
        {1, "x", [](const SaveValues& v) { return v.interval == 0; }},
        {6, "-3", [](const SaveValues& v) { return v.hour == -3; }},
        {6, "2147483647", [](const SaveValues& v) { return v.hour == 2147483647; }},
        {7, "-2147483648", [](const SaveValues& v) { return v.minute == -2147483647 - 1; }},
        {7, "", [](const SaveValues& v) { return v.minute == 0; }},
    };
    for (const Case& c : cases) {
        WriteFile(GoodLines(c.line, c.text));
        const SaveValues loaded = Load();
        // The line is shown counting from one, as in the file.
        EXPECT_TRUE(c.holds(loaded)) << "line " << c.line + 1 << ": " << c.text.toStdString();
        // The folder staying DataFolder proves these texts did not make the whole load fall back
        // to the defaults.
        EXPECT_EQ(loaded.folder, DataFolder()) << c.text.toStdString();  // not the defaults
    }
}

TEST_F(SaveSettingsTest, OneFilePerDayOnlyForTheNumberOne) {
    // One file per day is on only when the line reads as the number one: " 1", "1.0" and "1E0" all
    // count, while 2, 0, -1, non-numbers and an empty line give false.
    const std::pair<QString, bool> cases[] = {
        {"1", true},  {" 1", true}, {"1.0", true}, {"1E0", true},  {"2", false},
        {"0", false}, {"x", false}, {"", false},   {"Yes", false}, {"-1", false},
    };
    for (const auto& [text, byDate] : cases) {
        WriteFile(GoodLines(5, text));
        EXPECT_EQ(Load().byDate, byDate) << '"' << text.toStdString() << '"';
    }
}

TEST_F(SaveSettingsTest, AnyFailureGivesAllDefaultsAndLeavesTheFileAsItWas) {
    // The parent folder "missing" does not exist, and the loader creates at most one level, so
    // this folder cannot be made.
    const QString missingParent = QDir::toNativeSeparators(dir_.filePath("missing/data"));
    // Each case must fail the whole load: too few lines, 2147483648 one above the 32-bit maximum,
    // -2147483649 one below the minimum, 1E10 (ten billion) out of range, a folder that cannot be
    // made or is empty, and names made too long by 256 extra characters or holding a path
    // separator.
    const std::pair<const char*, QStringList> cases[] = {
        {"seven lines", GoodLines().mid(0, 7)},
        {"interval above 32 bits", GoodLines(1, "2147483648")},
        {"hour below 32 bits", GoodLines(6, "-2147483649")},
        {"minute in exponent form", GoodLines(7, "1E10")},
        {"folder whose parent is missing", GoodLines(3, missingParent)},
        {"empty folder", GoodLines(3, "")},
        {"folder longer than any setting", GoodLines(3, DataFolder() + QString(256, '/'))},
        {"prefix that names a folder", GoodLines(4, "tmp/x/ZQ7")},
        {"prefix that names a folder on Windows", GoodLines(4, "..\\ZQ7")},
        {"prefix longer than any setting", GoodLines(4, QString(256, 'L'))},
    };
    for (const auto& [name, lines] : cases) {
        WriteFile(lines);
        const QByteArray before = ReadBytes(SaveSettingsFile(folder_));
        EXPECT_EQ(Load(), Defaults()) << name;
        // A failed load leaves the file's bytes as they were; it does not rewrite the defaults.
        EXPECT_EQ(ReadBytes(SaveSettingsFile(folder_)), before) << name;
        EXPECT_TRUE(QFileInfo(DefaultFolder()).isDir()) << name;
        // The default folder is removed after each case so the next case proves again that the
        // fallback creates it.
        QDir(DefaultFolder()).removeRecursively();
    }
    // Trying the folder with the missing parent did not create the parent either.
    EXPECT_FALSE(QFile::exists(missingParent));
}

// Files that once stalled start-up for a minute.
TEST_F(SaveSettingsTest, HostileFilesGiveTheDefaults) {
    // rest holds good lines two to eight, so each hostile file is otherwise well formed; 2 << 20
    // is 2,097,152, the size given to both helpers.
    const QByteArray rest = (GoodLines().mid(1).join("\r\n") + "\r\n").toLatin1();
    for (const QByteArray& bytes :
         {test::LongFirstLine(2 << 20, rest), test::OnlyLineEnds(2 << 20)}) {
        ASSERT_TRUE(folder_.EnsureCfgFolder());
        WriteBytes(SaveSettingsFile(folder_), bytes);
        EXPECT_EQ(Load(), Defaults());
    }
}

TEST_F(SaveSettingsTest, ExistingNamesAreUsedAndNothingIsCreatedTwoLevelsDeep) {
    // A file of the folder's name counts as there.
    WriteBytes(DataFolder(), "not a folder");
    WriteFile(GoodLines());
    EXPECT_EQ(Load().folder, DataFolder());

    EXPECT_TRUE(EnsureSaveFolder(dir_.path()).ok);
    // a/b needs two new levels; the call fails with a message and, as the next checks show,
    // creates not even "a".
    const WriteResult deep = EnsureSaveFolder(dir_.filePath("a/b"));
    EXPECT_FALSE(deep.ok);
    EXPECT_FALSE(deep.error.isEmpty());
    EXPECT_FALSE(QFile::exists(dir_.filePath("a")));
}

TEST_F(SaveSettingsTest, ADefaultFolderThatCannotBeCreatedLeavesTheDefaultsUsable) {
    // The home folder does not exist, so ZQ7_Data under it would be two levels deep and cannot be
    // created.
    SetHome(dir_.filePath("no such home"));
    const SaveValues loaded = Load();
    EXPECT_EQ(loaded.enable, "No");
    // The defaults still name the folder under the missing home, and nothing is created on disk.
    EXPECT_EQ(loaded.folder, QDir::toNativeSeparators(dir_.filePath("no such home/ZQ7_Data")));
    EXPECT_FALSE(QFile::exists(dir_.filePath("no such home")));
}

TEST_F(SaveSettingsTest, TheWriterStoresTheTextsAsTyped) {
    ASSERT_TRUE(folder_.EnsureCfgFolder());
    // Odd texts such as "yes", "2.5" and an empty minute are written as typed, one per line with
    // CR LF.
    const SaveSettingsTexts texts{"yes", "2.5", "sec", "D:\\Logs", "ZQ7", "0", "06", ""};
    ASSERT_TRUE(SaveDSaveSettings(folder_, texts).ok);
    EXPECT_EQ(ReadBytes(SaveSettingsFile(folder_)),
              QByteArray("yes\r\n2.5\r\nsec\r\nD:\\Logs\r\nZQ7\r\n0\r\n06\r\n\r\n"));

    ASSERT_TRUE(QFile::remove(SaveSettingsFile(folder_)));
    // A folder standing at the file's path makes the write fail, which must come back as not ok
    // with a message.
    ASSERT_TRUE(QDir(folder_.CfgPath()).mkdir("SaveData.INI"));
    const WriteResult failed = SaveDSaveSettings(folder_, texts);
    EXPECT_FALSE(failed.ok);
    EXPECT_FALSE(failed.error.isEmpty());
}

TEST_F(SaveSettingsTest, TheDialogSeesTheValuesInMemoryAndTheFrameShowsThem) {
    MonitorState state;
    // Texts are parsed into the state: "06.5" rounds half to even to 6, " 1" turns one file per
    // day on, and "1E3" reads as 1000.
    ASSERT_TRUE(StoreSaveTexts({"Yes", "06.5", "min", "F", "P", " 1", "-1", "1E3"}, state));
    EXPECT_EQ(SaveValues::Of(state), (SaveValues{"Yes", 6, "min", "F", "P", true, -1, 1000}));
    // SaveTextsOf gives the numbers back in plain form ("6", "1", "1000"), not as they were typed.
    EXPECT_EQ(SaveTextsOf(state).Lines(),
              (QStringList{"Yes", "6", "min", "F", "P", "1", "-1", "1000"}));

    DataSaveFrameTexts frame = DataSaveFrameOf(state);
    // The frame shows one file per day as Yes or No rather than the stored number.
    EXPECT_EQ(QStringList({frame.enable, frame.interval, frame.unit, frame.byDate}),
              (QStringList{"Yes", "6", "min", "Yes"}));
    EXPECT_TRUE(frame.saveStartEnabled);

    // 9E9 is above the 32-bit range, so StoreSaveTexts refuses the set and leaves every value of
    // the state as it was.
    ASSERT_FALSE(StoreSaveTexts({"yes", "1", "sec", "G", "Q", "0", "0", "9E9"}, state));
    EXPECT_EQ(state.SaveEnable, "Yes");  // nothing changed
    ASSERT_TRUE(StoreSaveTexts({"yes", "1", "sec", "G", "Q", "0", "0", "0"}, state));
    frame = DataSaveFrameOf(state);
    EXPECT_EQ(frame.byDate, "No");
    // The save start stays disabled for "yes"; only the exact text "Yes" enables it.
    EXPECT_FALSE(frame.saveStartEnabled);  // exact text only
}

}  // namespace
}  // namespace zq7
