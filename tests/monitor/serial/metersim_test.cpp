// The meter simulator as the other tests meet it, checked through plain POSIX calls so that no
// frame code of the monitor takes part.
#include "support/MeterSimProcess.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>
#include <chrono>

namespace {

using zq7::test::MeterSimProcess;

// Port 4 makes the simulator's link CFG/ports/COM4, as SetUp checks.
constexpr int kPort = 4;
// The long wait is for a reply that should come; the short one is for checking silence, and
// ReadReply spends all of it when nothing arrives.
constexpr int kReplyWaitMs = 2000;
constexpr int kSilenceWaitMs = 300;

// Meter 1: AC voltage, range 1, 12.34 (above HSET 1200: HI). Meter 2: -0.050 (below LSET 0: LO).
// Meter 3: a ramp that climbs one count per millisecond.
const QByteArray kBank = R"({"meters":[
  {"number":1,"inputType":2,"range":1,"decimalCode":"1",
   "value":{"shape":"constant","value":1234},"registers":{"14":1200,"15":0}},
  {"number":2,"decimalCode":"0","value":{"shape":"constant","value":-50},"registers":{"15":0}},
  {"number":3,"value":{"shape":"ramp","min":0,"max":100000,"periodSec":100}}
]})";

// STX + text + ETX.
QByteArray Frame(const char* text) {
    return '\x02' + QByteArray(text) + '\x03';
}

// The slave side as a serial port: raw, non-blocking, read with a deadline.
class RawPort {
public:
    ~RawPort() { Close(); }

    bool Open(const QString& path) {
        Close();
        // O_NOCTTY keeps the port from becoming the process's controlling terminal; O_NONBLOCK
        // lets open return at once and leaves waiting to poll.
        fd_ = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        termios raw{};
        // On failure the descriptor stays open until the next Open, Close or the destructor closes
        // it.
        if (fd_ < 0 || tcgetattr(fd_, &raw) != 0) {
            return false;
        }
        // Raw mode turns off echo, line editing and CR/LF translation, so frame bytes such as
        // 0x02, 0x03 and 0x00 pass unchanged.
        cfmakeraw(&raw);
        return tcsetattr(fd_, TCSANOW, &raw) == 0;
    }

    void Close() {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

    bool Write(const QByteArray& bytes) {
        // A short write counts as failure; tcdrain waits until the bytes have left the port.
        return ::write(fd_, bytes.constData(), bytes.size()) == bytes.size() && tcdrain(fd_) == 0;
    }

    // Bytes up to and including the first ETX, or whatever came before the wait ran out.
    QByteArray ReadReply(int waitMs) {
        QByteArray bytes;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
        // Reading one byte at a time and stopping at the first ETX leaves any later frame in the
        // port for the next call, which the tests that send several frames at once rely on.
        while (!bytes.endsWith('\x03')) {
            // The time left is worked out again before each byte, so the whole reply shares one
            // deadline of waitMs.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd entry{fd_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&entry, 1, static_cast<int>(left.count())) <= 0) {
                break;
            }
            char byte = 0;
            if (::read(fd_, &byte, 1) != 1) {
                break;
            }
            bytes += byte;
        }
        return bytes;
    }

    QByteArray Exchange(const QByteArray& request, int waitMs = kReplyWaitMs) {
        // A failed write returns a text that matches no expected frame, so it shows in the failing
        // comparison.
        return Write(request) ? ReadReply(waitMs) : QByteArray("write failed");
    }

    // The device hung up or failed: what an open port sees when the device vanishes.
    bool Lost(int waitMs) {
        pollfd entry{fd_, POLLIN, 0};
        // A timeout means the port is still there.
        if (::poll(&entry, 1, waitMs) <= 0) {
            return false;
        }
        char byte = 0;
        // A hang-up, an error, or a read of end of file or failure counts as lost; a data byte
        // read here is used up and does not count.
        return (entry.revents & (POLLHUP | POLLERR)) != 0 || ::read(fd_, &byte, 1) <= 0;
    }

private:
    int fd_ = -1;
};

// The log's line for a direction and bytes, without its time.
QString LogEntry(const char* direction, const QByteArray& bytes) {
    // The bytes as upper-case hex pairs separated by spaces after the direction, so
    // LogEntry("SEND", "NG") is "SEND 4E 47".
    return QString(direction) + ' ' + QString::fromLatin1(bytes.toHex(' ').toUpper());
}

