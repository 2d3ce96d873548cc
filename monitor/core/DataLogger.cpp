#include "monitor/core/DataLogger.h"

#include "common/datalog/DataLogFile.h"
#include "common/datalog/DataLogLine.h"
#include "common/time/Clock.h"
#include "monitor/core/AppendLogLine.h"
#include "monitor/core/IntervalSchedule.h"
#include "monitor/core/MeterGrids.h"
#include "monitor/core/MonitorState.h"

namespace zq7 {

std::int64_t SaveIntervalSeconds(const MonitorState& state) {
    const std::int64_t interval = state.SaveInterval;
    return state.SaveUnit == QLatin1String("min") ? interval * 60 : interval;
}

DataLogger::DataLogger(const MonitorState& state, const MeterGrids& grids, const Clock& clock)
    : state_(state), grids_(grids), clock_(clock) {}

LogStepResult DataLogger::LoggingStep(bool portOpen) {
    if (state_.SaveEnable != QLatin1String("Yes") || !state_.SaveActive) return {};
    const SerialTime now = clock_.Now();
    const auto secs = static_cast<double>(SaveIntervalSeconds(state_));
    if (!TakeDueRun(LastLogTime, now, secs)) return {LogStep::NotDue};
    if (!portOpen) return {LogStep::Lost};

    const DataLogNaming naming{state_.SaveFolder, state_.SaveFileName, state_.SaveByDate,
                               state_.DayChangeHour, state_.DayChangeMinute};
    LogStepResult result{LogStep::Cycle};
    for (std::int32_t i = 0; i <= state_.MeterLastIndex(); ++i) {
        const int row = i + 1;
        if (grids_.sprdStatus.Text(kStatusStsCol, row) != QLatin1String("OK")) continue;
        // The file name and the line's time stamp come from the same moment of writing.
        const SerialTime at = clock_.Now();
        const QString file =
            DataLogFile(naming, state_.MeterNumbers[static_cast<std::size_t>(i)], at);
        const QByteArray line =
            DataLogLine::Format(at, grids_.sprdMonitoring.Text(kMonitorPvCol, row),
                                grids_.sprdMonitoring.Text(kMonitorUnitCol, row));
        ++(AppendLogLine(file, line) ? result.written : result.failed);
    }
    return result;
}

}  // namespace zq7
