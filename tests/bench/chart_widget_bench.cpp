// The chart with a million labelled points: a whole draw, a replot, and a crosshair move.
#include "common/ui/ChartWidget.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cmath>

#include "common/datalog/DataLogLine.h"

namespace {

// A million points, so both the setup vector sizes and the items-processed count scale from this
// one number.
constexpr int kPoints = 1'000'000;

struct Samples {
    std::vector<double> values;
    QStringList labels;
};

// A wave with a hidden point every thousand, and "YYYY-MM-DD HH:MM:SS" labels.
const Samples& MillionSamples() {
    // Built once on first use and shared by every benchmark here, so the cost of a million
    // formatted labels falls outside the timed loops.
    static const Samples samples = [] {
        Samples s;
        s.values.reserve(kPoints);
        s.labels.reserve(kPoints);
        for (int i = 0; i < kPoints; ++i) {
            // Every index ending in 999 (999, 1999, …) is hidden, 1000 points in all; the rest lie
            // between 10 and 90.
            s.values.push_back(i % 1000 == 999 ? zq7::kNoValue : 50 + 40 * std::sin(i / 5000.0));
            // The time comes from the index in seconds: i = 3725 gives hour 1, minute 2, second 5,
            // so "2024-01-05 01:02:05"; the hour wraps at 24.
            s.labels << QStringLiteral("2024-01-05 %1:%2:%3")
                            .arg(i / 3600 % 24, 2, 10, QLatin1Char('0'))
                            .arg(i / 60 % 60, 2, 10, QLatin1Char('0'))
                            .arg(i % 60, 2, 10, QLatin1Char('0'));
        }
        return s;
    }();
    return samples;
}

// A shown 1000 x 600 chart; state.range(0) switches 3D on.
void SetUp(zq7::ChartWidget& chart, const benchmark::State& state) {
    chart.resize(1000, 600);
    chart.Set3D(state.range(0) != 0);
    chart.SetCluster(true);
    chart.show();
    // Lets the show and resize take effect before any measurement starts.
    QCoreApplication::processEvents();
}

void BM_SetDataAndReplot(benchmark::State& state) {
    zq7::ChartWidget chart;
    SetUp(chart, state);
    const Samples& samples = MillionSamples();
    for (auto _ : state) {
        // The million-value copy is made with the clock paused, so only SetData and Replot are
        // timed.
        state.PauseTiming();
        std::vector<double> values = samples.values;  // the caller's own copy, handed over
        state.ResumeTiming();
        chart.SetData(std::move(values), samples.labels);
        chart.Replot();
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_SetDataAndReplot)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Replot(benchmark::State& state) {
    zq7::ChartWidget chart;
    SetUp(chart, state);
    chart.SetData(MillionSamples().values, MillionSamples().labels);
    for (auto _ : state)
        chart.Replot();
}
BENCHMARK(BM_Replot)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CrosshairMove(benchmark::State& state) {
    zq7::ChartWidget chart;
    SetUp(chart, state);
    chart.SetData(MillionSamples().values, MillionSamples().labels);
    chart.Replot();
    int x = 0;
    for (auto _ : state) {
        // Steps 7 pixels and wraps below 900: …, 896, then 903 % 900 = 3.
        x = (x + 7) % 900;
        chart.SetConstantLine(0, chart.PixelToValueX(x), 0x0000FF, 2, true);
        chart.SetConstantLine(1, chart.PixelToValueY(300), 0x0000FF, 2, true);
    }
}
// Only Arg(0), so the crosshair is measured on the 2D chart alone.
BENCHMARK(BM_CrosshairMove)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
