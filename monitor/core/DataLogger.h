#pragma once

#include "common/time/SerialTime.h"
#include "monitor/core/AppendLogLine.h"

#include <QString>

#include <cstdint>

namespace zq7 {

class Clock;
class MeterGrids;
struct MonitorState;

// What a logging step did.
enum class LogStep {
    Off,     // SaveEnable is not "Yes" or logging is not started
    NotDue,  // the save interval has not passed since the last cycle
    Lost,    // a cycle was due while the port was closed: it counts as done
    Cycle,   // a cycle ran over the answering meters
};

struct LogStepResult {
    LogStep step = LogStep::Off;
    int written = 0;  // lines appended
    int failed = 0;   // answering meters whose file could not be written
};

// The save interval in seconds: SaveInterval minutes when SaveUnit is exactly "min", else
// seconds. Formed in 64 bits, so a huge interval never wraps round to a short one.
std::int64_t SaveIntervalSeconds(const MonitorState& state);

// The data logger of the 500 ms tick: while logging is on, every save interval, one data-log
// line for each meter whose STS text is "OK", appended to that meter's file.
class DataLogger {
public:
    // write: the system's write call, which tests replace.
    DataLogger(const MonitorState& state, const MeterGrids& grids, const Clock& clock,
               WriteCall write = SystemWrite);

    // portOpen: the serial port is open. Files that cannot be written are skipped; the others
    // are written all the same.
    LogStepResult LoggingStep(bool portOpen);

    // Why lines are failing, for the status bar: "<file>: <reason>" of the first file that
    // failed in the last cycle that wrote or tried to write lines; empty again after a cycle
    // that wrote all its lines. Cycles without lines to write leave it as it is.
    const QString& WriteFailure() const { return writeFailure_; }

    // Due time of the last cycle; 0 = no cycle yet (start-up, Port Open). Save Start keeps it.
    SerialTime LastLogTime = 0;

private:
    const MonitorState& state_;
    const MeterGrids& grids_;
    const Clock& clock_;
    WriteCall write_;
    QString writeFailure_;
};

}  // namespace zq7
