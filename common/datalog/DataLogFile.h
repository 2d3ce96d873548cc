#pragma once

#include "common/time/SerialTime.h"

#include <QString>

namespace zq7 {

// Where the data-log lines of a meter go.
struct DataLogNaming {
    QString folder;
    QString prefix;
    bool byDate = true;
    int dayChangeHour = 0;
    int dayChangeMinute = 0;
};

// <folder><sep><prefix>_<NN>.ZQ7, or <folder><sep><prefix>_<NN>_<YYYYMMDD>.ZQ7 when saving by date,
// where the file day is yesterday while the text "today HH:MM:00" of the day change is greater
// than the text of now (hour and minute compared as texts, even out of range).
QString DataLogFile(const DataLogNaming& naming, int meterNumber, SerialTime now);
// What follows <NN> in the names of the files written at `now`: "_<YYYYMMDD>.ZQ7" or ".ZQ7". The
// same for every meter and every moment of one second.
QString DataLogFileEnding(const DataLogNaming& naming, SerialTime now);
// The name of meter's file with that ending.
QString DataLogFile(const DataLogNaming& naming, int meterNumber, const QString& ending);

// The file day of a line written at `now` when saving by date.
SerialTime DataLogFileDay(int dayChangeHour, int dayChangeMinute, SerialTime now);

}  // namespace zq7
