#include "monitor/core/IntervalSchedule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace zq7 {
namespace {

// The time of tick k as the manual clock gives it.
SerialTime TickTime(SerialTime start, int k) {
    return start + (k * 500) / 86400000.0;
}

// The ticks (every 500 ms from start, counted from 0) at which the schedule runs.
std::vector<int> RunTicks(SerialTime& lastDue, SerialTime start, double interval, int ticks) {
    std::vector<int> ran;
    for (int k = 0; k < ticks; ++k) {
        if (TakeDueRun(lastDue, TickTime(start, k), interval)) ran.push_back(k);
    }
    return ran;
}

TEST(IntervalSchedule, FirstRunAtOnceThenOnTheFirstTickAfterEachDueTime) {
    struct Case {
        double interval;
        std::vector<int> ticks;
    };
    const Case cases[] = {
        {1, {0, 2, 4, 6, 8}},
        {2.5, {0, 5}},
        {0.7, {0, 2, 3, 5, 6, 7, 9}},  // due at 0.7, 1.4, 2.1, 2.8, 3.5, 4.2 s
        {0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {-5, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {std::numeric_limits<double>::infinity(), {}},
        // SaveInterval 2^31 - 1 minutes: more seconds than have passed since 1899.
        {static_cast<double>(std::int64_t{std::numeric_limits<std::int32_t>::max()} * 60), {}},
    };
    for (const Case& c : cases) {
        SerialTime lastDue = 0;
        EXPECT_EQ(RunTicks(lastDue, 45000.25, c.interval, 10), c.ticks) << c.interval;
    }
}

TEST(IntervalSchedule, ANegativeIntervalNeverMovesTheDueTimeBack) {
    SerialTime lastDue = 0;
    RunTicks(lastDue, 45000.25, -1e300, 5);
    EXPECT_EQ(lastDue, 45000.25);
    // Back to one second two and a half seconds on: a short catch-up from the first due time.
    EXPECT_EQ(RunTicks(lastDue, TickTime(45000.25, 5), 1, 8), (std::vector<int>{0, 1, 2, 3, 5, 7}));
}

TEST(IntervalSchedule, AScheduleThatFellBehindCatchesUpOneRunPerTick) {
    const SerialTime start = 45000.5;
    SerialTime lastDue = start - 600 / 86400.0;  // stopped ten minutes ago, interval one minute
    const std::vector<int> ran = RunTicks(lastDue, start, 60, 200);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 120}));
}

TEST(IntervalSchedule, RunsExactlyDueAreNeverHeldBackByRoundingEvenAfterAWholeDay) {
    // Whatever the start and interval, every run falls due on the very tick of its due time.
    constexpr int kTicks = 2 * 86400;
    for (const double start : {45000.0, 45356.123456789, 2958465.9, 45000.999}) {
        for (const double interval : {0.5, 1.0, 1.5, 5.0, 60.0}) {
            SerialTime lastDue = 0;
            const int ticksPerRun = static_cast<int>(interval * 2);
            const std::vector<int> ran = RunTicks(lastDue, start, interval, kTicks);
            ASSERT_EQ(ran.size(),
                      static_cast<std::size_t>((kTicks + ticksPerRun - 1) / ticksPerRun))
                << start << " " << interval;
        }
    }
}

TEST(IntervalSchedule, AClockSetBackRestartsTheScheduleFromThePresentTime) {
    // Interval one minute; the clock goes back right after the run of tick 120.
    for (const double back : {3600.0, 1.0}) {
        SCOPED_TRACE(back);
        const SerialTime start = 45000.5;
        SerialTime lastDue = 0;
        EXPECT_EQ(RunTicks(lastDue, start, 60, 121), (std::vector<int>{0, 120}));
        const SerialTime setBack = TickTime(start, 121) - back / 86400.0;
        EXPECT_EQ(RunTicks(lastDue, setBack, 60, 250), (std::vector<int>{120, 240}));
    }
}

TEST(IntervalSchedule, TheSameMomentTwiceIsNoClockSetBack) {
    SerialTime lastDue = 0;
    const SerialTime start = 45000.123456789;
    ASSERT_EQ(RunTicks(lastDue, start, 0.5, 7), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    // A run exactly due may leave the due time a hair ahead of the clock's reading.
    const SerialTime due = lastDue;
    EXPECT_FALSE(TakeDueRun(lastDue, TickTime(start, 6), 0.5));
    EXPECT_EQ(lastDue, due);
}

}  // namespace
}  // namespace zq7
