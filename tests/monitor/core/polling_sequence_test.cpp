// The order of requests: connection scan, polling, parameter sweeps and writes.
#include "support/monitor/EngineFixture.h"

namespace zq7::test {
namespace {

using PollingSequenceTest = EngineFixture;

// Meters 1, 2 and 3 are opened; each expected entry names the request kind and register, then the
// meter, as in "R19 01".
TEST_F(PollingSequenceTest, ScanMarksTheAnsweringMetersThenPollsThem) {
    Open({1, 2, 3});
    // Ten requests are taken, and the expected list shows that meter 02 gets no answers.
    const QStringList seen = Converse(10, {"02"});
    // A silent meter is asked three times.
    EXPECT_EQ(seen, QStringList({"R19 01", "R19 02", "R19 02", "R19 02", "R19 03", "R18 01",
                                 "R01 03", "R18 03", "R01 01", "R18 01"}));
    // One flag per used meter, in list order: meter 2 never answered the scan.
    EXPECT_EQ(state.MeterResponding, std::vector<bool>({true, false, true}));
    EXPECT_TRUE(state.CommEstablished);
    EXPECT_EQ(state.SelectedMeterNo, 3);
    EXPECT_EQ(host.meterNoCaption, "3");
    EXPECT_TRUE(host.online);
    EXPECT_TRUE(host.calls.contains("panel4 Meter [2] ==> Communication Error"));
    EXPECT_EQ(host.panel4, "");
    EXPECT_EQ(Sts(1), "OK");
    EXPECT_EQ(StsBack(1), kStatusOkBack);
    EXPECT_EQ(Sts(2), "NG");
    EXPECT_EQ(StsBack(2), kRgbBlack);
    // Row 2 counts three time-outs, one per scan request to meter 2. Row 3 counts three OK
    // replies, to R19 03, R01 03 and R18 03.
    EXPECT_EQ(Count(kCountTimeOverCol, 2), "3");
    EXPECT_EQ(Count(kCountOkCol, 3), "3");
}

TEST_F(PollingSequenceTest, ScanEndedByTimeoutsGoesOnlineAndPolls) {
    Open({1, 2});
    // The scan ends on the last meter's third time-out rather than on a reply, and polling of
    // meter 1 follows.
    EXPECT_EQ(Converse(7, {"02"}),
              QStringList({"R19 01", "R19 02", "R19 02", "R19 02", "R18 01", "R01 01", "R18 01"}));
    EXPECT_TRUE(host.online);
    EXPECT_EQ(host.panel4, "");
}

TEST_F(PollingSequenceTest, WithOneMeterItsScanReplyEndsTheScan) {
    Open({4});
    EXPECT_EQ(Converse(3), QStringList({"R19 04", "R18 04", "R01 04"}));
    // The window goes online exactly once.
    EXPECT_EQ(host.calls.filter("online"), QStringList({"online"}));
}

TEST_F(PollingSequenceTest, ScanThatNoMeterAnswersClosesThePort) {
    Open({3, 7});
    // Meters 3 and 7 each get three scan requests; with no answers at all, the port closes.
    EXPECT_EQ(Converse(10, {"03", "07"}),
              QStringList({"R19 03", "R19 03", "R19 03", "R19 07", "R19 07", "R19 07"}));
    // Rows follow list position, so row 2 is meter 7, not meter 2.
    EXPECT_EQ(Count(kCountTimeOverCol, 2), "3");
    // Closed once, by CloseCommPort: the stop would have taken the window offline.
    EXPECT_EQ(host.calls.filter("panel3 CLOSE").size(), 1);
    EXPECT_FALSE(host.calls.contains("offline"));
    EXPECT_FALSE(link.IsOpen());
    EXPECT_FALSE(engine.tmrSend().IsActive());
    EXPECT_EQ(host.panel4, "Meter [7] ==> Communication Error");
    EXPECT_EQ(host.panel3, "CLOSE");
    EXPECT_FALSE(host.online);
    EXPECT_EQ(state.MeterResponding, std::vector<bool>({false, false}));
}

TEST_F(PollingSequenceTest, ThreeTimeoutsOfAPollMoveOnWithoutARangeRead) {
    Open({1, 2, 3});
    QStringList seen;
    // Every request except R18 02 is answered, up to 15 requests.
    while (seen.size() < 15 && AwaitRequest()) {
        seen.append(Describe(LastRequest()));
        if (seen.back() != "R18 02") AnswerLastRequest();
    }
    // Its next turn asks again only what it has not answered, rather than its range.
    EXPECT_EQ(seen, QStringList({"R19 01", "R19 02", "R19 03", "R18 01", "R01 02", "R18 02",
                                 "R18 02", "R18 02", "R18 03", "R01 01", "R18 01", "R18 02",
                                 "R18 02", "R18 02", "R18 03"}));
    // Six time-outs: three in each of meter 2's two turns.
    EXPECT_EQ(Count(kCountTimeOverCol, 2), "6");
    // Given up for this poll only: the meter stays an answering meter.
    EXPECT_TRUE(state.MeterResponding[1]);
    EXPECT_EQ(host.panel4, "");
}

TEST_F(PollingSequenceTest, CadenceIsFiftyMsAfterEachOutcome) {
    Open({1, 2});
    ASSERT_TRUE(AwaitRequest());
    const std::int64_t firstSend = LastRequestAt();
    AnswerLastRequest();
    const std::int64_t outcome = clock.ElapsedMs();
    EXPECT_EQ(outcome, firstSend + PollingEngine::kGatherMs);
    ASSERT_TRUE(AwaitRequest());
    EXPECT_EQ(LastRequestAt(), outcome + 50);

    // Unanswered: the time-out expires 1000 ms after the send, the same request goes out again
    // 50 ms later, and the next meter is asked 50 ms after the third time-out.
    const std::int64_t unanswered = LastRequestAt();
    for (int timeouts = 1; timeouts <= 3; ++timeouts) {
        // Time-out n expires at unanswered + n*1050 - 50, that is +1000, +2050 and +3100, because
        // each repeat goes out 50 ms after a time-out and expires 1000 ms after it was sent.
        clock.AdvanceMs(unanswered + timeouts * 1050 - 50 - clock.ElapsedMs());
        EXPECT_EQ(Count(kCountTimeOverCol, 2), QString::number(timeouts));
    }
    ASSERT_TRUE(AwaitRequest());
    // 3100 + 50 = 3150: the next meter is asked at the usual 50 ms after the third time-out.
    EXPECT_EQ(LastRequestAt(), unanswered + 3150);
    EXPECT_EQ(Describe(LastRequest()), "R18 01");
}

TEST_F(PollingSequenceTest, SweepReadsRegistersOneToNineteenButNine) {
    Open({1, 2});
    Converse(4);
    state.ParamEditorOpen = true;
    state.PendingCommand = ParamSweepCommand(1);
    QStringList expected;
    // Eighteen registers are expected, 1 to 19 without 9, all on meter 2.
    for (int reg : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}) {
        expected.append(QStringLiteral("R%1 02").arg(reg, 2, 10, QChar('0')));
    }
    const QStringList seen = Converse(19);
    EXPECT_EQ(seen.mid(0, 18), expected);
    // The nineteenth request is polling again, once the sweep has ended.
    EXPECT_TRUE(seen[18].startsWith("R18"));
    // The parameter view refreshes once, after the whole sweep.
    EXPECT_EQ(host.parameterRefreshes, 1);
}

TEST_F(PollingSequenceTest, WriteIsReadBackAfterAPauseThenPollingGoesOn) {
    Open({1, 2});
    Converse(4);
    state.ParamEditorOpen = true;
    state.ParamWriteValue = -50;
    state.PendingCommand = ParamWriteCommand(12);
    ASSERT_TRUE(AwaitRequest());
    EXPECT_EQ(LastRequest(), Framed("02W12-3000050"));
    AnswerLastRequest();
    const std::int64_t outcome = clock.ElapsedMs();
    ASSERT_TRUE(AwaitRequest());
    EXPECT_EQ(Describe(LastRequest()), "R12 02");
    // The read-back waits kReadBackPauseMs on top of the usual 50 ms cadence after the write's
    // outcome.
    EXPECT_EQ(LastRequestAt(), outcome + 50 + PollingEngine::kReadBackPauseMs);
    AnswerLastRequest("+3000777");
    // The read-back reply, not the write, updates register 12's stored value.
    EXPECT_EQ(grids.ParameterStore().Text(kStoreValueCol, 12), "777");
    EXPECT_EQ(host.parameterRefreshes, 1);
    ASSERT_TRUE(AwaitRequest());
    EXPECT_TRUE(Describe(LastRequest()).startsWith("R18"));
}

TEST_F(PollingSequenceTest, LaterQueuedCodeReplacesTheEarlier) {
    Open({1});
    Converse(2);
    state.PendingCommand = ParamSweepCommand(19);
    // Only one code is pending at a time: the write to register 4 replaces the sweep and is read
    // back before polling resumes.
    state.PendingCommand = ParamWriteCommand(4);
    EXPECT_EQ(Converse(3), QStringList({"W04 01", "R04 01", "R18 01"}));
}

TEST_F(PollingSequenceTest, QueuedCodesWaitForNoScan) {
    state.PendingCommand = ParamWriteCommand(4);  // queued while the port was closed
    Open({1, 2});
    ASSERT_TRUE(AwaitRequest());
    EXPECT_EQ(Describe(LastRequest()), "R19 01");
    AnswerLastRequest();
    state.PendingCommand = ParamSweepCommand(19);  // a meter selected during the scan
    // Neither the write queued while the port was closed nor the sweep queued during the scan is
    // sent; the scan of meter 2 goes on and polling follows.
    EXPECT_EQ(Converse(3), QStringList({"R19 02", "R18 01", "R01 02"}));
    EXPECT_TRUE(host.online);
}

TEST_F(PollingSequenceTest, NoUsedMeterStartsNothing) {
    EXPECT_FALSE(engine.StartScan());
    EXPECT_FALSE(engine.tmrSend().IsActive());
}

TEST_F(PollingSequenceTest, ListEmptiedUnderARunningPollStopsIt) {
    Open({1});
    Converse(3);
    state.SetUsedMeters({});
    // 5000 ms gives a later tick time to see the empty list and stop.
    clock.AdvanceMs(5000);
    EXPECT_FALSE(link.IsOpen());
    EXPECT_EQ(host.portOpen, false);
    EXPECT_FALSE(engine.tmrSend().IsActive());
}

}  // namespace
}  // namespace zq7::test
