#pragma once

#include "common/time/SerialTime.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace zq7 {

class Clock;
class MeterGrids;
struct MonitorState;

// The chart that shows the live graph.
class LiveGraphView {
public:
    virtual ~LiveGraphView() = default;
    // Resets the chart to the empty frame of a new graph.
    virtual void InitGraph() = 0;
    // Draws the window's samples, oldest first, each labelled with its time of sampling.
    virtual void ShowGraphPoints(const std::vector<double>& values, const QStringList& times) = 0;
};

constexpr std::int32_t kDefaultGraphMaxPoints = 120;

// The live graph's data: while it runs, a sample of the displayed value every graph interval, in
// a sliding window of the last GraphMaxPoints samples.
class LiveGraph {
public:
    LiveGraph(const MonitorState& state, const MeterGrids& grids, const Clock& clock,
              LiveGraphView& view);

    // The graph step of the 500 ms tick: a sample of pvCaption when the graph runs, the meter
    // being polled reads "OK" and the interval has passed. True when it took one.
    bool GraphStep(double intervalSeconds, QStringView pvCaption);
    // Adds value, sampled at now, as the newest sample of the window (dropping the oldest from a
    // full window) and draws the window.
    void PushGraphPoint(double value, SerialTime now);

    bool GraphRunning = false;
    // Samples since the graph was last (re)started; 0 = the next sample starts a new chart.
    std::int32_t GraphPointCount = 0;
    // Due time of the last sample; 0 = none yet.
    SerialTime LastGraphTime = 0;
    std::int32_t GraphMaxPoints = kDefaultGraphMaxPoints;
    // min(GraphPointCount, GraphMaxPoints) samples, oldest first, and their "HH:MM:SS" labels.
    std::vector<double> GraphValues;
    QStringList GraphTimes;

private:
    const MonitorState& state_;
    const MeterGrids& grids_;
    const Clock& clock_;
    LiveGraphView& view_;
};

// The graph interval box's text kept within 1 to 60 seconds: "1" below 1, "60" above 60, else as
// typed (fractions included).
QString ClampGraphInterval(const QString& text);

}  // namespace zq7
