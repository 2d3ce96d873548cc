/*
 * Samples the displayed present value into the sliding window that the chart draws. GraphStep
 * checks four things before taking a sample: the running flag, the polled meter's OK mark, whether
 * the charted meter's PV is fresh, and TakeDueRun's schedule. It then hands the sample to
 * PushGraphPoint, which grows or trims the window and redraws it. A GraphPointCount of 0 makes the
 * next sample reset the chart first.
 */
#include "monitor/core/LiveGraph.h"

#include <algorithm>

#include "common/text/NumberText.h"
#include "common/time/Clock.h"
#include "monitor/core/IntervalSchedule.h"
#include "monitor/core/MeterGrids.h"
#include "monitor/core/MonitorState.h"

namespace zq7 {

LiveGraph::LiveGraph(const MonitorState& state, const MeterGrids& grids, const Clock& clock,
                     LiveGraphView& view)
    : state_(state), grids_(grids), clock_(clock), view_(view) {}

bool LiveGraph::GraphStep(double intervalSeconds, QStringView pvCaption) {
    // Stopping also zeroes the count, so when the graph runs again its first sample starts a new
    // chart.
    if (!GraphRunning) {
        GraphPointCount = 0;
        return false;
    }
    // The meter being polled now, which need not be the one charted.
    const int polledRow = state_.CurrentMeterIndex + 1;
    // sprdStatus rows are index + 1, so the polled meter's mark sits in row CurrentMeterIndex + 1.
    if (grids_.sprdStatus.Text(kStatusStsCol, polledRow) != QLatin1String("OK")) return false;
    // The charted meter's value must be a current one, not the last before its reads failed.
    if (!grids_.PresentValueCurrent(grids_.MeterRow(state_.SelectedMeterNo))) return false;
    const SerialTime now = clock_.Now();
    // LastGraphTime moves on only when a sample is due.
    if (!TakeDueRun(LastGraphTime, now, intervalSeconds)) return false;
    if (GraphPointCount == 0) view_.InitGraph();
    ++GraphPointCount;
    PushGraphPoint(NumberPrefix(pvCaption), now);
    return true;
}

void LiveGraph::PushGraphPoint(double value, SerialTime now) {
    // With a count below 1, n would be 0 and back() would have no element to write.
    if (GraphPointCount < 1) return;
    // Window length, at least 1. With GraphMaxPoints 120 and a count of 5, n is 5 and the resize
    // below adds the new slot. With a count of 121, the oldest sample is erased first, n is 120,
    // and the freed last slot takes the new sample.
    const std::int32_t n = std::min(GraphPointCount, std::max(GraphMaxPoints, 1));
    if (GraphPointCount > GraphMaxPoints && !GraphValues.empty()) {
        GraphValues.erase(GraphValues.begin());
        GraphTimes.removeFirst();
    }
    GraphValues.resize(static_cast<std::size_t>(n));
    GraphTimes.resize(n);
    GraphValues.back() = value;
    GraphTimes.back() = TimeText(now);
    view_.ShowGraphPoints(GraphValues, GraphTimes);
}

QString ClampGraphInterval(const QString& text) {
    // "0.5" gives "1" and "90" gives "60"; "2.5" is kept as typed.
    if (NumberPrefix(text) < 1) return QStringLiteral("1");
    if (NumberPrefix(text) > 60) return QStringLiteral("60");
    return text;
}

}  // namespace zq7
