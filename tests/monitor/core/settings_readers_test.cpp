#include "monitor/core/PortSettings.h"
#include "monitor/core/UsableMeters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zq7 {
namespace {

class SettingsReaders : public ::testing::Test {
protected:
    void WriteCfg(const QString& name, const QByteArray& bytes) {
        folder_.EnsureCfgFolder();
        QFile file(folder_.CfgFilePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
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
    EXPECT_EQ(loaded.settings.SettingsText(), "9600,N,8,1");
    EXPECT_EQ(loaded.settings.PortProtocol, "STD");
    EXPECT_EQ(RtsPanelText(loaded.settings.PortRTSControl, loaded.fromFile), "RTS Control : ON");
    EXPECT_TRUE(QDir(folder_.CfgPath()).exists());
    EXPECT_FALSE(QFile::exists(folder_.CfgFilePath("CommPort.CFG")));
}

TEST_F(SettingsReaders, PortSettingsAllOrDefaults) {
    WriteCfg("CommPort.CFG", "COM3\r\n19200\r\nE\r\n7\r\n2\r\nXY\r\n");
    EXPECT_EQ(LoadPortSettings(folder_).settings.PortName, "COM1");

    WriteCfg("CommPort.CFG", "COM3\r\n19200\r\nE\r\n7\r\n2\r\nXY\r\non\r\n");
    const LoadedPortSettings loaded = LoadPortSettings(folder_);
    EXPECT_TRUE(loaded.fromFile);
    EXPECT_EQ(loaded.settings.SettingsText(), "19200,E,7,2");
    EXPECT_FALSE(loaded.settings.RtsControlOn());  // exact text only
    EXPECT_EQ(RtsPanelText(loaded.settings.PortRTSControl, true), "RTS Control: on");

    ASSERT_TRUE(SavePortSettings(folder_, loaded.settings).ok);
    QFile file(folder_.CfgFilePath("CommPort.CFG"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("COM3\r\n19200\r\nE\r\n7\r\n2\r\nXY\r\non\r\n"));
}

TEST_F(SettingsReaders, PortNumberFromTheFourthCharacter) {
    EXPECT_EQ(PortNumberOf("COM12"), 12);
    EXPECT_EQ(PortNumberOf("COM1"), 1);
    EXPECT_EQ(PortNumberOf("CO"), std::nullopt);
    EXPECT_EQ(PortNumberOf("COM"), std::nullopt);
    EXPECT_EQ(PortNumberOf("COMx"), 0);
    EXPECT_EQ(PortNumberOf("COM99999"), std::nullopt);
}

TEST_F(SettingsReaders, UsableMetersFromTheFile) {
    EXPECT_EQ(LoadUsableMeterNumbers(folder_), std::vector<int>{1});  // no file

    WriteCfg("SetMeter.INI", MeterFile({0, 2, 99}));
    EXPECT_EQ(LoadUsableMeterNumbers(folder_), (std::vector<int>{0, 2, 99}));

    WriteCfg("SetMeter.INI", MeterFile({0, 1, 2, 3, 4}, 5));
    EXPECT_EQ(LoadUsableMeterNumbers(folder_), (std::vector<int>{0, 1, 2, 3, 4}));

    WriteCfg("SetMeter.INI", MeterFile({}));
    EXPECT_EQ(LoadUsableMeterNumbers(folder_), std::vector<int>{});

    WriteCfg("SetMeter.INI", MeterFile({3}) + "1\tline 101\r\n");  // lines after 100 ignored
    EXPECT_EQ(LoadUsableMeterNumbers(folder_), std::vector<int>{3});
}

TEST_F(SettingsReaders, UsableFlagRulesAndDamagedFiles) {
    WriteCfg("SetMeter.INI", "2\ta\r\n 1\tb\r\n-1\tc\r\nx\td\r\n\te\r\n0\r\n1\tf\tmore\r\n");
    EXPECT_EQ(LoadUsableMeterNumbers(folder_), (std::vector<int>{0, 1, 6}));

    WriteCfg("SetMeter.INI", "1\ta\r\n1\tb\r\n1\tc\r\n1\td\r\n1\r\n");  // usable without a TAB
    EXPECT_EQ(LoadUsableMeterNumbers(folder_), std::vector<int>{1});

    WriteCfg("SetMeter.INI", "1\ta\r\n\r\n1\tc\r\n");  // an empty line
    EXPECT_EQ(LoadUsableMeterNumbers(folder_), std::vector<int>{1});

    const MeterLine line = SplitMeterLine("1\tdesc\tignored");
    EXPECT_EQ(line.description, "desc");
    EXPECT_TRUE(line.hasTab);
}

}  // namespace
}  // namespace zq7
