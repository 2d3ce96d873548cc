/*
 * Checks MonitorState's meter-list arithmetic: searching for an answering meter, stepping the poll
 * index cyclically, resetting the answer flags on a new list, and the command-code helpers.
 */
#include <gtest/gtest.h>

#include "monitor/core/MonitorState.h"

namespace zq7 {
namespace {

TEST(MonitorStateTest, FindRespondingMeterSearchesFromStartAndFromZeroPastTheEnd) {
    MonitorState state;
    state.SetUsedMeters({2, 5, 9});
    state.MeterResponding[0] = true;
    // The search runs from the start index to the last meter without wrapping; a start past the
    // end, such as 3 with last index 2, restarts at 0.
    EXPECT_EQ(state.FindRespondingMeter(1), -1);  // no wrap
    EXPECT_EQ(state.FindRespondingMeter(3), 0);
    EXPECT_EQ(state.FindRespondingMeter(0), 0);
    state.MeterResponding[2] = true;
    EXPECT_EQ(state.FindRespondingMeter(1), 2);

    MonitorState empty;
    // With no meters the last index is -1, and a search from 0 gives -1.
    EXPECT_EQ(empty.MeterLastIndex(), -1);
    EXPECT_EQ(empty.FindRespondingMeter(0), -1);
}

TEST(MonitorStateTest, NextCyclicIndexWrapsPastTheLastMeter) {
    MonitorState state;
    state.SetUsedMeters({4});
    EXPECT_EQ(state.NextCyclicIndex(), 0);
    state.SetUsedMeters({1, 2, 3});
    state.CurrentMeterIndex = 1;
    EXPECT_EQ(state.NextCyclicIndex(), 2);
    state.CurrentMeterIndex = 2;
    EXPECT_EQ(state.NextCyclicIndex(), 0);
}

TEST(MonitorStateTest, ANewListHasNoAnsweringMeter) {
    MonitorState state;
    state.SetUsedMeters({1, 2});
    state.MeterResponding[1] = true;
    state.SetUsedMeters({0, 3, 7});
    EXPECT_EQ(state.MeterLastIndex(), 2);
    // The flags are resized to the new list, three entries, all false.
    EXPECT_EQ(state.MeterResponding, std::vector<bool>(3, false));
}

TEST(MonitorStateTest, CommandCodes) {
    // A sweep code is 100 plus the register and a write code is 200 plus the register, so 19 gives
    // 119 and 12 gives 212.
    EXPECT_EQ(ParamSweepCommand(19), 119);
    EXPECT_EQ(ParamWriteCommand(12), 212);
    EXPECT_TRUE(IsReadBackCommand(17));
    EXPECT_FALSE(IsReadBackCommand(PollValueCommand));
    EXPECT_FALSE(IsParamSweepCommand(100));
    EXPECT_FALSE(IsParamWriteCommand(218));
}

}  // namespace
}  // namespace zq7