int LogTime(const QString& line) {
    // The first space-separated field of a log line, read as a number; the split and late tests
    // compare these in milliseconds.
    return line.section(' ', 0, 0).toInt();
}

class MeterSimTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        QString error;
        // The bank is passed as JSON text, and any start error is printed with the failure.
        ASSERT_TRUE(sim_.Start(folder_.path(), kPort, kBank, &error)) << error.toStdString();
        ASSERT_EQ(sim_.LinkPath(), folder_.filePath("CFG/ports/COM4"));
        // The port can be opened only once Start has made the link.
        ASSERT_TRUE(port_.Open(sim_.LinkPath()));
    }

    QTemporaryDir folder_;
    MeterSimProcess sim_;
    RawPort port_;
};

TEST_F(MeterSimTest, ReadRepliesCarryValueFieldAndStatus) {
    // Meter 2's negative value, an unset register read as zero, and a register that does not
    // exist, answered NG, show how value, field and status land in the reply.
    const struct {
        const char* request;
        const char* reply;
    } cases[] = {
        {"01R18", "01ROK+10012341000"},  // present value with the meter's decimal code
        {"01R19", "01ROK+30000021000"},  // input type
        {"01R01", "01ROK+30000011000"},  // range code
        {"01R05", "01ROK+30000001000"},  // a register the bank leaves unset
        {"02R18", "02ROK-00000500010"}, {"01R20", "01RNG+30000001000"},  // no such register
    };
    for (const auto& c : cases) {
        EXPECT_EQ(port_.Exchange(Frame(c.request)), Frame(c.reply)) << c.request;
    }
    // A control command changes meter 1's value while running, and the next read shows the new
    // value.
    ASSERT_TRUE(sim_.Command("value 1 -7"));
    EXPECT_EQ(port_.Exchange(Frame("01R18")), Frame("01ROK-10000070010"));
}

TEST_F(MeterSimTest, RampFollowsTheSimulatorsClock) {
    const QByteArray reply = port_.Exchange(Frame("03R18"));
    // 19 bytes are STX, 17 text bytes and ETX.
    ASSERT_EQ(reply.size(), 19);
    ASSERT_EQ(reply.first(8),
              "\x02"
              "03ROK+3");
    // The six value digits sit after STX, "03ROK+3", at offsets 8 to 13.
    const int value = reply.mid(8, 6).toInt();
    const QStringList log = sim_.LogLines();
    ASSERT_FALSE(log.isEmpty());
    // The ramp climbs 100000 counts in 100 s, one per millisecond, so the value matches the
    // simulator's time of the request to within 20 ms.
    EXPECT_NEAR(value, LogTime(log.first()), 20);
}

TEST_F(MeterSimTest, WriteIsStoredAndReadBack) {
    const QByteArray write = QByteArray::fromHex("02 30 31 57 31 34 2D 33 30 30 30 30 35 30 03");
    // The write frame is given as raw bytes; the meter confirms it and the read below returns the
    // stored value.
    EXPECT_EQ(port_.Exchange(write), Frame("01WOK0"));
    EXPECT_EQ(port_.Exchange(Frame("01R14")), Frame("01ROK-30000501000"));

    // The present value and the input type are read-only; a refused write changes nothing.
    EXPECT_EQ(port_.Exchange(Frame("01W18+3000001")), Frame("01WNG0"));
    EXPECT_EQ(port_.Exchange(Frame("01W19+3000001")), Frame("01WNG0"));
    EXPECT_EQ(port_.Exchange(Frame("01R19")), Frame("01ROK+30000021000"));
}

TEST_F(MeterSimTest, RequestInPiecesAmidNoiseIsAnsweredAndLogged) {
    // Noise, a stray ETX and half a frame get no reply; the simulator keeps waiting for the rest.
    ASSERT_TRUE(
        port_.Write("xx\x03\x02"
                    "01R"));
    EXPECT_EQ(port_.ReadReply(kSilenceWaitMs), "");
    // The 0x00 is what the monitor sends after a frame under RTS control.
    EXPECT_EQ(port_.Exchange(QByteArray("18\x03\0", 4)), Frame("01ROK+10012341000"));

    const QStringList log = sim_.LogLines();
    // Only the completed request and its reply are logged, not the noise or the pieces.
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[0].endsWith(LogEntry("RECV", Frame("01R18")))) << log[0].toStdString();
    EXPECT_TRUE(log[1].endsWith(LogEntry("SEND", Frame("01ROK+10012341000"))))
        << log[1].toStdString();
}

