// Only a reply that names the meter and the kind of the outstanding request answers it, whatever
// the request: scan, poll, parameter read, write or read-back.
#include <ostream>
#include <string>
#include <tuple>

#include "support/monitor/EngineFixture.h"

namespace zq7::test {
namespace {

QStringList Texts(const Grid& grid) {
    QStringList texts;
    for (int row = 0; row <= grid.MaxRows(); ++row) {
        for (int col = 0; col <= grid.MaxCols(); ++col)
            texts.append(grid.Text(col, row));
    }
    return texts;
}

enum class Request { Scan, Poll, Sweep, Write, ReadBack };

struct Outstanding {
    const char* name;
    Request request;
    const char* sent;
};

struct Stray {
    const char* name;
    QByteArray (*chunk)(const QByteArray& request);
};

void PrintTo(const Outstanding& outstanding, std::ostream* os) {
    *os << outstanding.name;
}
void PrintTo(const Stray& stray, std::ostream* os) {
    *os << stray.name;
}

QByteArray OtherMeter(const QByteArray& request) {
    return request.mid(1, 2) == "01" ? "02" : "01";
}

class ReplyMatchingTest : public EngineFixture {
protected:
    // Brings the engine to the request sent and unanswered; meter 2 is the selected one.
    void Reach(Request request) {
        Open({1, 2});
        if (request == Request::Scan) {
            AwaitRequest();
            return;
        }
        Converse(4);
        state.ParamEditorOpen = true;
        state.ParamWriteValue = 5;
        if (request == Request::Sweep) state.PendingCommand = ParamSweepCommand(5);
        if (request == Request::Write || request == Request::ReadBack) {
            state.PendingCommand = ParamWriteCommand(14);
        }
        AwaitRequest();
        if (request == Request::ReadBack) {
            AnswerLastRequest();
            AwaitRequest();
        }
    }
    QStringList AllTexts() const {
        QStringList texts;
        for (const Grid* grid :
             {&grids.sprdStatus, &grids.sprdCommCNT, &grids.sprdMonitoring, &grids.sprdMap})
            texts += Texts(*grid);
        return texts;
    }
};

class StrayReplyTest : public ReplyMatchingTest,
                       public ::testing::WithParamInterface<std::tuple<Outstanding, Stray>> {};

TEST_P(StrayReplyTest, IsOnlyShownAndTheTimeoutRunsOn) {
    const auto& [outstanding, stray] = GetParam();
    Reach(outstanding.request);
    ASSERT_EQ(Describe(LastRequest()), outstanding.sent);
    const QStringList before = AllTexts();
    const int shownRows = commView.MaxRows();
    const std::int64_t sent = LastRequestAt();
    const int row = grids.MeterRow(LastRequest().mid(1, 2).toInt());

    Deliver(stray.chunk(LastRequest()));
    EXPECT_EQ(commView.MaxRows(), shownRows + 1);
    EXPECT_EQ(commView.Text(0, commView.MaxRows()), "RECV");
    EXPECT_EQ(AllTexts(), before);
    EXPECT_EQ(link.InputClears(), 0);
    EXPECT_FALSE(engine.tmrSend().IsActive());
    EXPECT_TRUE(engine.tmrRecvErr().IsActive());
    const QString timeOvers = Count(kCountTimeOverCol, row);
    clock.AdvanceMs(sent + PollingEngine::kReplyTimeoutMs - 1 - clock.ElapsedMs());
    EXPECT_EQ(Count(kCountTimeOverCol, row), timeOvers);
    clock.AdvanceMs(1);
    EXPECT_EQ(Count(kCountTimeOverCol, row), QString::number(timeOvers.toInt() + 1));
}

const Outstanding kOutstanding[] = {
    {"Scan", Request::Scan, "R19 01"},         {"Poll", Request::Poll, "R18 02"},
    {"Sweep", Request::Sweep, "R05 02"},       {"Write", Request::Write, "W14 02"},
    {"ReadBack", Request::ReadBack, "R14 02"},
};

const Stray kStrays[] = {
    {"OtherMeter",
     [](const QByteArray& request) {
         return request[3] == 'W' ? WriteReply(OtherMeter(request))
                                  : ReadReply("+3000555", "0100", OtherMeter(request));
     }},
    {"OtherKind",
     [](const QByteArray& request) {
         return request[3] == 'W' ? ReadReply("+3000555", "0100", request.mid(1, 2))
                                  : WriteReply(request.mid(1, 2));
     }},
    {"RefusalOfOtherMeter",
     [](const QByteArray& request) {
         return Framed(OtherMeter(request) + request.mid(3, 1) + "NG+3000000" + "0000");
     }},
    {"GarbageOfOtherMeter", [](const QByteArray&) { return Framed("5X"); }},
    // The meter's own reply that lost its kind: it cannot show which request it answers.
    {"OwnReplyWithoutItsKind",
     [](const QByteArray& request) { return Framed(request.mid(1, 2) + "OK0"); }},
};

INSTANTIATE_TEST_SUITE_P(Requests, StrayReplyTest,
                         ::testing::Combine(::testing::ValuesIn(kOutstanding),
                                            ::testing::ValuesIn(kStrays)),
                         [](const auto& testCase) {
                             return std::string(std::get<0>(testCase.param).name) +
                                    std::get<1>(testCase.param).name;
                         });

// Meter 2 answers after the time-out: its reply is not taken as meter 1's, whose own reply that
// follows is.
TEST_F(ReplyMatchingTest, ALateReplyIsNotTheAnswerToTheNextRequest) {
    Open({1, 2});
    EXPECT_EQ(Converse(4), QStringList({"R19 01", "R19 02", "R18 01", "R01 02"}));
    EXPECT_EQ(Converse(3, {"02"}), QStringList({"R18 02", "R18 02", "R18 02"}));
    ASSERT_TRUE(AwaitRequest());
    ASSERT_EQ(Describe(LastRequest()), "R18 01");
    Deliver(ReadReply("+3000555", "0100", "02"));
    EXPECT_EQ(grids.sprdMonitoring.Text(kMonitorPvCol, 1), "0");
    Deliver(ReadReply("+3000111", "0100", "01"));
    EXPECT_EQ(grids.sprdMonitoring.Text(kMonitorPvCol, 1), "111");
    EXPECT_EQ(grids.sprdMonitoring.Text(kMonitorPvCol, 2), "");
    EXPECT_EQ(Count(kCountOkCol, 1), "3");
}

// A reply that comes after its request timed out, before the repeat goes out, answers nothing.
TEST_F(ReplyMatchingTest, AReplyBetweenTheTimeoutAndTheRepeatAnswersNothing) {
    Open({1});
    ASSERT_TRUE(AwaitRequest());
    clock.AdvanceMs(LastRequestAt() + PollingEngine::kReplyTimeoutMs - clock.ElapsedMs());
    ASSERT_EQ(Count(kCountTimeOverCol, 1), "1");
    Deliver(ReadReply());
    EXPECT_EQ(Count(kCountOkCol, 1), "");
    EXPECT_FALSE(state.MeterResponding[0]);
}

// A reply names its kind: a write to meter 2 goes out while the meter still owes a read, and the
// late read reply is not taken as the write's answer, which the write reply then is.
TEST_F(ReplyMatchingTest, AReadTheMeterOwesNeitherHoldsUpNorAnswersAWrite) {
    Open({1, 2});
    Converse(4);
    ASSERT_TRUE(AwaitRequest());
    ASSERT_EQ(Describe(LastRequest()), "R18 02");
    state.ParamEditorOpen = true;
    state.ParamWriteValue = 5;
    state.PendingCommand = ParamWriteCommand(14);
    ASSERT_TRUE(AwaitRequest(PollingEngine::kReplyTimeoutMs + 100));
    EXPECT_EQ(Describe(LastRequest()), "W14 02");
    const QString oks = Count(kCountOkCol, 2);

    Deliver(ReadReply("+3000555", "0100", "02"));
    EXPECT_EQ(Count(kCountOkCol, 2), oks);
    EXPECT_TRUE(engine.tmrRecvErr().IsActive());
    AnswerLastRequest();
    EXPECT_EQ(Count(kCountOkCol, 2), QString::number(oks.toInt() + 1));
    ASSERT_TRUE(AwaitRequest(PollingEngine::kReadBackPauseMs + 100));
    EXPECT_EQ(Describe(LastRequest()), "R14 02");
}

// A reply whose STX was lost cannot show whose it is: it answers nothing and the time-out runs on.
TEST_F(ReplyMatchingTest, AReplyWithoutItsStxAnswersNothing) {
    Open({1, 2});
    Converse(4);
    state.ParamEditorOpen = true;
    state.ParamWriteValue = 5;
    state.PendingCommand = ParamWriteCommand(14);
    ASSERT_TRUE(AwaitRequest());
    ASSERT_EQ(Describe(LastRequest()), "W14 02");
    const QStringList before = AllTexts();

    Deliver(WriteReply("02").mid(1));
    Deliver(ReadReply("+3000555", "0100", "02").mid(1));
    EXPECT_EQ(AllTexts(), before);
    EXPECT_TRUE(engine.tmrRecvErr().IsActive());
    EXPECT_FALSE(engine.tmrSend().IsActive());
}

// A refusal is the outcome of the request in flight, here the third that gives the editor's read of
// register 1 up: the late answer to one of that read's copies is not taken as the present value
// that polling asks for next.
TEST_F(ReplyMatchingTest, AnAnswerToARequestGivenUpByARefusalAnswersNothingElse) {
    Open({1, 2});
    Converse(4);
    state.ParamEditorOpen = true;
    state.PendingCommand = ParamSweepCommand(RangeRegister);
    for (int copy = 0; copy < 3; ++copy) {
        ASSERT_TRUE(AwaitRequest());
        ASSERT_EQ(Describe(LastRequest()), "R01 02");
    }
    Deliver(
        Framed("02RNG-3000000"
               "0100"));
    EXPECT_EQ(state.ParamFailure, "Meter 2 refuses the request.");
    Deliver(ReadReply("+3000777", "0100", "02"));
    EXPECT_NE(grids.sprdMonitoring.Text(kMonitorPvCol, 2), "777");
    EXPECT_EQ(Count(kCountOkCol, 2), "2");
}

// A meter that owed a read at Port Close is asked that read again by the scan, before its input
// type: a late answer to it cannot be taken for the scan's. It answers both and is polled.
TEST_F(ReplyMatchingTest, WhatAMeterOwedBeforePortCloseDoesNotCostItTheScan) {
    Open({1, 2});
    Converse(4);
    ASSERT_TRUE(AwaitRequest());
    ASSERT_EQ(Describe(LastRequest()), "R18 02");
    session.PortOpenOrClose();
    clock.AdvanceMs(PollingEngine::kReplyTimeoutMs + 100);
    ASSERT_FALSE(session.IsPortOpen());

    Open({1, 2});
    const QStringList seen = Converse(4);
    EXPECT_EQ(seen, QStringList({"R19 01", "R18 02", "R19 02", "R18 01"}));
    EXPECT_TRUE(state.MeterResponding[1]);
}

}  // namespace
}  // namespace zq7::test
