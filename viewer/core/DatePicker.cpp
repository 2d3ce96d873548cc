/*
 * Lays out a one-month calendar of 31 day cells and converts between the calendar's year and month
 * texts and "YYYY-MM-DD" dates. DrawMonth fills in today's year and month when the year is empty,
 * places each day by its weekday, colours weekends and today, and hides days beyond the month's
 * length or all of them for an unusable year or month. ReceiveDate, SpinYear and PickedDateText
 * each work on the texts alone.
 */
#include "viewer/core/DatePicker.h"

#include "common/text/NumberText.h"

#include <cmath>

namespace zq7 {
namespace {

constexpr int kFirstLeft = 120;
constexpr int kFirstTop = 960;
constexpr int kOverlap = 15;
constexpr int kDaysInWeek = 7;
constexpr Rgb kSundayRed = 0x0000FF;
constexpr Rgb kSaturdayBlue = 0xFF0000;
constexpr Rgb kTodayGreen = 0xC0FFC0;

// Sunday 0 to Saturday 6 of the first of the month; serial day 0 (1899-12-30) was a Saturday.
int FirstWeekday(int year, int month) {
    const auto day = static_cast<std::int64_t>(std::floor(ToSerialTime({year, month, 1})));
    // The +6 maps Saturday to 6; the second modulo keeps serials before day 0 in 0..6, e.g. day −1
    // gives ((5 % 7) + 7) % 7 = 5, a Friday.
    return static_cast<int>(((day + 6) % kDaysInWeek + kDaysInWeek) % kDaysInWeek);
}

std::int32_t WholeNumber(const QString& text) {
    // Unreadable text reads as 0, which the range check then rejects.
    return ReadInt32(text).value_or(0);
}

}  // namespace

std::int32_t DaysInMonth(std::int32_t year, std::int32_t month) {
    switch (month) {
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        case 2:
            return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0) ? 29 : 28;
        default:
            return month >= 1 && month <= 12 ? 31 : 0;
    }
}

MonthView DrawMonth(MonthFields fields, SerialTime today, TwipsSize cell) {
    const DateTimeParts now = ToDateTimeParts(today);
    if (fields.year.isEmpty()) {
        fields.year = NumberText(now.year);
        fields.month = PadNumber(now.month, 2);
    }
    const std::int32_t y = WholeNumber(fields.year);
    const std::int32_t m = WholeNumber(fields.month);
    // Checked first, so DaysInMonth and FirstWeekday only ever see a usable year and month.
    const bool realMonth = y >= 100 && y <= 9999 && m >= 1 && m <= 12;
    const std::int32_t n = realMonth ? DaysInMonth(y, m) : 0;
    const int offset = realMonth ? FirstWeekday(y, m) : 0;

    MonthView view;
    view.fields = fields;
    for (int i = 0; i < kMonthCells; ++i) {
        // With the first on a Wednesday (offset 3), day 1 (i = 0) lands at column 3 of row 0 and
        // day 5 (i = 4) at column 0 of row 1, a Sunday.
        const int c = (i + offset) % kDaysInWeek;
        const int r = (i + offset) / kDaysInWeek;
        DayCell& day = view.cells[static_cast<std::size_t>(i)];
        // Each step is the cell size less 15 twips, so neighbouring cells overlap by that much.
        day.left = kFirstLeft + c * (cell.width - kOverlap);
        day.top = kFirstTop + r * (cell.height - kOverlap);
        day.fore = c == 0 ? kSundayRed : c == kDaysInWeek - 1 ? kSaturdayBlue : kSysButtonText;
        // Cells 29 to 31 hide in short months; with n = 0 every cell hides.
        day.visible = i + 1 <= n;
        const bool isToday = y == now.year && m == now.month && i + 1 == now.day;
        day.back = isToday ? kTodayGreen : kSysWindow;
    }
    return view;
}

MonthFields ReceiveDate(const QString& date, MonthFields fields) {
    if (date.isEmpty()) return fields;
    // Fixed positions, unchecked: the text must already be in "YYYY-MM-DD" form.
    fields.year = date.left(4);
    fields.month = date.mid(5, 2);
    return fields;
}

QString SpinYear(const QString& year, int value) {
    // A value below the rest adds years: with year "2024", value 4999 gives 2024 − (−1) = 2025 and
    // 5001 gives 2023.
    return NumberText(NumberPrefix(year) - (value - kYearSpinRest));
}

QString PickedDateText(const MonthFields& fields, std::int32_t day) {
    // The year text is kept as typed, so "99" stays "99", while the month is padded to two digits.
    return fields.year + QLatin1Char('-') + FormatPattern(NumberPrefix(fields.month), u"00") +
           QLatin1Char('-') + PadNumber(day, 2);
}

}  // namespace zq7
