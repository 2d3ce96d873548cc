#pragma once

#include "common/time/SerialTime.h"

namespace zq7 {

// The due-time rule of the tasks of the monitor's 500 ms timer (data logging, graph sampling).
// lastDue is the due time of the last run, 0 before the first. A run is due once now - lastDue
// reaches the interval; the first run takes now as its due time and every later one moves it on
// by exactly one interval, so a schedule that fell behind catches up by one run per call.
//
// Intervals count in whole milliseconds, and due times after the first are kept on whole
// milliseconds: a serial time carries binary noise, which must neither hold back a run that is
// exactly due nor let the cadence drift over a long run. An interval below 0 counts as 0 (due at
// every call, the due time stays): moving the due time back would flood the ticks after it with
// catch-up runs.
//
// A clock found earlier than the last due time was set back (end of daylight saving time, a
// manual correction): the schedule restarts from the present time, which becomes the last due
// time, so the next run comes one interval on instead of when the clock has caught up again.
// True when a run is due; lastDue has then moved on.
bool TakeDueRun(SerialTime& lastDue, SerialTime now, double intervalSeconds);

}  // namespace zq7
