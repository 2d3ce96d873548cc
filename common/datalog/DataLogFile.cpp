/*
 * Builds data-log file names from a folder, a prefix, a two-digit meter number and an ending. The
 * ending is either the fixed extension or the file day followed by it. Before the day-change time,
 * the file day is the previous calendar day.
 */
#include "common/datalog/DataLogFile.h"

#include "common/text/NumberText.h"

#include <QDir>

namespace zq7 {

SerialTime DataLogFileDay(int dayChangeHour, int dayChangeMinute, SerialTime now) {
    const QString change = DateText(now) + QLatin1Char(' ') + PadNumber(dayChangeHour, 2) +
                           QLatin1Char(':') + PadNumber(dayChangeMinute, 2) + QStringLiteral(":00");
    const DateTimeParts parts = ToDateTimeParts(now);
    // Midnight of now's date; the day-change time only decides whether to step one day back from
    // it.
    const SerialTime today = ToSerialTime({parts.year, parts.month, parts.day, 0, 0, 0});
    // Both texts start with today's date, so hour and minute decide. With a change at 06:30, a
    // line at 05:59:59 gives "06:30:00" > "05:59:59" and goes to yesterday's file, while one at
    // 06:30:00 compares equal and stays on today.
    return change > TimeStampText(now) ? today - 1 : today;
}

QString DataLogFile(const DataLogNaming& naming, int meterNumber, SerialTime now) {
    return DataLogFile(naming, meterNumber, DataLogFileEnding(naming, now));
}

QString DataLogFileEnding(const DataLogNaming& naming, SerialTime now) {
    if (!naming.byDate) return QStringLiteral(".ZQ7");
    return QLatin1Char('_') +
           CompactDateText(DataLogFileDay(naming.dayChangeHour, naming.dayChangeMinute, now)) +
           QStringLiteral(".ZQ7");
}

QString DataLogFile(const DataLogNaming& naming, int meterNumber, const QString& ending) {
    // Meter 3 with prefix LOG gives LOG_03 followed by the ending.
    return naming.folder + QDir::separator() + naming.prefix + QLatin1Char('_') +
           PadNumber(meterNumber, 2) + ending;
}

}  // namespace zq7
