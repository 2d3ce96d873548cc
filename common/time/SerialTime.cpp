/*
 * Converts between calendar date-and-time parts and serial times, and formats and parses serial
 * times as text. A serial time is a double: whole days past a fixed epoch, with the fraction as
 * the time of day. Both directions go through the helpers' day count and are offset by kEpochDays.
 * ToDateTimeParts rounds to the millisecond and then floors to the second, so every formatter
 * shows the second that has begun. ParseTimeStamp checks the text's fixed shape first, then the
 * calendar, and only then converts.
 */
#include "common/time/SerialTime.h"

#include "common/text/NumberText.h"

#include <cmath>
#include <cstdint>

namespace zq7 {
namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
constexpr std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Counting the year from March puts the leap day last, so the day-of-year formula below needs
    // no leap test. January and February count in the previous year.
    y -= m <= 2;
    // Floor division, so that years before zero still fall in the right 400-year era.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Months 1 and 2 belong to the March-based year that follows, so one is added back for them.
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// Constant-initialised, so that serial times are right also during other files' static set-up.
constexpr std::int64_t kEpochDays = DaysFromCivil(1899, 12, 30);

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A year divisible by 100 but not by 400 keeps 28 days in February; one divisible by 400 has
    // 29.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

QString Two(int value) {
    return PadNumber(value, 2);
}

}  // namespace

bool IsValidDateTime(const DateTimeParts& p) {
    // The && order checks that month is 1 to 12 before DaysInMonth indexes its table with month -
    // 1.
    return p.year >= 100 && p.year <= 9999 && p.month >= 1 && p.month <= 12 && p.day >= 1 &&
           p.day <= DaysInMonth(p.year, p.month) && p.hour >= 0 && p.hour <= 23 && p.minute >= 0 &&
           p.minute <= 59 && p.second >= 0 && p.second <= 59;
}

SerialTime ToSerialTime(const DateTimeParts& p) {
    const std::int64_t days = DaysFromCivil(p.year, p.month, p.day) - kEpochDays;
    const int seconds = p.hour * 3600 + p.minute * 60 + p.second;
    // For example, two days past the epoch at 12:00:00 gives days = 2 and seconds = 43200, so 2 +
    // 0.5 = 2.5.
    return static_cast<double>(days) + seconds / 86400.0;
}

DateTimeParts ToDateTimeParts(SerialTime time) {
    // To the nearest millisecond first (a serial time carries binary noise), then the second
    // that has begun, as a clock shows it.
    const auto totalMs = static_cast<std::int64_t>(std::llround(time * 86400000.0));
    // This is floor division for negative times: totalMs = -1 gives -((1 + 999) / 1000) = -1, so
    // the second before the epoch, not 0.
    const std::int64_t totalSeconds = totalMs >= 0 ? totalMs / 1000 : -((-totalMs + 999) / 1000);
    std::int64_t days = totalSeconds / 86400;
    std::int64_t seconds = totalSeconds % 86400;
    // For example, a time of -0.25 gives totalSeconds = -21600: days 0 and seconds -21600 become
    // days -1 and seconds 64800, which is 18:00:00 on the day before the epoch.
    if (seconds < 0) {
        seconds += 86400;
        days -= 1;
    }
    DateTimeParts parts;
    CivilFromDays(days + kEpochDays, parts.year, parts.month, parts.day);
    parts.hour = static_cast<int>(seconds / 3600);
    parts.minute = static_cast<int>(seconds / 60 % 60);
    parts.second = static_cast<int>(seconds % 60);
    return parts;
}

QString DateText(SerialTime time) {
    const DateTimeParts p = ToDateTimeParts(time);
    return PadNumber(p.year, 4) + QLatin1Char('-') + Two(p.month) + QLatin1Char('-') + Two(p.day);
}

QString TimeText(SerialTime time) {
    const DateTimeParts p = ToDateTimeParts(time);
    return Two(p.hour) + QLatin1Char(':') + Two(p.minute) + QLatin1Char(':') + Two(p.second);
}

QString CompactDateText(SerialTime time) {
    const DateTimeParts p = ToDateTimeParts(time);
    return PadNumber(p.year, 4) + Two(p.month) + Two(p.day);
}

QString TimeStampText(SerialTime time) {
    return DateText(time) + QLatin1Char(' ') + TimeText(time);
}

std::optional<SerialTime> ParseTimeStamp(QStringView text) {
    // "YYYY-MM-DD HH:MM:SS", then nothing but blanks.
    static constexpr char kShape[] = "dddd-dd-dd dd:dd:dd";
    constexpr qsizetype kLength = sizeof(kShape) - 1;
    // Shorter text is rejected here, before the loop below indexes up to kLength.
    if (text.size() < kLength) return std::nullopt;
    for (qsizetype i = 0; i < kLength; ++i) {
        const QChar c = text[i];
        if (kShape[i] == 'd' ? !(c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                             : c != QLatin1Char(kShape[i])) {
            return std::nullopt;
        }
    }
    // Anything after the fixed shape may only be spaces.
    for (qsizetype i = kLength; i < text.size(); ++i) {
        if (text[i] != QLatin1Char(' ')) return std::nullopt;
    }
    auto number = [&](int from, int length) {
        int value = 0;
        for (int i = from; i < from + length; ++i)
            value = value * 10 + text[i].digitValue();
        return value;
    };
    const DateTimeParts parts{number(0, 4),  number(5, 2),  number(8, 2),
                              number(11, 2), number(14, 2), number(17, 2)};
    // Text of the right shape can still name no real moment, such as month 13, day 31 in a 30-day
    // month or hour 24.
    if (!IsValidDateTime(parts)) return std::nullopt;
    return ToSerialTime(parts);
}

}  // namespace zq7
