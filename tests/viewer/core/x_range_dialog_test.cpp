/*
 * Tests the logic behind the X-axis range dialog. XRangeDialogFields splits a SampleState's loaded
 * and selected time stamps into the dialog's date and time fields. CheckXRange checks the four
 * typed texts against the loaded bounds and returns whether they are accepted, a message, a field
 * to focus and the joined start and end stamps. One test feeds the filled-in fields straight back
 * into CheckXRange, so the two functions must agree on how a stamp is split and joined.
 */
#include "viewer/core/XRangeDialog.h"

#include <gtest/gtest.h>

namespace zq7 {
namespace {

constexpr const char* kLoadStart = "2024-01-05 10:00:00";
constexpr const char* kLoadEnd = "2024-01-06 12:30:00";

// Checks the four texts in the dialog's order (start date, start time, end date, end time) against
// the fixed loaded bounds of this file.
XRangeVerdict Check(const char* startDate, const char* startTime, const char* endDate,
                    const char* endTime) {
    return CheckXRange({startDate, startTime, endDate, endTime}, kLoadStart, kLoadEnd);
}

TEST(XRangeDialogFields, StartFromTheSelectedRange) {
    SampleState state;
    state.LoadStartTime = kLoadStart;
    state.LoadEndTime = kLoadEnd;
    state.SelStartTime = "2024-01-05 11:00:00";
    state.SelEndTime = "2024-01-06 09:15:30";

    const XRangeFields fields = XRangeDialogFields(state);

    EXPECT_EQ(fields.loadStart, kLoadStart);
    EXPECT_EQ(fields.loadEnd, kLoadEnd);
    EXPECT_EQ(fields.startDate, "2024-01-05");
    EXPECT_EQ(fields.startTime, "11:00:00");
    EXPECT_EQ(fields.endDate, "2024-01-06");
    EXPECT_EQ(fields.endTime, "09:15:30");
    // oneDayLock stays off because the loaded start and end fall on different days.
    EXPECT_FALSE(fields.oneDayLock);
}

TEST(XRangeDialogFields, AFileOfOneDayFixesBothDates) {
    SampleState state;
    state.LoadStartTime = "2024-01-05 10:00:00";
    state.LoadEndTime = "2024-01-05 18:00:00";
    state.SelStartTime = "2024-01-05 11:00:00";
    state.SelEndTime = "2024-01-05 12:00:00";

    const XRangeFields fields = XRangeDialogFields(state);

    // Both loaded stamps share one day, so the lock is on while the selected times still fill the
    // time fields.
    EXPECT_TRUE(fields.oneDayLock);
    EXPECT_EQ(fields.startDate, "2024-01-05");
    EXPECT_EQ(fields.endDate, "2024-01-05");
    EXPECT_EQ(fields.startTime, "11:00:00");
    EXPECT_EQ(fields.endTime, "12:00:00");
}

TEST(XRangeDialogFields, OkAcceptsWhatTheDialogFillsIn) {
    // Time stamps as the loader keeps them: a blank after the time stays part of the stamp.
    const struct {
        const char* first;
        const char* last;
        const char* startTime;
        const char* endTime;
    } cases[] = {
        {"2024-01-05 10:00:00", "2024-01-06 00:00:05", "10:00:00", "00:00:05"},
        {"2024-01-05 10:00:00 ", "2024-01-06 00:00:05 ", "10:00:00", "00:00:05"},
        {"2024-01-05 10:00:00", "2024-01-05 00:00:05   ", "10:00:00", "00:00:05"},
        {"2024-01-05 10:00:00  ", "2024-01-05 18:00:00", "10:00:00", "18:00:00"},
    };
    // Loaded and selected bounds are set alike, so the fields must rebuild exactly the loaded
    // range. CheckXRange must accept them even where a stamp carries trailing blanks that its
    // split time field leaves out.
    for (const auto& c : cases) {
        SampleState state;
        state.LoadStartTime = state.SelStartTime = c.first;
        state.LoadEndTime = state.SelEndTime = c.last;

        const XRangeFields fields = XRangeDialogFields(state);
        EXPECT_EQ(fields.startTime, c.startTime) << c.first;
        EXPECT_EQ(fields.endTime, c.endTime) << c.last;

        const XRangeVerdict verdict = CheckXRange(
            {fields.startDate, fields.startTime, fields.endDate, fields.endTime}, c.first, c.last);
        EXPECT_TRUE(verdict.accepted)
            << c.first << " ~ " << c.last << ": " << verdict.message.toStdString();
    }
}

// Each entry is refused for one reason. A missing date is reported before its time: an end time of
// "1" with no end date still asks for the date. A short time such as "10:00:0" counts as not input
// and focuses its field, while date and range messages focus nothing.
TEST(CheckXRange, RefusesWithTheFirstFailingCheck) {
    struct Case {
        XRangeEntry entry;
        const char* message;
        XRangeFocus focus;
    };
    // 09:59:59 is one second before the loaded start and 12:30:01 one second past the loaded end.
    // The second range case shows that the end bound is checked too once the start is in range.
    const Case cases[] = {
        {{"", "", "", ""}, "Select Start Date.", XRangeFocus::None},
        {{"2024-01-05", "10:00:0", "", ""}, "Input Start Time.", XRangeFocus::StartTime},
        {{"2024-01-05", "10:00:00", "", "1"}, "Select End Date.", XRangeFocus::None},
        {{"2024-01-05", "10:00:00", "2024-01-06", "12:30:0"},
         "Input End Time.",
         XRangeFocus::EndTime},
        {{"2024-01-05", "09:59:59", "2024-01-06", "12:30:01"},
         "Range Over(Start Date/Time)",
         XRangeFocus::None},
        {{"2024-01-05", "10:00:00", "2024-01-06", "12:30:01"},
         "Range Over(End Date/Time)",
         XRangeFocus::None},
        // Texts that are no real date and time.
        {{"2024-01-05", "25:00:00", "2024-01-06", "12:00:00"},
         "Invalid Start Date/Time.",
         XRangeFocus::StartTime},
        {{"abcd-01-05", "10:00:00", "2024-01-06", "12:00:00"},
         "Invalid Start Date/Time.",
         XRangeFocus::StartTime},
        {{"2024-01-05", "10:00:00", "2024-02-30", "12:00:00"},
         "Invalid End Date/Time.",
         XRangeFocus::EndTime},
        {{"2024-01-05", "10:00:00", "2024-01-06", "12:00:001"},
         "Invalid End Date/Time.",
         XRangeFocus::EndTime},
    };
    for (const Case& c : cases) {
        const XRangeVerdict verdict = CheckXRange(c.entry, kLoadStart, kLoadEnd);
        EXPECT_FALSE(verdict.accepted) << c.message;
        EXPECT_EQ(verdict.message, c.message);
        EXPECT_EQ(verdict.focus, c.focus) << c.message;
    }
}

// Selecting exactly the loaded start and end is accepted, so both bounds are inclusive. selStart
// and selEnd are each date and time joined by one blank.
TEST(CheckXRange, AcceptsTheLoadedBoundsAndTakesTheTextsAsBuilt) {
    const XRangeVerdict whole = Check("2024-01-05", "10:00:00", "2024-01-06", "12:30:00");
    EXPECT_TRUE(whole.accepted);
    EXPECT_EQ(whole.selStart, "2024-01-05 10:00:00");
    EXPECT_EQ(whole.selEnd, "2024-01-06 12:30:00");

    // Blanks around a typed time are dropped, as the loader drops them around a time stamp: the
    // range then compares with the loaded stamps as text, too.
    for (const char* typed : {"10:00:00 ", " 10:00:00", "  10:00:00"}) {
        // The end time " 12:00:00" has a leading blank as well, and it must be dropped the same
        // way.
        const XRangeVerdict blank = Check("2024-01-05", typed, "2024-01-06", " 12:00:00");
        EXPECT_TRUE(blank.accepted) << typed << ": " << blank.message.toStdString();
        EXPECT_EQ(blank.selStart, "2024-01-05 10:00:00") << typed;
        EXPECT_EQ(blank.selEnd, "2024-01-06 12:00:00") << typed;
    }
    // Trimmed, " 10:00:0 " is still a time one digit short, so it is refused as not input.
    EXPECT_EQ(Check("2024-01-05", " 10:00:0 ", "2024-01-06", "12:00:00").message,
              "Input Start Time.");

    // Nothing checks that the start lies before the end.
    EXPECT_TRUE(Check("2024-01-06", "12:00:00", "2024-01-05", "11:00:00").accepted);
}

// With "Date Time" as the loaded end, an end years past the data is accepted. The start bound
// still refuses 09:00:00, an hour before the loaded start.
TEST(CheckXRange, ALoadBoundThatIsNoTimeStampLimitsNothing) {
    // A four-field header line loads as the stamp "Date Time", the largest by text.
    const XRangeVerdict verdict =
        CheckXRange({"2024-01-05", "10:00:00", "2030-01-01", "00:00:00"}, kLoadStart, "Date Time");
    EXPECT_TRUE(verdict.accepted);
    EXPECT_EQ(
        CheckXRange({"2024-01-05", "09:00:00", "2030-01-01", "00:00:00"}, kLoadStart, "Date Time")
            .message,
        "Range Over(Start Date/Time)");
}

}  // namespace
}  // namespace zq7
