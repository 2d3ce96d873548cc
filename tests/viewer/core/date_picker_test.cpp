/*
 * Checks the date picker's month calendar: day counts, which of the fixed cells DrawMonth shows
 * and where, how today is coloured, and the helpers that fill, spin and read back the year and
 * month fields. DrawMonth takes the typed fields, today's serial time and the first cell's size.
 * It returns a MonthView whose visible cells come first in day order, followed by hidden ones.
 * Layout positions in these tests are in twips.
 */
#include "viewer/core/DatePicker.h"

#include <gtest/gtest.h>

namespace zq7 {
namespace {

constexpr TwipsSize kDesignCell{615, 495};

SerialTime Day(int year, int month, int day) {
    return ToSerialTime({year, month, day, 9, 30, 0});
}

int VisibleCells(const MonthView& view) {
    int count = 0;
    for (const DayCell& cell : view.cells)
        count += cell.visible ? 1 : 0;
    return count;
}

TEST(DaysInMonth, FollowsTheGregorianCalendar) {
    const struct {
        int year, month, days;
    } cases[] = {{2024, 1, 31},  {2024, 4, 30}, {2024, 6, 30}, {2024, 9, 30}, {2024, 11, 30},
                 {2024, 12, 31}, {2024, 2, 29}, {2023, 2, 28}, {2000, 2, 29}, {1900, 2, 28},
                 {2024, 0, 0},   {2024, 13, 0}, {2024, -1, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
    }
}

TEST(DrawMonth, ShowsOneCellPerDayOfTheMonth) {
    const SerialTime today = Day(2023, 3, 15);
    const struct {
        const char* year;
        const char* month;
        int cells;
    } cases[] = {{"2000", "02", 29},
                 {"1900", "02", 28},
                 {"2024", "02", 29},
                 {"2024", "7", 31},
                 {"2024", "04", 30},
                 // Not a month of the calendar: nothing to pick.
                 {"2024", "13", 0},
                 {"2024", "", 0},
                 {"abc", "07", 0},
                 {"99", "07", 0},
                 {"10000", "01", 0}};
    // Year "99" and year "10000" give no cells, just as a non-number does. Month "7" works the
    // same as "07".
    for (const auto& c : cases) {
        const MonthView view = DrawMonth({c.year, c.month}, today, kDesignCell);
        EXPECT_EQ(VisibleCells(view), c.cells) << c.year << "-" << c.month;
        // Cell i shows day i + 1, so the visible cells are exactly the first c.cells.
        for (int i = 0; i < c.cells; ++i)
            EXPECT_TRUE(view.cells[std::size_t(i)].visible);
    }
}

TEST(DrawMonth, LaysTheDaysOutSundayFirst) {
    // September 2024 begins on a Sunday: day 1 stands in the first column of the top row.
    const MonthView september = DrawMonth({"2024", "09"}, Day(2023, 3, 15), kDesignCell);
    // With the 615 by 495 design cell, the pitch is 600 across and 480 down, starting from a first
    // cell at 120, 960.
    EXPECT_EQ(september.cells[0].left, 120);
    EXPECT_EQ(september.cells[0].top, 960);
    EXPECT_EQ(september.cells[0].fore, 0x0000FFu);  // Sunday red
    EXPECT_EQ(september.cells[6].left, 120 + 6 * 600);
    EXPECT_EQ(september.cells[6].fore, 0xFF0000u);  // Saturday blue
    EXPECT_EQ(september.cells[7].top, 960 + 480);
    EXPECT_EQ(september.cells[3].fore, kSysButtonText);

    // July 2023 begins on a Saturday and has 31 days: six rows, day 31 on the Monday of the last.
    const MonthView july = DrawMonth({"2023", "07"}, Day(2023, 3, 15), kDesignCell);
    // Day 1 is a Saturday, in column 6. Day 31 is cell 30 at grid position 6 + 30 = 36, which is
    // row 36 / 7 = 5 and column 36 % 7 = 1, a Monday.
    EXPECT_EQ(july.cells[0].left, 120 + 6 * 600);
    EXPECT_EQ(july.cells[0].top, 960);
    EXPECT_EQ(july.cells[30].left, 120 + 600);
    EXPECT_EQ(july.cells[30].top, 960 + 5 * 480);

    // The pitch follows the size of the first cell, less the 15 twips of overlap.
    const MonthView wide = DrawMonth({"2024", "09"}, Day(2023, 3, 15), {915, 615});
    // With a 915 by 615 cell the pitch is 900 by 600. Cell 8 is September 9, one week after the
    // Sunday start, so it sits at row 1, column 1.
    EXPECT_EQ(wide.cells[8].left, 120 + 900);
    EXPECT_EQ(wide.cells[8].top, 960 + 600);
}

TEST(DrawMonth, MarksTodayOnlyInTodaysMonthAndYear) {
    const SerialTime today = Day(2024, 7, 15);
    const auto greenCells = [&](const char* year, const char* month) {
        std::vector<int> days;
        const MonthView view = DrawMonth({year, month}, today, kDesignCell);
        // Green cells are recorded by day number, and every other cell must keep the window
        // background.
        for (int i = 0; i < kMonthCells; ++i) {
            if (view.cells[std::size_t(i)].back == 0xC0FFC0)
                days.push_back(i + 1);
            else
                EXPECT_EQ(view.cells[std::size_t(i)].back, kSysWindow);
        }
        return days;
    };
    EXPECT_EQ(greenCells("2024", "07"), std::vector<int>{15});
    // Month "7" marks today just as "07" does, while another year or month marks no day.
    EXPECT_EQ(greenCells("2024", "7"), std::vector<int>{15});
    EXPECT_TRUE(greenCells("2023", "07").empty());
    EXPECT_TRUE(greenCells("2024", "08").empty());
}

TEST(DrawMonth, AnEmptyYearShowsTodaysMonth) {
    // The month field "1" is replaced as well: an empty year takes both fields from today's date.
    const MonthView view = DrawMonth({"", "1"}, Day(2024, 2, 10), kDesignCell);
    EXPECT_EQ(view.fields.year, "2024");
    EXPECT_EQ(view.fields.month, "02");
    EXPECT_EQ(VisibleCells(view), 29);
    // A year already there is kept as typed.
    EXPECT_EQ(DrawMonth({"2024.0", "3"}, Day(2024, 2, 10), kDesignCell).fields.year, "2024.0");
}

TEST(DatePicker, TakesAHandedInDateAndSpinsTheYear) {
    const MonthFields received = ReceiveDate("2024-07-15", {"", "1"});
    EXPECT_EQ(received.year, "2024");
    EXPECT_EQ(received.month, "07");
    EXPECT_EQ(ReceiveDate("", {"1999", "05"}).year, "1999");

    // A spin value below kYearSpinRest adds a year, a value above it subtracts one, and an equal
    // value leaves the text as it is. An empty year counts up to "1".
    EXPECT_EQ(SpinYear("2024", kYearSpinRest - 1), "2025");
    EXPECT_EQ(SpinYear("2024", kYearSpinRest + 1), "2023");
    EXPECT_EQ(SpinYear("2024", kYearSpinRest), "2024");
    EXPECT_EQ(SpinYear("", kYearSpinRest - 1), "1");
}

TEST(DatePicker, BuildsThePickedDate) {
    // Month and day are padded to two digits, and the year is copied unchanged.
    EXPECT_EQ(PickedDateText({"2024", "07"}, 5), "2024-07-05");
    EXPECT_EQ(PickedDateText({"2024", "7"}, 15), "2024-07-15");
    EXPECT_EQ(PickedDateText({"2024", "11"}, 30), "2024-11-30");
    // The year goes in as typed; the X-axis Scale dialog refuses what is no date.
    EXPECT_EQ(PickedDateText({"24", "1"}, 1), "24-01-01");
}

}  // namespace
}  // namespace zq7
