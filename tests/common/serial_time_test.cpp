/*
 * Tests the day-count time type and its helpers, then a clock that is moved on by hand. A serial
 * time counts days from 1899-12-30 as day zero, with the time of day as the fraction. Converting
 * it to parts and to text must agree second for second, and parsing accepts only complete, valid
 * "YYYY-MM-DD HH:MM:SS" stamps. The ManualClock tests move time by hand and record which timer
 * handlers run, and at what elapsed millisecond.
 */
#include "common/time/ManualClock.h"
#include "common/time/SerialTime.h"

#include <gtest/gtest.h>

#include <vector>

namespace zq7 {
namespace {

TEST(SerialTime, CountsDaysFrom18991230) {
    EXPECT_EQ(ToSerialTime({1899, 12, 30, 0, 0, 0}), 0.0);
    // 1899-12-31 is day 1, so 1900-01-01 is day 2.
    EXPECT_EQ(ToSerialTime({1900, 1, 1, 0, 0, 0}), 2.0);
    // Noon adds half a day.
    EXPECT_EQ(ToSerialTime({2024, 3, 5, 12, 0, 0}), 45356.5);
    EXPECT_EQ(ToSerialTime({1899, 12, 29, 0, 0, 0}), -1.0);
}

TEST(SerialTime, TextsRoundTripEverySecondOfADay) {
    const SerialTime day = ToSerialTime({2024, 2, 29, 0, 0, 0});
    // Checks a leap day at every one of its 86400 seconds. Each s / 86400.0 must convert back to
    // exactly s seconds, never one second less through floating error, and 23:59:59 must not roll
    // over into the next day.
    for (int s = 0; s < 86400; ++s) {
        const SerialTime t = day + s / 86400.0;
        const DateTimeParts p = ToDateTimeParts(t);
        ASSERT_EQ(p.hour * 3600 + p.minute * 60 + p.second, s);
        ASSERT_EQ(p.day, 29);
    }
    const SerialTime t = ToSerialTime({2024, 3, 5, 14, 7, 30});
    EXPECT_EQ(DateText(t), "2024-03-05");
    EXPECT_EQ(TimeText(t), "14:07:30");
    EXPECT_EQ(CompactDateText(t), "20240305");
    EXPECT_EQ(TimeStampText(t), "2024-03-05 14:07:30");
    EXPECT_EQ(TimeText(t + 0.9 / 86400), "14:07:30");  // a begun second is not rounded up
}

TEST(ParseTimeStamp, ReadsOnlyRealDatesAndTimes) {
    EXPECT_EQ(ParseTimeStamp(u"2024-03-05 14:07:30"), ToSerialTime({2024, 3, 5, 14, 7, 30}));
    EXPECT_EQ(ParseTimeStamp(u"2024-02-29 23:59:59"), ToSerialTime({2024, 2, 29, 23, 59, 59}));
    // A trailing space is tolerated, while a leading space or a trailing letter in the refused
    // list is not.
    EXPECT_EQ(ParseTimeStamp(u"2024-01-05 09:08:07 "), ToSerialTime({2024, 1, 5, 9, 8, 7}));
    const char16_t* refused[] = {
        u"2024-13-01 00:00:00",  u"2023-02-29 00:00:00", u"2024-02-30 00:00:00",
        u"2024-01-01 25:00:00",  u"2024-01-01 23:60:00", u"2024-01-01 23:59:60",
        u"2024-01-01",           u"2024-01-01 1:02:03",  u"",
        u"abcd-ef-gh ij:kl:mn",  u"2024/01/01 00:00:00", u"2024-01-01T00:00:00",
        u"2024-00-10 00:00:00",  u"2024-01-00 00:00:00", u" 2024-01-01 00:00:00",
        u"2024-01-01 00:00:00x", u"0099-01-01 00:00:00",
    };
    for (const char16_t* text : refused) {
        EXPECT_FALSE(ParseTimeStamp(QStringView(text)).has_value())
            << QString::fromUtf16(text).toStdString();
    }
}

TEST(ManualClock, FiresTimersInDueOrderWithoutRestartingRunningOnes) {
    ManualClock clock(ToSerialTime({2024, 3, 5, 0, 0, 0}));
    // Fast comes due at 50 ms; slow comes due at 120 ms and every 120 ms after that.
    auto fast = clock.CreateTimer(50);
    auto slow = clock.CreateTimer(120);
    std::vector<std::pair<char, std::int64_t>> fired;
    // The fast handler stops its own timer, so it runs only once.
    fast->SetHandler([&] {
        fast->Stop();
        fired.emplace_back('f', clock.ElapsedMs());
    });
    slow->SetHandler([&] { fired.emplace_back('s', clock.ElapsedMs()); });
    fast->Start();
    slow->Start();
    clock.AdvanceMs(30);
    slow->Start();  // already running: the countdown goes on from 0
    // This brings the elapsed total to 250 ms. Slow fires at 120 and 240, not at 150 as a restart
    // at 30 would give.
    clock.AdvanceMs(220);
    const std::vector<std::pair<char, std::int64_t>> expected{{'f', 50}, {'s', 120}, {'s', 240}};
    EXPECT_EQ(fired, expected);
    EXPECT_FALSE(fast->IsActive());
    // Now counts in days, so multiplying by 86400 gives the 0.25 seconds the clock was moved on.
    EXPECT_NEAR((clock.Now() - ToSerialTime({2024, 3, 5, 0, 0, 0})) * 86400, 0.25, 1e-5);
}

TEST(ManualClock, AWaitBlocksTimersAndTheyFireOnceAfterwards) {
    ManualClock clock(0);
    auto timer = clock.CreateTimer(100);
    int count = 0;
    timer->SetHandler([&] { ++count; });
    timer->Start();
    // Wait moves time on by 550 ms without running any handler, so five intervals pass unseen.
    clock.Wait(550);
    EXPECT_EQ(count, 0);
    // RunDue runs the overdue timer once, not five times. The next interval counts from here,
    // which is why 99 ms is not enough and 100 ms is.
    clock.RunDue();
    EXPECT_EQ(count, 1);
    clock.AdvanceMs(99);
    EXPECT_EQ(count, 1);
    clock.AdvanceMs(1);
    EXPECT_EQ(count, 2);
}

}  // namespace
}  // namespace zq7
