#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

#include <gtest/gtest.h>

#include "monitor/serial/PortResolver.h"
#include "monitor/serial/QtSerialLink.h"
#include "support/HostileSettings.h"
#include "support/MeterSimProcess.h"

namespace zq7 {
namespace {

constexpr int kWaitMs = 5000;  // upper bound for an answer that normally takes microseconds

// Meter 1 asked for register 18, and the 19-byte shape of its good answer.
const QByteArray kReadFrame(
    "\x02"
    "01R18\x03");

bool IsGoodReadReply(const QByteArray& reply) {
    return reply.size() == 19 && reply.front() == '\x02' && reply.at(3) == 'R' &&
           reply.contains("OK") && reply.back() == '\x03';
}

// A program folder with an empty CFG/ports.
class ProgramFolderFixture {
public:
    ProgramFolderFixture() { QDir(dir_.path()).mkpath(QStringLiteral("CFG/ports")); }
    QString Path() const { return dir_.path(); }
    QString PortEntry(int port) const { return dir_.filePath("CFG/ports/" + ComPortName(port)); }
    QString FilePath(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

// A pseudo-terminal whose far end the test holds, standing in for a device on the line.
class PeerTerminal {
public:
    PeerTerminal() : fd_(::posix_openpt(O_RDWR | O_NOCTTY)) {
        if (fd_ >= 0 && ::grantpt(fd_) == 0 && ::unlockpt(fd_) == 0) {
            device_ = QString::fromLocal8Bit(::ptsname(fd_));
            // Keeps the terminal's number from going to another process while a link that lost
            // it may still hold its lock file (Qt closes the device before it drops the lock).
            holder_ = ::open(::ptsname(fd_), O_RDWR | O_NOCTTY);
        }
    }
    ~PeerTerminal() {
        Vanish();
        if (holder_ >= 0) {
            ::close(holder_);
        }
    }
    PeerTerminal(const PeerTerminal&) = delete;
    PeerTerminal& operator=(const PeerTerminal&) = delete;

    const QString& Device() const { return device_; }
    bool LinkAs(const QString& entry) const { return QFile::link(device_, entry); }
    bool Send(const QByteArray& bytes) const {
        return ::write(fd_, bytes.constData(), bytes.size()) == bytes.size();
    }
    // Everything the link sent, up to and including the first `last` byte.
    QByteArray ReceiveThrough(char last) const {
        QByteArray bytes;
        const QDeadlineTimer deadline(kWaitMs);
        while (!bytes.contains(last) && !deadline.hasExpired()) {
            pollfd ready{fd_, POLLIN, 0};
            char chunk[256];
            if (::poll(&ready, 1, static_cast<int>(deadline.remainingTime())) == 1) {
                const ssize_t count = ::read(fd_, chunk, sizeof chunk);
                if (count <= 0) {
                    break;
                }
                bytes.append(chunk, count);
            }
        }
        return bytes;
    }
    // The device disappears, as an unplugged adapter does.
    void Vanish() {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

private:
    int fd_;
    int holder_ = -1;
    QString device_;
};

TEST(PortResolverTest, LinkFileAndFallback) {
    ProgramFolderFixture folder;
    QFile device(folder.FilePath("device"));
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    device.close();
    const QString alias = folder.FilePath("alias");
    ASSERT_TRUE(QFile::link(device.fileName(), alias));
    const QString real = QFileInfo(device.fileName()).canonicalFilePath();

    // A link is followed to the real device, through further links.
    ASSERT_TRUE(QFile::link(alias, folder.PortEntry(3)));
    EXPECT_EQ(ResolvePortDevice(folder.Path(), 3), real);

    // A file names the device on its first line.
    QFile named(folder.PortEntry(4));
    ASSERT_TRUE(named.open(QIODevice::WriteOnly));
    named.write(alias.toLocal8Bit() + "\r\n/dev/ttyS9\r\n");
    named.close();
    EXPECT_EQ(ResolvePortDevice(folder.Path(), 4), real);
    ASSERT_TRUE(named.open(QIODevice::WriteOnly | QIODevice::Truncate));
    named.write("/dev/zq7-absent\r\n");
    named.close();
    EXPECT_EQ(ResolvePortDevice(folder.Path(), 4), QStringLiteral("/dev/zq7-absent"));
    // A line longer than any path names no device.
    ASSERT_TRUE(named.open(QIODevice::WriteOnly | QIODevice::Truncate));
    named.write(test::LongFirstLine(2 << 20));
    named.close();
    EXPECT_EQ(ResolvePortDevice(folder.Path(), 4), QString());

    // Without an entry, COMn is the n-th serial device.
    EXPECT_EQ(ResolvePortDevice(folder.Path(), 1), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(ResolvePortDevice(folder.Path(), 12), QStringLiteral("/dev/ttyS11"));
}

class QtSerialLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(peer_.Device().isEmpty());
        ASSERT_TRUE(peer_.LinkAs(folder_.PortEntry(3)));
    }

    ProgramFolderFixture folder_;
    PeerTerminal peer_;
    QtSerialLink link_{folder_.Path()};
};

TEST_F(QtSerialLinkTest, OpensThroughTheLinkAndExchangesBytes) {
    const SerialLink::OpenResult opened = link_.Open(3, QStringLiteral("9600,N,8,1"));
    ASSERT_TRUE(opened.ok) << opened.description.toStdString();
    EXPECT_TRUE(link_.IsOpen());

    ASSERT_TRUE(link_.Write(kReadFrame));
    EXPECT_EQ(peer_.ReceiveThrough('\x03'), kReadFrame);

    QSignalSpy received(&link_, &SerialLink::DataReceived);
    ASSERT_TRUE(peer_.Send("stale"));
    ASSERT_TRUE(received.wait(kWaitMs));
    link_.ClearInput();
    EXPECT_EQ(link_.ReadAll(), QByteArray());

    ASSERT_TRUE(peer_.Send("fresh"));
    EXPECT_EQ(link_.GatherFor(50), QByteArray("fresh"));

    link_.Close();
    EXPECT_FALSE(link_.IsOpen());
    EXPECT_FALSE(link_.Write(kReadFrame));
}

TEST_F(QtSerialLinkTest, AcceptsEveryParityAndFrameShape) {
    for (const char* settings : {"2400,E,7,2", "38400,O,5,1", "19200,M,6,1.5", "4800,S,8,1"}) {
        const SerialLink::OpenResult opened = link_.Open(3, QString::fromLatin1(settings));
        EXPECT_TRUE(opened.ok) << settings << ": " << opened.description.toStdString();
        link_.Close();
    }
}

TEST_F(QtSerialLinkTest, MissingPortIsError8002) {
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zq7-absent"), folder_.PortEntry(5)));
    for (const int port : {5, 0, -1, 300}) {
        const SerialLink::OpenResult opened = link_.Open(port, QStringLiteral("9600,N,8,1"));
        EXPECT_FALSE(opened.ok) << port;
        EXPECT_EQ(opened.error, SerialLink::kErrorNoSuchPort) << port;
        EXPECT_EQ(opened.description, ComPortName(port) + " does not exist.");
        EXPECT_FALSE(link_.IsOpen());
    }
}

TEST_F(QtSerialLinkTest, PortOpenAlreadyIsError8005) {
    ASSERT_TRUE(link_.Open(3, QStringLiteral("9600,N,8,1")).ok);

    // Another link of this process, also when it reaches the device by another name.
    QtSerialLink sameName(folder_.Path());
    ProgramFolderFixture otherFolder;
    ASSERT_TRUE(QFile::link(peer_.Device(), otherFolder.FilePath("alias")));
    ASSERT_TRUE(QFile::link(otherFolder.FilePath("alias"), otherFolder.PortEntry(7)));
    QtSerialLink otherName(otherFolder.Path());
    for (auto [second, port] : {std::pair{&sameName, 3}, std::pair{&otherName, 7}}) {
        const SerialLink::OpenResult opened = second->Open(port, QStringLiteral("9600,N,8,1"));
        EXPECT_FALSE(opened.ok) << port;
        EXPECT_EQ(opened.error, SerialLink::kErrorPortInUse) << port;
        EXPECT_EQ(opened.description, ComPortName(port) + " is already in use.");
        EXPECT_FALSE(second->IsOpen());
    }
    EXPECT_TRUE(link_.IsOpen());

    link_.Close();
    EXPECT_TRUE(otherName.Open(7, QStringLiteral("9600,N,8,1")).ok);
}

TEST_F(QtSerialLinkTest, RefusedSettingsLeaveThePortClosed) {
    const struct {
        const char* settings;
        const char* named;  // the description names the bad part
    } cases[] = {
        {"abc,N,8,1", "\"abc\""},
        {"-9600,N,8,1", "\"-9600\""},
        {"0,N,8,1", "\"0\""},
        {"9600,X,8,1", "\"X\""},
        {"9600,n,8,1", "\"n\""},
        {"9600,N,9,1", "\"9\""},
        {"9600,N,8,3", "\"3\""},
        {"9600,N,8", "9600,N,8"},
        {"9600,N,8,1,", "9600,N,8,1,"},
        {"9600, N,8,1", "\" N\""},
        {"", "\"\""},
    };
    for (const auto& refused : cases) {
        const SerialLink::OpenResult opened = link_.Open(3, QString::fromLatin1(refused.settings));
        EXPECT_FALSE(opened.ok) << refused.settings;
        EXPECT_EQ(opened.error, SerialLink::kErrorOther) << refused.settings;
        EXPECT_TRUE(opened.description.contains(QString::fromLatin1(refused.named)))
            << refused.settings << ": " << opened.description.toStdString();
        EXPECT_FALSE(link_.IsOpen()) << refused.settings;
    }
    // Nothing was left holding the device.
    QtSerialLink other(folder_.Path());
    EXPECT_TRUE(other.Open(3, QStringLiteral("9600,N,8,1")).ok);
}

TEST_F(QtSerialLinkTest, RtsOnADeviceWithoutTheLineIsNoError) {
    ASSERT_TRUE(link_.Open(3, QStringLiteral("9600,N,8,1")).ok);
    QSignalSpy lost(&link_, &SerialLink::LinkLost);
    const QByteArray marker("#");

    // As the monitor sends with RTS control on: RTS on, the frame, one 0x00 byte, RTS off.
    link_.SetRts(true);
    EXPECT_TRUE(link_.Write(kReadFrame));
    EXPECT_TRUE(link_.Write(QByteArray(1, '\0')));
    link_.SetRts(false);
    EXPECT_TRUE(link_.Write(marker));
    EXPECT_EQ(peer_.ReceiveThrough('#'), kReadFrame + QByteArray(1, '\0') + marker);

    // Without RTS control only the frame goes out.
    EXPECT_TRUE(link_.Write(kReadFrame + marker));
    EXPECT_EQ(peer_.ReceiveThrough('#'), kReadFrame + marker);

    EXPECT_TRUE(link_.IsOpen());
    EXPECT_FALSE(lost.wait(50));
}

TEST_F(QtSerialLinkTest, BytesArrivingDuringAWriteAreAnnouncedAfterIt) {
    ASSERT_TRUE(link_.Open(3, QStringLiteral("9600,N,8,1")).ok);
    QSignalSpy received(&link_, &SerialLink::DataReceived);
    ASSERT_TRUE(peer_.Send("early"));
    ASSERT_TRUE(link_.Write(kReadFrame));
    EXPECT_EQ(received.count(), 0);  // the caller is still inside Write
    ASSERT_TRUE(received.wait(kWaitMs));
    EXPECT_EQ(link_.ReadAll(), QByteArray("early"));
}

// How the device is lost: while the link waits in the event loop, or under a call of the caller.
enum class LostDuring { Idle, Gather, Write };

class VanishTest : public QtSerialLinkTest, public ::testing::WithParamInterface<LostDuring> {};

TEST_P(VanishTest, LostDeviceClosesTheLinkAndIsReportedOnce) {
    ASSERT_TRUE(link_.Open(3, QStringLiteral("9600,N,8,1")).ok);
    auto* port = link_.findChild<QSerialPort*>();
    ASSERT_NE(port, nullptr);
    QSignalSpy errors(port, &QSerialPort::errorOccurred);
    QSignalSpy lost(&link_, &SerialLink::LinkLost);

    peer_.Vanish();
    if (GetParam() == LostDuring::Gather) {
        EXPECT_EQ(link_.GatherFor(50), QByteArray());
    } else if (GetParam() == LostDuring::Write) {
        link_.Write(kReadFrame);
    }

    ASSERT_TRUE(lost.wait(kWaitMs));
    EXPECT_FALSE(lost.wait(100));  // and no second report
    ASSERT_EQ(lost.count(), 1);
    EXPECT_EQ(lost.front().front().toString(), QStringLiteral("The serial device COM3 was lost."));
    EXPECT_FALSE(link_.IsOpen());
    EXPECT_LE(errors.count(), 3);  // not Qt's endless stream of errors
    EXPECT_FALSE(link_.Write(kReadFrame));
    EXPECT_EQ(link_.GatherFor(10), QByteArray());
}

INSTANTIATE_TEST_SUITE_P(Always, VanishTest,
                         ::testing::Values(LostDuring::Idle, LostDuring::Gather,
                                           LostDuring::Write));

// The meter simulator on COM3 with one meter, number 1.
class SimulatedMeterTest : public ::testing::Test {
protected:
    void SetUp() override {
        QString error;
        ASSERT_TRUE(simulator_.Start(folder_.Path(), 3, R"({"meters":[{"number":1}]})", &error))
            << error.toStdString();
        const SerialLink::OpenResult opened = link_.Open(3, QStringLiteral("9600,N,8,1"));
        ASSERT_TRUE(opened.ok) << opened.description.toStdString();
    }

    // What the monitor's receive handler does: the first chunk, gathered for 50 ms after the
    // data-received event.
    QByteArray FirstChunkAfterRequest() {
        QByteArray chunk;
        bool handled = false;
        const QMetaObject::Connection handler =
            QObject::connect(&link_, &SerialLink::DataReceived, &link_, [&] {
                if (!handled) {
                    handled = true;
                    chunk = link_.GatherFor(50);
                }
            });
        EXPECT_TRUE(link_.Write(kReadFrame));
        QSignalSpy received(&link_, &SerialLink::DataReceived);
        EXPECT_TRUE(handled || received.wait(kWaitMs));
        QObject::disconnect(handler);
        return chunk;
    }

    ProgramFolderFixture folder_;
    test::MeterSimProcess simulator_;
    QtSerialLink link_{folder_.Path()};
};

TEST_F(SimulatedMeterTest, ReplyComesBackWithinTheGather) {
    EXPECT_TRUE(IsGoodReadReply(FirstChunkAfterRequest()));
}

TEST_F(SimulatedMeterTest, ReplySplitIntoTwoChunksIsGatheredWhole) {
    // Halves 10 ms apart: the 50 ms gather takes both even on a busy machine.
    ASSERT_TRUE(simulator_.Command(QStringLiteral("fault 1 split:10")));
    EXPECT_TRUE(IsGoodReadReply(FirstChunkAfterRequest()));
}

}  // namespace
}  // namespace zq7
