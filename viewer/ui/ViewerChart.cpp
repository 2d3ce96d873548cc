/*
 * Passes what the core works out to the chart widget: the Y scale and title, the visibility of
 * series 0, the axis titles, the empty start-up chart, the selected range and a fixed preview
 * sample. DrawRange applies the scale first, then hands over values and labels, then titles and
 * visibility.
 */
#include "viewer/ui/ViewerChart.h"

#include "common/datalog/DataLogLine.h"
#include "common/text/NumberText.h"
#include "common/ui/ChartWidget.h"

#include <algorithm>

namespace zq7 {
namespace {

// The number of empty points the start-up chart holds before any data arrives.
constexpr int kStartPoints = 50;

}  // namespace

void ApplyScaleTitle(ChartWidget& chart, const ScaleTitle& scale) {
    // A fitted scale ignores min, max and title, so the chart keeps whatever title it had.
    if (scale.fit) {
        chart.FitY();
        return;
    }
    chart.SetYRange(scale.min, scale.max);
    // When no title is set, the chart's current title stays.
    if (scale.title) chart.SetTitle(*scale.title);
}

void ApplyDispEnable(ChartWidget& chart, const std::vector<SeriesVisibility>& series) {
    // Only the first entry for series 0 counts. Later duplicates and other series are ignored, and
    // if there is no entry the visibility stays as it was.
    const auto first = std::find_if(series.begin(), series.end(),
                                    [](const SeriesVisibility& s) { return s.series == 0; });
    if (first != series.end()) chart.SetSeriesVisible(first->visible);
}

void SetAxisTitles(ChartWidget& chart, XLabelFormat format) {
    // The one-argument SetAxisTitles is the core's, which turns the format into the legend and
    // X-axis text.
    const AxisTitles titles = SetAxisTitles(format);
    chart.SetSeriesLegend(titles.legend);
    chart.SetXTitle(titles.xTitle);
}

void InitChart(ChartWidget& chart, std::int32_t yDecimals) {
    chart.SetSecondColor(kRgbWhite);
    SetAxisTitles(chart, XLabelFormat::DateTime);
    chart.SetData(std::vector<double>(kStartPoints, kNoValue), {});
    chart.SetXRange(0, kStartPoints);
    chart.SetCluster(true);
    chart.SetYDecimals(yDecimals);
}

void DrawRange(ChartWidget& chart, const SampleState& state, const ChartSettings& settings) {
    ApplyScaleTitle(chart, settings.ApplyScaleTitle());
    const RangeValueList& values = state.RangeValues;
    const RangeLabelList& labels = state.RangeLabels;
    // Labels past the end of the list come out empty, so the list may be shorter than the values.
    auto labelOf = [&labels](int k) { return k < labels.size() ? labels[k] : QString(); };
    // A range of one block is drawn from the samples themselves.
    if (const std::optional<std::span<const double>> block = values.Block())
        chart.SetDataFrom(*block, labelOf);
    else
        chart.SetDataFrom(
            int(values.size()), [&values](int k) { return values[k]; }, labelOf);
    // The titles follow the label format of the range just drawn, not a fixed Date/Time.
    SetAxisTitles(chart, state.RangeLabels.Format());
    ApplyDispEnable(chart, settings.ApplyDispEnable());
}

void ShowSampleChart(ChartWidget& chart) {
    const std::vector<double> values{42, 47, 55, 51, 60, 68, 63, 57, 49, 52};
    QStringList labels;
    // One label per value, each a time in the 10 o'clock hour with the minute as its middle part.
    for (int minute = 0; minute < int(values.size()); ++minute) {
        labels.append(QStringLiteral("10:") + PadNumber(minute, 2) + QStringLiteral(":00"));
    }
    chart.SetSecondColor(kRgbWhite);
    chart.SetSeriesLegend(QStringLiteral("PV"));
    chart.SetData(values, labels);
}

}  // namespace zq7