TEST_F(MeterSimTest, AbsentAndSilentMetersDoNotAnswer) {
    // Meter 9 is not in the bank, so nothing answers.
    EXPECT_EQ(port_.Exchange(Frame("09R18"), kSilenceWaitMs), "");
    ASSERT_TRUE(sim_.Command("fault 1 silent"));
    EXPECT_EQ(port_.Exchange(Frame("01R18"), kSilenceWaitMs), "");
    EXPECT_EQ(port_.Exchange(Frame("01W14+3000007"), kSilenceWaitMs), "");

    ASSERT_TRUE(sim_.Command("fault 1 none"));
    // Register 14 still holds the bank's value, so the silent write stored nothing, and only this
    // one reply was sent.
    EXPECT_EQ(port_.Exchange(Frame("01R14")), Frame("01ROK+30012001000"));
    EXPECT_EQ(sim_.LogLines().filter(" SEND ").size(), 1);
}

TEST_F(MeterSimTest, FaultsShapeTheReply) {
    // Each fault turns the plain reply into the altered one in the table, for reads and writes of
    // meter 1.
    const struct {
        const char* fault;
        QByteArray request;
        QByteArray reply;
    } cases[] = {
        {"ng", Frame("01R18"), Frame("01RNG+10012341000")},
        {"ng", Frame("01W15+3000100"), Frame("01WNG0")},
        {"malformed", Frame("01R18"), Frame("01ROK+1001234100")},
        {"malformed", Frame("01W15+3000100"), Frame("01WOK")},
        {"error", Frame("01R18"), Frame("01ROK+10012341001")},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(sim_.Command(QString("fault 1 ") + c.fault));
        EXPECT_EQ(port_.Exchange(c.request), c.reply) << c.fault;
    }
    // The refused write stored nothing; the malformed reply's write was stored.
    ASSERT_TRUE(sim_.Command("fault 1 none"));
    // Both faulted writes sent the same value; reading it back shows that the malformed-reply
    // write stored it.
    EXPECT_EQ(port_.Exchange(Frame("01R15")), Frame("01ROK+30001001000"));

    ASSERT_TRUE(sim_.Command("fault 2 garbage"));
    const QByteArray garbled = port_.Exchange(Frame("02R18"));
    const QByteArray reply = Frame("02ROK-00000500010");
    // ReadReply stops at the first ETX, so the garbage must come before the reply within the same
    // read.
    ASSERT_TRUE(garbled.endsWith(reply)) << garbled.toHex(' ').toStdString();
    const QByteArray garbage = garbled.chopped(reply.size());
    EXPECT_GE(garbage.size(), 1);
    // The garbage holds no STX, ETX or 'N', so it cannot be mistaken for a frame or for an NG.
    EXPECT_FALSE(garbage.contains('\x02') || garbage.contains('\x03') || garbage.contains('N'));

    ASSERT_TRUE(sim_.Command("fault 2 extra"));
    EXPECT_EQ(port_.Exchange(Frame("02R18")), reply);
    // The extra fault sends one more byte after the reply's ETX, which a second read picks up.
    const QByteArray extra = port_.ReadReply(kSilenceWaitMs);
    ASSERT_EQ(extra.size(), 1) << extra.toHex(' ').toStdString();
    EXPECT_FALSE(QByteArray("\x02\x03N").contains(extra[0]));

    // A meter missing from the bank, an unknown fault and a delay that is not a number are
    // refused.
    EXPECT_FALSE(sim_.Command("fault 9 ng"));  // no such meter in the bank
    EXPECT_FALSE(sim_.Command("fault 1 loud"));
    EXPECT_FALSE(sim_.Command("fault 1 late:soon"));
}

