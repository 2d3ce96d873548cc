/*
 * Writes and reads the tab-separated data-log line. The writer joins date, time, value and unit
 * and ends the line with CR LF. The reader splits a line into four fields and turns the date, time
 * and value fields back into a time stamp and a number. The stamp fields can be built once per
 * second and put in front of every meter's line.
 */
#include "common/datalog/DataLogLine.h"

#include "common/text/NumberText.h"

namespace zq7 {
QByteArray DataLogLine::Format(SerialTime now, QStringView pvText, QStringView unit) {
    return Format(StampFields(now), pvText, unit);
}

QByteArray DataLogLine::StampFields(SerialTime now) {
    return DateText(now).toLatin1() + '\t' + TimeText(now).toLatin1() + '\t';
}

QByteArray DataLogLine::Format(const QByteArray& stampFields, QStringView pvText,
                               QStringView unit) {
    QByteArray line;
    line.reserve(48);
    line += stampFields;
    // Only the number read from the front of pvText goes into the value field, formatted anew by
    // NumberText.
    line += NumberText(NumberPrefix(pvText)).toLatin1();
    line += '\t';
    line += unit.toLatin1();
    line += "\r\n";
    return line;
}

bool DataLogLine::Split(std::string_view line, std::array<std::string_view, 4>& fields) {
    std::size_t start = 0;
    // Finds the first three TABs; "a\tb\tc" holds only two and gives false, leaving fields partly
    // filled.
    for (int field = 0; field < 3; ++field) {
        const auto tab = line.find('\t', start);
        if (tab == std::string_view::npos) return false;
        fields[field] = line.substr(start, tab - start);
        start = tab + 1;
    }
    const std::string_view last = line.substr(start);
    // A further TAB would make five or more fields and is refused; an empty unit after the third
    // TAB is accepted.
    if (last.find('\t') != std::string_view::npos) return false;
    fields[3] = last;
    return true;
}

std::string_view DataLogLine::StampPart(std::string_view field) {
    const auto first = field.find_first_not_of(' ');
    // An empty field or one of blanks only gives an empty view.
    return first == std::string_view::npos ? std::string_view() : field.substr(first);
}

QString DataLogLine::TimeStamp(std::string_view dateField, std::string_view timeField) {
    const std::string_view date = StampPart(dateField);
    const std::string_view time = StampPart(timeField);
    QString stamp;
    stamp.reserve(static_cast<qsizetype>(date.size() + time.size() + 1));
    stamp += QLatin1StringView(date.data(), static_cast<qsizetype>(date.size()));
    stamp += QLatin1Char(' ');
    stamp += QLatin1StringView(time.data(), static_cast<qsizetype>(time.size()));
    return stamp;
}

double DataLogLine::Value(std::string_view valueField) {
    const double value = NumberPrefix(valueField);
    // Only exactly 1E+308 is mapped; any other value, however large, passes through as read.
    return value == kNoValueMark ? kNoValue : value;
}

}  // namespace zq7
