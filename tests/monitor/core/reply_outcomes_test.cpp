// Reply assembly, the four outcomes, the stop and failures of the link.
#include "monitor/core/MeterRequests.h"
#include "support/monitor/EngineFixture.h"

namespace zq7::test {
namespace {

class ReplyOutcomesTest : public EngineFixture {
protected:
    // Scans meters 1 and 2 and stops at the first poll request, R18 01.
    void OpenAndPoll() {
        Open({1, 2});
        // Converse(2) answers both scan requests, so meter 1's OK count is already 1 when a test
        // starts.
        Converse(2);
        ASSERT_TRUE(AwaitRequest());
        ASSERT_EQ(Describe(LastRequest()), "R18 01");
    }
    // A RequestLine built on the fixture's link, reply timer, comm view and port settings, for
    // calling the send functions directly.
    RequestLine Line() { return {link, engine.tmrRecvErr(), commView, state.Port}; }
    int RecvRows() const {
        int rows = 0;
        // Counts RECV entries, one per received chunk, starting at row 1.
        for (int row = 1; row <= commView.MaxRows(); ++row)
            rows += commView.Text(0, row) == "RECV";
        return rows;
    }
};

TEST_F(ReplyOutcomesTest, SplitReplyIsDecidedAtItsEtx) {
    OpenAndPoll();
    const QByteArray reply = ReadReply("+1001234");
    // The first 9 bytes carry no ETX, so nothing is decided yet and the reply time-out keeps
    // running.
    Deliver(reply.left(9));
    EXPECT_EQ(Count(kCountOkCol, 1), "1");  // from the scan only
    EXPECT_TRUE(engine.tmrRecvErr().IsActive());
    EXPECT_FALSE(engine.tmrSend().IsActive());
    Deliver(reply.mid(9));
    EXPECT_EQ(Count(kCountOkCol, 1), "2");
    EXPECT_EQ(grids.sprdMonitoring.Text(kMonitorPvCol, 1), "12.34");
    EXPECT_FALSE(engine.tmrRecvErr().IsActive());
    // Four chunks: the two scan replies plus the two halves of this reply.
    EXPECT_EQ(RecvRows(), 4);
}

TEST_F(ReplyOutcomesTest, GatherTakesBytesArrivingWithinFiftyMs) {
    OpenAndPoll();
    const QByteArray reply = ReadReply("+1001234");
    // The tail is set to arrive during the gather that follows the head, so both make one chunk: 3
    // RECV rows, not 4.
    link.ArriveDuringGather(reply.mid(5));
    Deliver(reply.left(5));
    EXPECT_EQ(Count(kCountOkCol, 1), "2");
    EXPECT_EQ(RecvRows(), 3);
}

TEST_F(ReplyOutcomesTest, ASecondReplyInTheChunkAnswersNothing) {
    OpenAndPoll();
    AnswerLastRequest();
    ASSERT_TRUE(AwaitRequest());
    ASSERT_EQ(Describe(LastRequest()), "R01 02");
    grids.sprdMonitoring.SetText(kMonitorDeviceCol, 2, "0");
    // With two replies in one chunk, only the first is handled: it sets the unit, and the second's
    // value never reaches PV. The OK count of 2 is the scan reply plus the first reply.
    Deliver(ReadReply("+3000000", "0100", "02") + ReadReply("+2000125", "0100", "02"));
    EXPECT_EQ(grids.sprdMonitoring.Text(kMonitorUnitCol, 2), "mV");
    EXPECT_EQ(grids.sprdMonitoring.Text(kMonitorPvCol, 2), "");
    EXPECT_EQ(Count(kCountOkCol, 2), "2");
    EXPECT_EQ(Count(kCountNgCol, 2), "");
    ASSERT_TRUE(AwaitRequest());
    EXPECT_EQ(Describe(LastRequest()), "R18 02");
}

struct RefusedCase {
    const char* name;
    QByteArray chunk;
};

class RefusedReplyTest : public ReplyOutcomesTest,
                         public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedReplyTest, IsCountedAndAskedAgainAtOnce) {
    OpenAndPoll();
    const std::int64_t sent = LastRequestAt();
    Deliver(GetParam().chunk);
    // The refusal is counted as NG and sets the comm status to NG, but the meter status stays OK
    // and the OK count stays at the scan's 1.
    EXPECT_EQ(Count(kCountNgCol, 1), "1");
    EXPECT_EQ(ComSts(1), "NG");
    EXPECT_EQ(Sts(1), "OK");  // not marked
    EXPECT_EQ(Count(kCountOkCol, 1), "1");
    // The pending input is cleared once and the time-out stopped. The same request goes out again
    // 100 ms after the first send, without waiting for a time-out.
    EXPECT_EQ(link.InputClears(), 1);
    EXPECT_FALSE(engine.tmrRecvErr().IsActive());
    ASSERT_TRUE(AwaitRequest());
    EXPECT_EQ(Describe(LastRequest()), "R18 01");
    EXPECT_EQ(LastRequestAt(), sent + 100);
}

INSTANTIATE_TEST_SUITE_P(
    Chunks, RefusedReplyTest,
    ::testing::Values(RefusedCase{"NgBeforeEtx", Framed("01RNG+3000000") + ReadReply()},
                      RefusedCase{"Bytes513WithoutEtx",
                                  Framed("01R" + QByteArray(509, '5')).chopped(1)}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A meter that refuses every request would hold up the polling of all others.
TEST_F(ReplyOutcomesTest, ThreeRefusalsInARowGiveTheRequestUp) {
    Open({1, 2});
    QStringList seen;
    while (seen.size() < 8 && AwaitRequest()) {
        seen.append(Describe(LastRequest()));
        // The first two requests, the scan, are answered; every request to meter 2 after that is
        // refused.
        if (seen.size() > 2 && LastRequest().mid(1, 2) == "02") {
            Deliver(
                Framed("02RNG+3000000"
                       "0000"));
        } else {
            AnswerLastRequest();
        }
    }
    // The third refusal of R01 02 gives that request up, and polling moves on to meter 1.
    EXPECT_EQ(seen, QStringList({"R19 01", "R19 02", "R18 01", "R01 02", "R01 02", "R01 02",
                                 "R01 01", "R18 01"}));
    EXPECT_EQ(Count(kCountNgCol, 2), "3");
    EXPECT_EQ(Sts(2), "NG");
    EXPECT_EQ(StsBack(2), kRgbBlack);
    // Three refusals mark the status NG, yet the meter stays among the answering meters.
    EXPECT_TRUE(state.MeterResponding[1]);
}

TEST_F(ReplyOutcomesTest, FiveHundredTwelveBytesStillWaitForEtx) {
    OpenAndPoll();
    // 512 bytes without an ETX, one fewer than the refused case, still wait for more.
    Deliver(Framed("01R" + QByteArray(508, '5')).chopped(1));
    EXPECT_EQ(Count(kCountNgCol, 1), "");
    EXPECT_TRUE(engine.tmrRecvErr().IsActive());
}

TEST_F(ReplyOutcomesTest, BadReplyRepeatsTheRequestButKeepsItsTimeout) {
    OpenAndPoll();
    const std::int64_t firstSend = LastRequestAt();
    // XX stands where OK or NG would, which makes this a bad reply rather than a refusal.
    Deliver(
        Framed("01RXX+3000000"
               "0100"));
    EXPECT_EQ(Sts(1), "NG");
    EXPECT_EQ(StsBack(1), kRgbBlack);
    EXPECT_EQ(ComSts(1), "NG");
    EXPECT_EQ(Count(kCountNgCol, 1), "1");
    // The request is repeated, but the time-out started by the first send keeps running rather
    // than restarting.
    EXPECT_TRUE(engine.tmrRecvErr().IsActive());
    ASSERT_TRUE(AwaitRequest());
    EXPECT_EQ(Describe(LastRequest()), "R18 01");
    // At firstSend + 999 no time-over has been counted yet; one millisecond later it has.
    clock.AdvanceMs(firstSend + 999 - clock.ElapsedMs());
    EXPECT_EQ(Count(kCountTimeOverCol, 1), "");
    clock.AdvanceMs(1);
    EXPECT_EQ(Count(kCountTimeOverCol, 1), "1");
}

// A good reply whose value cannot be decoded: the rest of the chunk is dropped and the request in
// progress is sent again.
TEST_F(ReplyOutcomesTest, UndecodableReplyIsCaughtAndAskedAgain) {
    OpenAndPoll();
    grids.sprdMonitoring.SetText(kMonitorPvCol, 1, "7");
    // The second reply is dropped with the rest of the chunk, so PV keeps the 7 set above and the
    // input is cleared once.
    Deliver(ReadReply("+31E+099") + ReadReply());
    EXPECT_EQ(grids.sprdMonitoring.Text(kMonitorPvCol, 1), "7");
    EXPECT_EQ(link.InputClears(), 1);
    ASSERT_TRUE(AwaitRequest());
    EXPECT_EQ(Describe(LastRequest()), "R18 01");
}

TEST_F(ReplyOutcomesTest, PortCloseRequestStopsAtTheNextTick) {
    OpenAndPoll();
    AnswerLastRequest();
    state.PortCloseRequest = true;
    // Calls are cleared so that only the stop's calls are compared, and in this order.
    host.calls.clear();
    const std::size_t sent = SentCount();
    clock.AdvanceMs(5000);
    // No request goes out once the flag is set.
    EXPECT_EQ(SentCount(), sent);
    EXPECT_FALSE(link.IsOpen());
    EXPECT_EQ(host.calls, QStringList({"port closed", "panel3 CLOSE", "offline", "panel4 "}));
}

TEST_F(ReplyOutcomesTest, PortCloseRequestStopsAtTheNextChunk) {
    OpenAndPoll();
    state.PortCloseRequest = true;
    Deliver(ReadReply());
    EXPECT_FALSE(link.IsOpen());
    // The chunk is logged as a RECV row, making 3, but is not counted.
    EXPECT_EQ(Count(kCountOkCol, 1), "1");  // the chunk is logged, not handled
    EXPECT_EQ(RecvRows(), 3);
    EXPECT_EQ(host.portOpen, false);
}

TEST_F(ReplyOutcomesTest, TimeoutRunningAtAnImmediateCloseStillExpires) {
    Open({1});
    ASSERT_TRUE(AwaitRequest());
    // Port Close while no meter has ever answered.
    session.PortClose();
    clock.AdvanceMs(2000);
    EXPECT_EQ(Sts(1), "NG");
    EXPECT_EQ(Count(kCountTimeOverCol, 1), "1");
    EXPECT_EQ(SentCount(), 1u);
    EXPECT_FALSE(engine.tmrSend().IsActive());
    EXPECT_TRUE(host.calls.contains("offline"));
}

class DeviceLostTest : public ReplyOutcomesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DeviceLostTest, WhileSendingEndsInTheStop) {
    // Whether the loss is reported at the failed write or reported separately afterwards.
    const bool reportedLater = GetParam();
    OpenAndPoll();
    AnswerLastRequest();
    link.VanishOnWrite();
    if (reportedLater) link.ReportLossLater();
    // The next request is written 50 ms after the answer, and the link vanishes at that write.
    clock.AdvanceMs(50);
    if (reportedLater) link.ReportLoss();
    // Taken after the loss, so the check below shows that no time-over is counted during the
    // following 10 s.
    const QString timeOvers = Count(kCountTimeOverCol, 2);
    clock.AdvanceMs(10000);
    EXPECT_FALSE(link.IsOpen());
    EXPECT_EQ(host.panel4, ScriptedLink::kLossDescription);
    EXPECT_EQ(host.portOpen, false);
    EXPECT_EQ(host.panel3, "CLOSE");
    EXPECT_FALSE(host.online);
    EXPECT_EQ(Count(kCountTimeOverCol, 2), timeOvers);
    EXPECT_FALSE(engine.tmrSend().IsActive());
    EXPECT_FALSE(engine.tmrRecvErr().IsActive());
}

INSTANTIATE_TEST_SUITE_P(Reports, DeviceLostTest, ::testing::Bool());

TEST_F(ReplyOutcomesTest, DeviceLostWhileGatheringEndsInTheStop) {
    OpenAndPoll();
    // The link vanishes while the next chunk is being gathered, and that chunk is never counted.
    link.VanishOnGather();
    Deliver(ReadReply());
    clock.AdvanceMs(10000);
    EXPECT_EQ(Count(kCountOkCol, 1), "1");
    EXPECT_EQ(host.panel4, ScriptedLink::kLossDescription);
    EXPECT_FALSE(engine.tmrSend().IsActive());
    EXPECT_FALSE(engine.tmrRecvErr().IsActive());
}

TEST_F(ReplyOutcomesTest, SendStepsOnTheLine) {
    Open({1});
    struct Case {
        const char* rtsControl;
        QStringList line;
    };
    const Case cases[] = {
        {"ON", {"RTS on", "W 02303152313903", "W 00", "RTS off"}},
        {"OFF", {"W 02303152313903"}},
        {"on", {"W 02303152313903"}},
    };
    for (const Case& c : cases) {
        // Only the exact text "ON" wraps the frame in RTS on and off with an extra write; "OFF"
        // and lower-case "on" write the frame alone, so the setting is compared case-sensitively.
        state.Port.PortRTSControl = c.rtsControl;
        // Earlier line steps are skipped so that each case compares only its own.
        const qsizetype before = link.Line().size();
        EXPECT_TRUE(SendReadRequest(Line(), 1, 19));
        EXPECT_EQ(link.Line().mid(before), c.line) << c.rtsControl;
    }
}

TEST_F(ReplyOutcomesTest, SendOnAClosedPortIsOnlyLogged) {
    Open({1});
    link.Close();
    state.Port.PortRTSControl = "ON";
    // On a closed port the send returns false, writes nothing and starts no time-out, yet the comm
    // view still logs SEND with "-" in column 7.
    EXPECT_FALSE(SendWriteRequest(Line(), 1, 14, -50));
    EXPECT_TRUE(link.Line().isEmpty());
    EXPECT_FALSE(engine.tmrRecvErr().IsActive());
    EXPECT_EQ(commView.Text(0, commView.MaxRows()), "SEND");
    EXPECT_EQ(commView.Text(7, commView.MaxRows()), "-");
}

}  // namespace
}  // namespace zq7::test
