#include "monitor/core/LiveGraph.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/text/NumberText.h"
#include "common/time/ManualClock.h"
#include "monitor/core/MeterGrids.h"
#include "monitor/core/MonitorState.h"
#include "support/monitor/ReadValues.h"
#include "support/monitor/SettableClock.h"

namespace zq7 {
namespace {

class RecordingView : public LiveGraphView {
public:
    void InitGraph() override { ++inits; }
    void ShowGraphPoints(const std::vector<double>& v, const QStringList& t) override {
        values = v;
        times = t;
        ++draws;
    }

    int inits = 0;
    int draws = 0;
    std::vector<double> values;
    QStringList times;
};

// The graph on a manual clock, with three meters all reading "OK", running at a 1 s interval.
class LiveGraphTest : public ::testing::Test {
protected:
    LiveGraphTest() {
        state.SetUsedMeters({1, 2, 3});
        for (const std::int32_t m : state.MeterNumbers)
            grids.AddMeterRow(m);
        for (int row = 1; row <= 3; ++row)
            grids.sprdStatus.SetText(kStatusStsCol, row, "OK");
        state.SelectedMeterNo = 1;
        test::ReadPresentValue(grids, 1, "1");
        graph.GraphRunning = true;
    }

    // One graph step at the current time showing pv, then the clock moves on to the next tick.
    bool Tick(const QString& pv = "1", double interval = 1) {
        const bool sampled = graph.GraphStep(interval, pv);
        clock.AdvanceMs(500);
        return sampled;
    }

    // The ticks, counted from 0, at which a sample was taken.
    std::vector<int> SampleTicks(int ticks) {
        std::vector<int> sampled;
        for (int k = 0; k < ticks; ++k) {
            if (Tick()) sampled.push_back(k);
        }
        return sampled;
    }

    ManualClock clock{ToSerialTime({2024, 3, 5, 14, 0, 0})};
    SettableClock wallClock{clock};
    MonitorState state;
    MeterGrids grids{state};
    RecordingView view;
    LiveGraph graph{state, grids, wallClock, view};
};

TEST_F(LiveGraphTest, TheWindowSlidesOnceFullAndEverySampleRedrawsIt) {
    for (int sample = 1; sample <= 120; ++sample) {
        ASSERT_TRUE(Tick(NumberText(sample)));
        ASSERT_FALSE(Tick());
    }
    EXPECT_EQ(view.inits, 1);  // the first sample starts a new chart
    ASSERT_EQ(view.values.size(), 120u);
    EXPECT_EQ(view.values.front(), 1);
    EXPECT_EQ(view.values.back(), 120);
    EXPECT_EQ(view.times.front(), "14:00:00");
    EXPECT_EQ(view.times.back(), "14:01:59");

    ASSERT_TRUE(Tick("12.5"));
    EXPECT_EQ(graph.GraphPointCount, 121);
    ASSERT_EQ(view.values.size(), 120u);
    EXPECT_EQ(view.values.front(), 2);
    EXPECT_EQ(view.values.back(), 12.5);
    EXPECT_EQ(view.times.front(), "14:00:01");
    EXPECT_EQ(view.times.back(), "14:02:00");
    EXPECT_EQ(graph.GraphValues, view.values);
    EXPECT_EQ(graph.GraphTimes, view.times);
    EXPECT_EQ(view.draws, 121);

    // A caption that does not begin with a number is charted as 0.
    ASSERT_FALSE(Tick());
    ASSERT_TRUE(Tick("---"));
    EXPECT_EQ(view.values.back(), 0);
}

TEST_F(LiveGraphTest, SamplesOnlyAtTicksWhereTheMeterBeingPolledReadsOk) {
    grids.sprdStatus.SetText(kStatusStsCol, 2, "NG");
    std::vector<int> sampled;
    for (int k = 0; k < 9; ++k) {
        state.CurrentMeterIndex = k % 3;
        const SerialTime lastDue = graph.LastGraphTime;
        if (graph.GraphStep(0.5, u"1")) {
            sampled.push_back(k);
        } else {
            EXPECT_EQ(graph.LastGraphTime, lastDue) << k;
        }
        clock.AdvanceMs(500);
    }
    EXPECT_EQ(sampled, (std::vector<int>{0, 2, 3, 5, 6, 8}));
}

TEST_F(LiveGraphTest, AStoppedGraphHoldsItsCountAtZeroAndCatchesUpAfterStart) {
    EXPECT_EQ(SampleTicks(4), (std::vector<int>{0, 2}));
    graph.GraphRunning = false;
    for (int k = 0; k < 60; ++k)
        EXPECT_FALSE(Tick());
    EXPECT_EQ(graph.GraphPointCount, 0);
    EXPECT_EQ(view.draws, 2);  // the chart keeps its last picture

    graph.GraphRunning = true;
    std::vector<int> expected;
    for (int k = 0; k <= 60; ++k)  // the due time gains half a second on the clock at each
        expected.push_back(k);
    expected.push_back(62);
    expected.push_back(64);
    EXPECT_EQ(SampleTicks(66), expected);
    EXPECT_EQ(view.inits, 2);
}

TEST(ClampGraphInterval, KeepsTheTextWithinOneToSixtySeconds) {
    const std::pair<const char*, const char*> cases[] = {
        {"0", "1"},    {"75", "60"}, {"2.5", "2.5"}, {"1", "1"},  {"60", "60"},    {"60.5", "60"},
        {"0.99", "1"}, {"abc", "1"}, {"", "1"},      {"-5", "1"}, {"1E999", "60"}, {" 7x", " 7x"},
    };
    for (const auto& [text, clamped] : cases)
        EXPECT_EQ(ClampGraphInterval(text), clamped) << text;
}

TEST_F(LiveGraphTest, AClockSetBackKeepsSamplingFromThePresentTime) {
    for (const double back : {3600000.0, 1000.0}) {
        SCOPED_TRACE(back);
        ASSERT_EQ(SampleTicks(3), (std::vector<int>{0, 2}));
        wallClock.Correct(-back);  // half a second after the last sample
        EXPECT_EQ(SampleTicks(5), (std::vector<int>{2, 4}));
        SampleTicks(1);
    }
}

}  // namespace
}  // namespace zq7