TEST_F(MeterSimTest, SplitAndLateRepliesKeepTheirGaps) {
    const QByteArray reply = Frame("01ROK+10012341000");
    ASSERT_TRUE(sim_.Command("fault 1 split:150"));
    EXPECT_EQ(port_.Exchange(Frame("01R18")), reply);
    QStringList sends = sim_.LogLines().filter(" SEND ");
    ASSERT_EQ(sends.size(), 2);
    // Fields from the third on are the hex bytes of each piece, so the two pieces joined must
    // equal the whole reply's hex.
    EXPECT_EQ(sends[0].section(' ', 2) + ' ' + sends[1].section(' ', 2),
              LogEntry("SEND", reply).section(' ', 1));
    // The second piece goes out at least 150 ms after the first.
    EXPECT_GE(LogTime(sends[1]) - LogTime(sends[0]), 150);

    ASSERT_TRUE(sim_.Command("fault 1 late:300"));
    EXPECT_EQ(port_.Exchange(Frame("01R18")), reply);
    const QStringList log = sim_.LogLines();
    ASSERT_GE(log.size(), 2);
    EXPECT_TRUE(log.last().endsWith(LogEntry("SEND", reply)));
    // The late reply follows its request by at least 300 ms.
    EXPECT_GE(LogTime(log.last()) - LogTime(log[log.size() - 2]), 300);
}

TEST_F(MeterSimTest, CountedFaultMeetsOnlyTheNextRequestsOfItsMeter) {
    // Sent at once: were the read of register 14 answered, its reply would come first.
    ASSERT_TRUE(sim_.Command("fault 1 silent 1"));
    ASSERT_TRUE(port_.Write(Frame("02R18") + Frame("01R14") + Frame("01R18")));
    EXPECT_EQ(port_.ReadReply(kReplyWaitMs), Frame("02ROK-00000500010"));
    EXPECT_EQ(port_.ReadReply(kReplyWaitMs), Frame("01ROK+10012341000"));

    // Writes count, and a silent one stores nothing.
    ASSERT_TRUE(sim_.Command("fault 1 silent 2"));
    // The count of 2 takes the write and R14, so R15 answers with a value the silenced write did
    // not change.
    ASSERT_TRUE(port_.Write(Frame("01W15+3000100") + Frame("01R14") + Frame("01R15")));
    EXPECT_EQ(port_.ReadReply(kReplyWaitMs), Frame("01ROK+30000001000"));

    // The plain fault ends a counted one.
    ASSERT_TRUE(sim_.Command("fault 1 silent 5"));
    ASSERT_TRUE(sim_.Command("fault 1 none"));
    EXPECT_EQ(port_.Exchange(Frame("01R14")), Frame("01ROK+30012001000"));

    const QStringList log = sim_.LogLines();
    // Seven requests came in (three, three and one) and four replies went out (two, one and one).
    EXPECT_EQ(log.filter(" RECV ").size(), 7);
    EXPECT_EQ(log.filter(" SEND ").size(), 4);
}

TEST_F(MeterSimTest, CountedFaultGoesBackToTheLastingOne) {
    ASSERT_TRUE(sim_.Command("fault 1 late:300"));
    // The counted NG covers one request; afterwards the lasting late fault applies again, so the
    // last reply follows its request by at least 300 ms.
    ASSERT_TRUE(sim_.Command("fault 1 ng 1"));
    EXPECT_EQ(port_.Exchange(Frame("01R18")), Frame("01RNG+10012341000"));
    EXPECT_EQ(port_.Exchange(Frame("01R18")), Frame("01ROK+10012341000"));
    const QStringList log = sim_.LogLines();
    ASSERT_EQ(log.size(), 4);
    EXPECT_GE(LogTime(log[3]) - LogTime(log[2]), 300);
}

TEST_F(MeterSimTest, DelayedRepliesKeepTheOrderOfTheirRequests) {
    const QByteArray first = Frame("01ROK+30012001000");
    const QByteArray second = Frame("01ROK+10012341000");
    // Each delaying fault is counted for one request; the second request arrives while the first
    // reply is held back and is answered after it.
    for (const char* fault : {"late:400", "split:300"}) {
        // The second request comes while the first reply is held back, and meets no fault.
        ASSERT_TRUE(sim_.Command(QString("fault 1 ") + fault + " 1"));
        ASSERT_TRUE(port_.Write(Frame("01R14") + Frame("01R18")));
        EXPECT_EQ(port_.ReadReply(kReplyWaitMs), first) << fault;
        EXPECT_EQ(port_.ReadReply(kReplyWaitMs), second) << fault;
    }
    const QStringList sends = sim_.LogLines().filter(" SEND ");
    // Five replies: two for the late pass, and three for the split pass, whose pieces are sends 2
    // and 3, at least 300 ms apart.
    ASSERT_EQ(sends.size(), 5);
    EXPECT_TRUE(sends[4].endsWith(LogEntry("SEND", second)));
    EXPECT_GE(LogTime(sends[3]) - LogTime(sends[2]), 300);
}

