// Loading a data-log file into the viewer, side by side: (a) the load itself, (b) from the open
// to the drawn chart, (c) the floor of a plain scan of the same bytes, (d) the memory the samples
// and the chart keep, (e) what the user waits for: a first open into a fresh viewer, and a
// repeated open of the same file beside it.
#include "BenchFiles.h"
#include "common/ui/ChartWidget.h"
#include "viewer/core/ChartSettings.h"
#include "viewer/core/DataFileLoader.h"
#include "viewer/core/XRange.h"
#include "viewer/ui/ViewerChart.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using zq7::bench::DataFile;
using zq7::bench::MillisecondsSince;

// A program folder without settings files: every setting has its default.
const zq7::ProgramFolder& EmptyProgramFolder() {
    static QTemporaryDir dir;
    static const zq7::ProgramFolder folder(dir.path());
    return folder;
}

// Resident bytes of the process (second field of /proc/self/statm, in pages).
double ResidentBytes() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    long size = 0;
    long resident = 0;
    if (statm == nullptr || std::fscanf(statm, "%ld %ld", &size, &resident) != 2) std::abort();
    std::fclose(statm);
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// The mean wall time of the iterations, for the ratio to the plain scan.
class Stopwatch {
public:
    std::chrono::steady_clock::time_point Start() const { return std::chrono::steady_clock::now(); }
    void Stop(std::chrono::steady_clock::time_point start) {
        totalMs_ += MillisecondsSince(start);
        ++runs_;
    }
    double Mean() const { return runs_ == 0 ? 0 : totalMs_ / runs_; }

private:
    double totalMs_ = 0;
    int runs_ = 0;
};

// The floor: the file read in the loader's blocks, only counting line ends and TABs.
std::size_t PlainScan(const QString& path) {
    static std::string block(1 << 20, '\0');
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) std::abort();
    std::size_t lineEnds = 0;
    std::size_t tabs = 0;
    qint64 read = 0;
    while ((read = file.read(block.data(), static_cast<qint64>(block.size()))) > 0) {
        for (qint64 i = 0; i < read; ++i) {
            lineEnds += block[i] == '\r';
            tabs += block[i] == '\t';
        }
    }
    return lineEnds + tabs;
}

// The fastest of a few plain scans, for the ratio beside a measurement.
double PlainScanMs(const QString& path) {
    double best = 1e300;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(PlainScan(path));
        best = std::min(best, MillisecondsSince(start));
    }
    return best;
}

// A shown chart of the main window's design size.
class ShownChart {
public:
    ShownChart() {
        chart.resize(993, 563);
        chart.Set3D(true);
        chart.SetCluster(true);
        chart.show();
        QCoreApplication::processEvents();
    }
    zq7::ChartWidget chart;
};

// File > Open's work after the dialog: the load, the range cut out again by time with its labels,
// the chart's data and a replot.
void OpenAndDraw(zq7::SampleState& samples, const zq7::ChartSettings& settings,
                 zq7::ChartWidget& chart, const QString& path, zq7::XLabelFormat format) {
    zq7::LoadDataFile(samples, path);
    zq7::ApplyXRange(samples, format);
    zq7::DrawRange(chart, samples, settings);
    chart.Replot();
}

// (d), run first so that the memory is fresh: resident bytes per sample after the first load into
// fresh memory (the user's case), then with the chart drawn too; what a second load and a second
// open and draw of the same file add, and what the first draw has grown to after kReopens more
// opens; and the times of the first load and of the first open to the drawn chart.
constexpr int kReopens = 5;

