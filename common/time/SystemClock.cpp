/*
 * Reads local wall-clock time as a serial time, and adds back the milliseconds that DateTimeParts
 * cannot hold.
 */
#include "common/time/Clock.h"

#include <QDateTime>

namespace zq7 {

SerialTime SystemClock::Now() const {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    DateTimeParts parts{date.year(), date.month(),  date.day(),
                        time.hour(), time.minute(), time.second()};
    return ToSerialTime(parts) + time.msec() / 86400000.0;
}

}  // namespace zq7
