// What a meter may still answer, judged only by what the line shows: copies of one request per
// kind, a lateness learnt from the answers, and copies never answered forgotten only when very old.
#include "monitor/core/OwedReplies.h"

#include <gtest/gtest.h>

namespace zq7 {
namespace {

constexpr OwedReplies::Request kRange{'R', 1};
constexpr OwedReplies::Request kValue{'R', 18};
constexpr OwedReplies::Request kWrite{'W', 14};

// Three copies of the range read, a second apart; the meter is 2500 ms late and answers the first
// at 2500. The other two would come at 3500 and 4500, and after the margin the meter owes nothing.
TEST(OwedRepliesTest, AfterAnAnswerTheRemainingCopiesAreAwaitedForTheMetersOwnLateness) {
    OwedReplies owed;
    for (int at : {0, 1000, 2000})
        owed.Sent(5, kRange, at);
    EXPECT_EQ(owed.Answered(5, 'R', 2500), kRange);
    EXPECT_FALSE(owed.NeverAnswered(5, 'R', 2500));
    EXPECT_FALSE(owed.MayAsk(5, kValue, 2500));
    EXPECT_TRUE(owed.MayAsk(5, kRange, 2500));
    EXPECT_FALSE(owed.MayAsk(5, kValue, 2000 + 2500 + OwedReplies::kLatenessMarginMs));
    EXPECT_TRUE(owed.MayAsk(5, kValue, 2000 + 2500 + OwedReplies::kLatenessMarginMs + 1));
}

// Every copy answered: the meter owes nothing at once, whatever its lateness.
TEST(OwedRepliesTest, AllCopiesAnsweredOweNothing) {
    OwedReplies owed;
    owed.Sent(5, kRange, 0);
    owed.Sent(5, kRange, 1000);
    EXPECT_EQ(owed.Answered(5, 'R', 9000), kRange);
    EXPECT_EQ(owed.Answered(5, 'R', 10000), kRange);
    EXPECT_TRUE(owed.MayAsk(5, kValue, 10000));
    EXPECT_EQ(owed.Answered(5, 'R', 10001), std::nullopt);
}

// A middle copy lost: the answer to the last one still comes within the lateness that the first
// answer showed, measured from the oldest copy still owed.
TEST(OwedRepliesTest, ALostMiddleCopyDoesNotEndTheWaitEarly) {
    OwedReplies owed;
    for (int at : {0, 1000, 2000})
        owed.Sent(5, kValue, at);
    ASSERT_EQ(owed.Answered(5, 'R', 2500), kValue);  // copy 1
    ASSERT_EQ(owed.Answered(5, 'R', 4500), kValue);  // copy 3, copy 2 was lost
    EXPECT_FALSE(owed.MayAsk(5, kRange, 5000));
}

// Never answered: the meter is asked only that request until its newest copy is very old; older
// copies count as lost on their own, so that a meter back from silence is not judged by them.
TEST(OwedRepliesTest, CopiesNeverAnsweredHoldUntilVeryOld) {
    OwedReplies owed;
    owed.Sent(5, kValue, 0);
    owed.Sent(5, kValue, 5000);
    EXPECT_TRUE(owed.NeverAnswered(5, 'R', 100));
    EXPECT_FALSE(owed.MayAsk(5, kRange, 5000 + OwedReplies::kForgetAfterMs));
    EXPECT_TRUE(owed.MayAsk(5, kRange, 5000 + OwedReplies::kForgetAfterMs + 1));

    owed.Sent(7, kValue, 0);
    owed.Sent(7, kValue, 25000);
    ASSERT_EQ(owed.Answered(7, 'R', 25100), kValue);
    EXPECT_TRUE(owed.MayAsk(7, kRange, 25100));
}

// A reply names its kind: a write owed never holds up or answers a read, nor the other way round.
TEST(OwedRepliesTest, ReadsAndWritesAreKeptApart) {
    OwedReplies owed;
    owed.Sent(5, kWrite, 0);
    EXPECT_TRUE(owed.MayAsk(5, kRange, 10));
    owed.Sent(5, kRange, 10);
    EXPECT_EQ(owed.Answered(5, 'W', 20), kWrite);
    EXPECT_EQ(owed.Answered(5, 'W', 30), std::nullopt);
    EXPECT_EQ(owed.Owed(5, 'R', 30), kRange);
    EXPECT_EQ(owed.Answered(5, 'O', 30), std::nullopt);  // a reply that lost its kind
    EXPECT_EQ(owed.Owed(5, 'R', 30), kRange);
    EXPECT_EQ(owed.Answered(-1, 'R', 30), std::nullopt);
    EXPECT_EQ(owed.Answered(100, 'R', 30), std::nullopt);
}

}  // namespace
}  // namespace zq7
