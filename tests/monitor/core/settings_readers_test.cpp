/*
 * Tests the readers of several files in the CFG folder against a fresh temporary program folder:
 * port settings from CommPort.CFG and their panel text, the usable meter list from SetMeter.INI,
 * and a pass that feeds every reader the same files with CR LF, LF and CR line ends. WriteCfg
 * creates the CFG folder and replaces a file's contents, and MeterFile builds meter lines with the
 * usable flag set for the given meter numbers.
 */
#include "common/grid/Grid.h"
#include "monitor/core/GraphMaxPointsFile.h"
#include "monitor/core/MultiColorFile.h"
#include "monitor/core/MultiLayout.h"
#include "monitor/core/PasswordStore.h"
#include "monitor/core/PortSettings.h"
#include "monitor/core/SaveSettings.h"
#include "monitor/core/UsableMeters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/TestFiles.h"

namespace zq7 {
namespace {

class SettingsReaders : public ::testing::Test {
protected:
    void WriteCfg(const QString& name, const QByteArray& bytes) {
        folder_.EnsureCfgFolder();
        // Opening WriteOnly truncates, so each call replaces the file; the QFile closes when it
        // leaves scope, so the bytes are on disk before a reader runs.
        QFile file(folder_.CfgFilePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // One line per meter, kMeterCount lines by default, flag "1" on the listed meters;
    // MeterFile({0, 2}, 3) gives "1\tmeter\r\n0\tmeter\r\n1\tmeter\r\n".
    QByteArray MeterFile(std::initializer_list<int> usable, int lines = kMeterCount) {
        QByteArray bytes;
        for (int k = 0; k < lines; ++k) {
            bytes += std::find(usable.begin(), usable.end(), k) != usable.end() ? "1" : "0";
            bytes += "\tmeter\r\n";
        }
        return bytes;
    }

    QTemporaryDir dir_;
    ProgramFolder folder_{dir_.path()};
};

TEST_F(SettingsReaders, PortSettingsDefaultWithoutFileAndCreateOnlyCfg) {
    const LoadedPortSettings loaded = LoadPortSettings(folder_);
    EXPECT_FALSE(loaded.fromFile);
    EXPECT_EQ(loaded.settings.PortName, "COM1");
    // Without a file the defaults are COM1 at 9600, no parity, 8 data bits and 1 stop bit.
    EXPECT_EQ(loaded.settings.SettingsText(), "9600,N,8,1");
    EXPECT_EQ(loaded.settings.PortProtocol, "STD");
    // The default panel text has a space before the colon; a text taken from the file, below, has
    // none.
    EXPECT_EQ(RtsPanelText(loaded.settings.PortRTSControl, loaded.fromFile), "RTS Control : ON");
    EXPECT_TRUE(QDir(folder_.CfgPath()).exists());
    // Loading without a file creates the CFG folder but writes no settings file.
    EXPECT_FALSE(QFile::exists(folder_.CfgFilePath("CommPort.CFG")));
}

TEST_F(SettingsReaders, PortSettingsAllOrDefaults) {
    // Six lines instead of seven: the reader takes all of the file or none of it, so the port
    // stays COM1.
    WriteCfg("CommPort.CFG", "COM3\r\n19200\r\nE\r\n7\r\n2\r\nXY\r\n");
    EXPECT_EQ(LoadPortSettings(folder_).settings.PortName, "COM1");

    WriteCfg("CommPort.CFG", "COM3\r\n19200\r\nE\r\n7\r\n2\r\nXY\r\non\r\n");
    const LoadedPortSettings loaded = LoadPortSettings(folder_);
    EXPECT_TRUE(loaded.fromFile);
    EXPECT_EQ(loaded.settings.SettingsText(), "19200,E,7,2");
    // The file's lowercase "on" does not turn RTS control on, yet the panel shows the text as
    // written.
    EXPECT_FALSE(loaded.settings.RtsControlOn());  // exact text only
    EXPECT_EQ(RtsPanelText(loaded.settings.PortRTSControl, true), "RTS Control: on");

    // Saving what was loaded gives back the same seven lines byte for byte.
    ASSERT_TRUE(SavePortSettings(folder_, loaded.settings).ok);
    QFile file(folder_.CfgFilePath("CommPort.CFG"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("COM3\r\n19200\r\nE\r\n7\r\n2\r\nXY\r\non\r\n"));
}

TEST_F(SettingsReaders, PortNumberFromTheFourthCharacter) {
    // The number is read from the fourth character on: "COM12" gives 12, a name of three
    // characters or fewer gives no number, "COMx" gives 0, and "COM99999" gives no number.
    EXPECT_EQ(PortNumberOf("COM12"), 12);
    EXPECT_EQ(PortNumberOf("COM1"), 1);
    EXPECT_EQ(PortNumberOf("CO"), std::nullopt);
    EXPECT_EQ(PortNumberOf("COM"), std::nullopt);
    EXPECT_EQ(PortNumberOf("COMx"), 0);
    EXPECT_EQ(PortNumberOf("COM99999"), std::nullopt);
}

TEST_F(SettingsReaders, UsableMetersFromTheFile) {
    // Without a file the list is meter 1 alone.
    EXPECT_EQ(LoadUsableMeterNumbers(folder_), std::vector<int>{1});  // no file

    WriteCfg("SetMeter.INI", MeterFile({0, 2, 99}));
    EXPECT_EQ(LoadUsableMeterNumbers(folder_), (std::vector<int>{0, 2, 99}));

    WriteCfg("SetMeter.INI", MeterFile({0, 1, 2, 3, 4}, 5));
    EXPECT_EQ(LoadUsableMeterNumbers(folder_), (std::vector<int>{0, 1, 2, 3, 4}));

    // A file with no flag set gives an empty list, unlike a missing file.
    WriteCfg("SetMeter.INI", MeterFile({}));
    EXPECT_EQ(LoadUsableMeterNumbers(folder_), std::vector<int>{});

    WriteCfg("SetMeter.INI", MeterFile({3}) + "1\tline 101\r\n");  // lines after 100 ignored
    EXPECT_EQ(LoadUsableMeterNumbers(folder_), std::vector<int>{3});
}

TEST_F(SettingsReaders, UsableFlagRulesAndDamagedFiles) {
    // Flag "2" and " 1" count as usable, while "-1", "x" and an empty flag do not; the unused line
    // "0" without a TAB is accepted, and text after a second TAB is ignored, giving meters 0, 1
    // and 6.
    WriteCfg("SetMeter.INI", "2\ta\r\n 1\tb\r\n-1\tc\r\nx\td\r\n\te\r\n0\r\n1\tf\tmore\r\n");
    EXPECT_EQ(LoadUsableMeterNumbers(folder_), (std::vector<int>{0, 1, 6}));

    // A usable line without a TAB makes the file count as damaged, so the list is the same {1} as
    // with no file.
    WriteCfg("SetMeter.INI", "1\ta\r\n1\tb\r\n1\tc\r\n1\td\r\n1\r\n");  // usable without a TAB
    EXPECT_EQ(LoadUsableMeterNumbers(folder_), std::vector<int>{1});

    WriteCfg("SetMeter.INI", "1\ta\r\n\r\n1\tc\r\n");  // an empty line
    EXPECT_EQ(LoadUsableMeterNumbers(folder_), std::vector<int>{1});

    // The description is the text between the first and the second TAB.
    const MeterLine line = SplitMeterLine("1\tdesc\tignored");
    EXPECT_EQ(line.description, "desc");
    EXPECT_TRUE(line.hasTab);
}

// Files edited on another system: every reader takes CR LF, LF and CR alike.
TEST_F(SettingsReaders, EveryReaderTakesCrLfLfAndCrLineEnds) {
    for (const QByteArray& end : test::kLineEnds) {
        // Percent encoding makes the CR and LF of each line end readable in failure messages.
        SCOPED_TRACE(end.toPercentEncoding().toStdString());
        const auto write = [&](const QString& name, const QByteArray& crLfText) {
            WriteCfg(name, test::WithLineEnds(crLfText, end));
        };
        write("CommPort.CFG", "COM3\r\n19200\r\nE\r\n7\r\n2\r\nXY\r\nOFF\r\n");
        const LoadedPortSettings port = LoadPortSettings(folder_);
        EXPECT_TRUE(port.fromFile);
        EXPECT_EQ(port.settings.PortName, "COM3");
        EXPECT_EQ(port.settings.SettingsText(), "19200,E,7,2");
        EXPECT_EQ(port.settings.PortRTSControl, "OFF");

        write("SaveData.INI",
              "Yes\r\n5\r\nmin\r\n" + dir_.path().toLatin1() + "\r\nTank\r\n1\r\n06\r\n30\r\n");
        MonitorState state;
        LoadSaveSettings(folder_, state);
        EXPECT_EQ(state.SaveEnable, "Yes");
        EXPECT_EQ(state.SaveInterval, 5);
        EXPECT_EQ(state.SaveUnit, "min");
        EXPECT_EQ(state.SaveFolder, dir_.path());
        EXPECT_EQ(state.SaveFileName, "Tank");
        EXPECT_TRUE(state.SaveByDate);
        EXPECT_EQ(state.DayChangeHour, 6);
        EXPECT_EQ(state.DayChangeMinute, 30);

        write("GrpMaxX.CFG", "300\r\n");
        EXPECT_EQ(LoadGraphMaxPoints(folder_).points, 300);

        write("SetMeter.INI", MeterFile({0, 2, 99}));
        EXPECT_EQ(LoadUsableMeterNumbers(folder_), (std::vector<int>{0, 2, 99}));

        write("MultiColor.CFG", "1,2\r\n3,4\r\n");
        Grid list(0, 0);
        BuildMultiList(list, 2);
        EXPECT_EQ(LoadMultiColors(folder_, list, 2).outcome, MultiColorLoad::Outcome::Read);
        const MultiBlock second = BlockOfPosition(2);
        // Position 2 takes the second line, whose first number is the back colour and second the
        // fore colour.
        EXPECT_EQ(list.BackColor(second.col, second.row), 3u);
        EXPECT_EQ(list.ForeColor(second.col, second.row), 4u);

        write("ZQ7.PAS", "Neu 1\r\nZQ7\r\n");
        write("ZQ7M.PAS", "Chef 9\r\n");
        const PasswordStore passwords(folder_);
        // The first line of each password file is accepted, while the second line of the first
        // file is not.
        EXPECT_TRUE(passwords.CheckPassword("Neu 1"));
        EXPECT_TRUE(passwords.CheckPassword("Chef 9"));
        EXPECT_FALSE(passwords.CheckPassword("ZQ7"));
    }
}

}  // namespace
}  // namespace zq7
