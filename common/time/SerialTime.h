#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace zq7 {

// A point in local time: days since 1899-12-30 00:00, the fraction being the time of day.
// The difference of two serial times times 86400 is seconds.
using SerialTime = double;

struct DateTimeParts {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;

    friend bool operator==(const DateTimeParts&, const DateTimeParts&) = default;
};

// True for a real calendar date and time of day (years 100 to 9999).
bool IsValidDateTime(const DateTimeParts& parts);

SerialTime ToSerialTime(const DateTimeParts& parts);
// The second that has begun at that time.
DateTimeParts ToDateTimeParts(SerialTime time);

QString DateText(SerialTime time);         // "YYYY-MM-DD"
QString TimeText(SerialTime time);         // "HH:MM:SS"
QString CompactDateText(SerialTime time);  // "YYYYMMDD"
QString TimeStampText(SerialTime time);    // "YYYY-MM-DD HH:MM:SS"

// Reads "YYYY-MM-DD HH:MM:SS" (trailing blanks allowed); nothing for any text that is not a real
// date and time.
std::optional<SerialTime> ParseTimeStamp(QStringView text);

}  // namespace zq7