TEST_F(MeterSimTest, RawBytesGoOnTheLineAsGiven) {
    // raw puts the given hex bytes on the line as they are, in either letter case, and logs them
    // as a send.
    ASSERT_TRUE(sim_.Command("raw 4e47"));
    EXPECT_EQ(port_.ReadReply(kSilenceWaitMs), "NG");
    ASSERT_TRUE(sim_.Command("raw 02303152Ab03"));
    EXPECT_EQ(port_.ReadReply(kReplyWaitMs), QByteArray::fromHex("02303152AB03"));
    // 511 bytes plus an ETX, 512 in all, are accepted in one raw command.
    ASSERT_TRUE(sim_.Command("raw " + QString("aA").repeated(511) + "03"));
    EXPECT_EQ(port_.ReadReply(kReplyWaitMs), QByteArray(511, '\xAA') + '\x03');

    const QStringList log = sim_.LogLines();
    ASSERT_EQ(log.size(), 3);
    EXPECT_TRUE(log[0].endsWith(LogEntry("SEND", "NG"))) << log[0].toStdString();
}

TEST_F(MeterSimTest, MalformedControlLinesAreRefused) {
    // Refused: no bytes, an odd digit count, a non-hex digit, a space inside the hex, 513 bytes,
    // counts of 0 and 1001 or not a number, an unknown fault, a meter missing from the bank, and a
    // value command with an extra field.
    const QString lines[] = {
        "raw",
        "raw 4e4",
        "raw 4g",
        "raw 4e 47",
        "raw " + QString("00").repeated(513),
        "fault 1 silent 0",
        "fault 1 silent 1001",
        "fault 1 silent x",
        "fault 1 loud 1",
        "fault 9 silent 1",
        "value 1 5 1",
    };
    for (const QString& line : lines) {
        EXPECT_FALSE(sim_.Command(line)) << line.toStdString();
    }
    // A count of 1000 is accepted and puts nothing on the line.
    EXPECT_TRUE(sim_.Command("fault 1 silent 1000"));
    EXPECT_EQ(port_.ReadReply(kSilenceWaitMs), "");
}

TEST_F(MeterSimTest, VanishedDeviceReturnsUnderTheSameLink) {
    const QString link = sim_.LinkPath();
    ASSERT_TRUE(sim_.Command("vanish"));
    // After vanish the open port sees the device gone, the link is removed, and a second vanish is
    // refused.
    EXPECT_TRUE(port_.Lost(kReplyWaitMs));
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_FALSE(sim_.Command("vanish"));

    ASSERT_TRUE(sim_.Command("return"));
    // return makes the link again under the same path, and a new open works as before.
    ASSERT_TRUE(QFileInfo(link).isSymLink());
    ASSERT_TRUE(port_.Open(link));
    EXPECT_EQ(port_.Exchange(Frame("01R18")), Frame("01ROK+10012341000"));

    port_.Close();
    sim_.Stop();
    // Stopping the simulator removes the link.
    EXPECT_FALSE(QFileInfo(link).isSymLink());
}

TEST(MeterSimBankTest, MistakesInTheBankStopTheStart) {
    // Each bank is refused: meter number 100, a misspelt key, the same number twice, and a preset
    // for register 18, which refuses writes.
    const QByteArray banks[] = {
        R"({"meters":[{"number":100}]})",
        R"({"meters":[{"number":1,"rnage":1}]})",
        R"({"meters":[{"number":1},{"number":1}]})",
        R"({"meters":[{"number":1,"registers":{"18":5}}]})",
    };
    for (const QByteArray& bank : banks) {
        QTemporaryDir folder;
        MeterSimProcess sim;
        EXPECT_FALSE(sim.Start(folder.path(), kPort, bank)) << bank.toStdString();
        // A refused bank leaves no port link behind.
        EXPECT_FALSE(QFileInfo(folder.filePath("CFG/ports/COM4")).isSymLink());
    }
}

}  // namespace
