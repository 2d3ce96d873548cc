// The port dialog's probe against real devices: the meter simulator's pseudo-terminal, a device
// that is missing and a file that is no serial device.
#include "monitor/core/PortProbe.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

#include "monitor/serial/QtSerialLink.h"
#include "support/MeterSimProcess.h"
#include "support/TestFiles.h"

namespace zq7 {
namespace {

// COM3 is the simulator, COM5 names a device that does not exist, COM6 a plain file.
class PortProbeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(dir_.path()).mkpath("CFG/ports"));
        test::WriteBytes(dir_.filePath("CFG/ports/COM5"), "/nonexistent/ttyZQ7\n");
        test::WriteBytes(dir_.filePath("plain"), "not a terminal");
        ASSERT_TRUE(QFile::link(dir_.filePath("plain"), dir_.filePath("CFG/ports/COM6")));
        QString error;
        ASSERT_TRUE(simulator_.Start(dir_.path(), 3, R"({"meters":[{"number":1}]})", &error))
            << error.toStdString();
    }

    QTemporaryDir dir_;
    test::MeterSimProcess simulator_;
    QtSerialLink probe_{dir_.path()};
};

TEST_F(PortProbeTest, FreePortIsPossibleAndLeftClosed) {
    EXPECT_EQ(ProbePort(probe_, 3), std::optional<QString>("COM3 : possible to use"));
    EXPECT_FALSE(probe_.IsOpen());
    QtSerialLink main(dir_.path());
    EXPECT_TRUE(main.Open(3, "9600,N,8,1").ok);
}

TEST_F(PortProbeTest, PortOpenOnAnotherLinkIsAlreadyInUse) {
    QtSerialLink main(dir_.path());
    ASSERT_TRUE(main.Open(3, "9600,N,8,1").ok);
    EXPECT_EQ(ProbePort(probe_, 3), std::optional<QString>("COM3 : already in use"));
    EXPECT_TRUE(main.IsOpen());
    EXPECT_FALSE(probe_.IsOpen());

    main.Close();
    EXPECT_EQ(ProbePort(probe_, 3), std::optional<QString>("COM3 : possible to use"));
}

TEST_F(PortProbeTest, MissingDeviceIsImpossibleAndOtherFailuresGiveNoCaption) {
    EXPECT_EQ(ProbePort(probe_, 5), std::optional<QString>("COM5 : impossible to use"));
    EXPECT_EQ(ProbePort(probe_, 0), std::optional<QString>("COM0 : impossible to use"));
    EXPECT_EQ(ProbePort(probe_, 6), std::nullopt);
    EXPECT_FALSE(probe_.IsOpen());
}

TEST_F(PortProbeTest, PortNameIsReadFromItsFourthCharacter) {
    const struct {
        const char* name;
        std::optional<QString> caption;
    } cases[] = {
        {"COM3", "COM3 : possible to use"},
        {"xyz2.6", "COM3 : possible to use"},  // rounded
        {"COM5", "COM5 : impossible to use"},
        {"COMx", "COM0 : impossible to use"},
        // Nothing probed: any probe would have given a caption.
        {"", std::nullopt},
        {"CO", std::nullopt},
        {"COM", std::nullopt},
        {"COM99999", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProbePortName(probe_, c.name), c.caption) << c.name;
    }
}

}  // namespace
}  // namespace zq7
