#pragma once

#include "viewer/core/ChartSettings.h"
#include "viewer/core/SampleState.h"
#include "viewer/core/XLabels.h"

#include <cstdint>
#include <vector>

namespace zq7 {

class ChartWidget;

// The viewer's chart procedures: they hand what the core works out to the chart.

// The Y axis from the settings: fitted to the data, or the set bounds and the title.
void ApplyScaleTitle(ChartWidget& chart, const ScaleTitle& scale);
// Series visibility; the chart draws series 0 only.
void ApplyDispEnable(ChartWidget& chart, const std::vector<SeriesVisibility>& series);
// The legend and the X-axis title for the format.
void SetAxisTitles(ChartWidget& chart, XLabelFormat format);

// The empty chart of the start: 50 hidden points on an X axis from 0 to 50, labelled Date/Time,
// cluster on, the Y labels with yDecimals decimals.
void InitChart(ChartWidget& chart, std::int32_t yDecimals);

// Draws the selected range: one point per sample with its value and its X label, the whole range
// shown, the Y scale, title, titles and visibility from the settings. The chart reads the labels
// from state while it shows them.
void DrawRange(ChartWidget& chart, const SampleState& state, const ChartSettings& settings);

// The fixed sample the settings dialogs preview their setting on.
void ShowSampleChart(ChartWidget& chart);

}  // namespace zq7
