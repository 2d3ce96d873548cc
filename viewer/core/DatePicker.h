#pragma once

#include "common/grid/Grid.h"
#include "common/time/SerialTime.h"
#include "viewer/core/ChartResize.h"

#include <QString>

#include <array>
#include <cstdint>

namespace zq7 {

// System colours as Windows writes them: the button text and the window background.
constexpr Rgb kSysButtonText = 0x80000012;
constexpr Rgb kSysWindow = 0x80000005;

constexpr int kMonthCells = 31;
// The year spinner rests here; one step up or down moves the year by one.
constexpr int kYearSpinRest = 5000;

// 0 for a month outside 1..12; February has 29 days in leap years of the Gregorian calendar.
std::int32_t DaysInMonth(std::int32_t year, std::int32_t month);

// The calendar's year field and month list, as texts.
struct MonthFields {
    QString year;
    QString month;
};

// Day cell i shows day i + 1. Positions are in twips.
struct DayCell {
    int left = 0;
    int top = 0;
    Rgb fore = kSysButtonText;  // red on Sundays, blue on Saturdays
    Rgb back = kSysWindow;      // green for today
    bool visible = false;
};

struct MonthView {
    MonthFields fields;  // an empty year becomes today's year and month
    std::array<DayCell, kMonthCells> cells;
};

// The month of the fields laid out Sunday first, seven cells a row, each cell `cell` in size and
// overlapping its neighbours by 15 twips. A year outside 100..9999 or a month outside 1..12 shows
// no day, so that no impossible date can be picked.
MonthView DrawMonth(MonthFields fields, SerialTime today, TwipsSize cell);

// The fields for a date handed in as "YYYY-MM-DD" (nothing changes for an empty one).
MonthFields ReceiveDate(const QString& date, MonthFields fields);

// The year after a step of the spinner to `value`: one up (value 4999) adds a year.
QString SpinYear(const QString& year, int value);

// "YYYY-MM-DD" of the day in the shown month: the year as typed, the month and day in two digits.
QString PickedDateText(const MonthFields& fields, std::int32_t day);

}  // namespace zq7
