#include "monitor/core/DataLogger.h"

#include "common/datalog/DataLogFile.h"
#include "common/datalog/DataLogLine.h"
#include "common/time/Clock.h"
#include "monitor/core/IntervalSchedule.h"
#include "monitor/core/MeterGrids.h"
#include "monitor/core/MonitorState.h"

#include <QDir>

#include <optional>

namespace zq7 {

std::int64_t SaveIntervalSeconds(const MonitorState& state) {
    const std::int64_t interval = state.SaveInterval;
    return state.SaveUnit == QLatin1String("min") ? interval * 60 : interval;
}

DataLogger::DataLogger(const MonitorState& state, const MeterGrids& grids, const Clock& clock,
                       WriteCall write)
    : state_(state), grids_(grids), clock_(clock), write_(write) {}

LogStepResult DataLogger::LoggingStep(bool portOpen) {
    if (state_.SaveEnable != QLatin1String("Yes") || !state_.SaveActive) return {};
    const SerialTime now = clock_.Now();
    const auto secs = static_cast<double>(SaveIntervalSeconds(state_));
    if (!TakeDueRun(LastLogTime, now, secs)) return {LogStep::NotDue};
    if (!portOpen) return {LogStep::Lost};

    const DataLogNaming naming{state_.SaveFolder, state_.SaveFileName, state_.SaveByDate,
                               state_.DayChangeHour, state_.DayChangeMinute};
    LogStepResult result{LogStep::Cycle};
    QString failure;
    // The texts made of the moment of writing, the same for every line of one second.
    std::optional<DateTimeParts> second;
    QString fileEnding;
    QByteArray stampFields;
    for (std::int32_t i = 0; i <= state_.MeterLastIndex(); ++i) {
        const int row = i + 1;
        if (grids_.sprdStatus.Text(kStatusStsCol, row) != QLatin1String("OK")) continue;
        // Answered, but without a present value read since Port Open, or its latest read failed:
        // an old value would be logged under a new time stamp.
        if (!grids_.PresentValueCurrent(row)) continue;
        // The file name and the line's time stamp come from the same moment of writing.
        const SerialTime at = clock_.Now();
        const DateTimeParts parts = ToDateTimeParts(at);
        if (parts != second) {
            second = parts;
            fileEnding = DataLogFileEnding(naming, at);
            stampFields = DataLogLine::StampFields(at);
        }
        const QString file =
            DataLogFile(naming, state_.MeterNumbers[static_cast<std::size_t>(i)], fileEnding);
        const QByteArray line =
            DataLogLine::Format(stampFields, grids_.sprdMonitoring.Text(kMonitorPvCol, row),
                                grids_.sprdMonitoring.Text(kMonitorUnitCol, row));
        const WriteResult appended = AppendLogLine(file, line, write_);
        if (appended.ok) {
            ++result.written;
        } else if (result.failed++ == 0) {
            failure = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file), appended.error);
        }
    }
    if (result.written + result.failed > 0) writeFailure_ = failure;
    return result;
}

}  // namespace zq7