void BM_ResidentBytesPerSample(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const QString& path = DataFile(lines);
    ShownChart shown;
    zq7::ChartSettings settings(EmptyProgramFolder());
    for (auto _ : state) {
        zq7::SampleState samples;
        const double before = ResidentBytes();
        const auto start = std::chrono::steady_clock::now();
        zq7::LoadDataFile(samples, path);
        state.counters["first_load_ms"] = MillisecondsSince(start);
        const double loaded = ResidentBytes();
        zq7::ApplyXRange(samples, zq7::XLabelFormat::DateTime);
        zq7::DrawRange(shown.chart, samples, settings);
        shown.chart.Replot();
        state.counters["first_open_ms"] = MillisecondsSince(start);
        const double drawn = ResidentBytes();
        zq7::LoadDataFile(samples, path);
        const double loadedAgain = ResidentBytes();
        OpenAndDraw(samples, settings, shown.chart, path, zq7::XLabelFormat::DateTime);
        const double drawnAgain = ResidentBytes();
        for (int open = 0; open < kReopens; ++open)
            OpenAndDraw(samples, settings, shown.chart, path, zq7::XLabelFormat::DateTime);
        const double reopened = ResidentBytes();
        state.counters["loaded_bytes_per_sample"] = (loaded - before) / samples.LoadCount;
        state.counters["drawn_bytes_per_sample"] = (drawn - before) / samples.LoadCount;
        state.counters["second_load_bytes"] = loadedAgain - drawn;
        state.counters["second_open_bytes"] = drawnAgain - drawn;
        state.counters["reopens_bytes"] = reopened - drawn;
    }
}
BENCHMARK(BM_ResidentBytesPerSample)->Arg(100'000)->Arg(1'000'000)->Iterations(1);

// (a) LoadDataFile alone.
void BM_LoadDataFile(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const QString& path = DataFile(lines);
    zq7::SampleState samples;
    Stopwatch elapsed;
    for (auto _ : state) {
        const auto start = elapsed.Start();
        zq7::LoadDataFile(samples, path);
        benchmark::DoNotOptimize(samples.AllValues.data());
        elapsed.Stop(start);
    }
    state.SetItemsProcessed(state.iterations() * lines);
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
    state.counters["x_scan"] = elapsed.Mean() / PlainScanMs(path);
}
BENCHMARK(BM_LoadDataFile)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// (b) From the open to the drawn chart; the second argument is the label format (0 Date/Time,
// 2 Elapsed Time).
void BM_OpenToDrawnChart(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const auto format = static_cast<zq7::XLabelFormat>(state.range(1));
    const QString& path = DataFile(lines);
    ShownChart shown;
    zq7::ChartSettings settings(EmptyProgramFolder());
    zq7::SampleState samples;
    zq7::LoadDataFile(samples, path);
    samples.SelStartTime = samples.LoadStartTime;
    samples.SelEndTime = samples.LoadEndTime;
    Stopwatch elapsed;
    for (auto _ : state) {
        const auto start = elapsed.Start();
        OpenAndDraw(samples, settings, shown.chart, path, format);
        elapsed.Stop(start);
    }
    if (shown.chart.PointCount() != lines) state.SkipWithError("not every line was drawn");
    state.SetItemsProcessed(state.iterations() * lines);
    state.counters["x_scan"] = elapsed.Mean() / PlainScanMs(path);
}
BENCHMARK(BM_OpenToDrawnChart)
    ->Args({100'000, 0})
    ->Args({1'000'000, 0})
    ->Args({1'000'000, 2})
    ->Unit(benchmark::kMillisecond);

// (e) What File > Open does after the dialog: the load, then the chart drawn. A first open starts
// from fresh samples and a fresh chart, as in a viewer just started; a repeated open reuses both.
void LoadAndDraw(zq7::SampleState& samples, const zq7::ChartSettings& settings,
                 zq7::ChartWidget& chart, const QString& path) {
    zq7::LoadDataFile(samples, path);
    zq7::DrawRange(chart, samples, settings);
    chart.Replot();
}

void BM_FirstOpen(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const QString& path = DataFile(lines);
    zq7::ChartSettings settings(EmptyProgramFolder());
    for (auto _ : state) {
        auto samples = std::make_unique<zq7::SampleState>();
        auto shown = std::make_unique<ShownChart>();
        const auto start = std::chrono::steady_clock::now();
        LoadAndDraw(*samples, settings, shown->chart, path);
        state.SetIterationTime(MillisecondsSince(start) / 1000);
        if (shown->chart.PointCount() != lines) state.SkipWithError("not every line was drawn");
    }
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_FirstOpen)
    ->Arg(1'000'000)
    ->Arg(4'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_RepeatedOpen(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const QString& path = DataFile(lines);
    zq7::ChartSettings settings(EmptyProgramFolder());
    zq7::SampleState samples;
    ShownChart shown;
    LoadAndDraw(samples, settings, shown.chart, path);
    for (auto _ : state) {
        LoadAndDraw(samples, settings, shown.chart, path);
    }
    if (shown.chart.PointCount() != lines) state.SkipWithError("not every line was drawn");
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_RepeatedOpen)->Arg(1'000'000)->Arg(4'000'000)->Unit(benchmark::kMillisecond);

// (c) The floor: the same file read in the same blocks, only counting line ends and TABs.
void BM_PlainScan(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const QString& path = DataFile(lines);
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlainScan(path));
    }
    state.SetItemsProcessed(state.iterations() * lines);
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}
BENCHMARK(BM_PlainScan)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
