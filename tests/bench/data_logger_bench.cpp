// One logging cycle for 100 answering meters into 100 files, beside the floor of a plain loop
// that appends the same 100 lines with open, write and close.
#include "common/datalog/DataLogFile.h"
#include "common/datalog/DataLogLine.h"
#include "common/text/NumberText.h"
#include "common/time/ManualClock.h"
#include "monitor/core/DataLogger.h"
#include "monitor/core/MeterGrids.h"
#include "monitor/core/MonitorState.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

constexpr int kMeters = 100;

// Meters 0 to 99, all answering, each with its own value.
struct Bank {
    Bank() {
        std::vector<std::int32_t> numbers;
        for (int m = 0; m < kMeters; ++m)
            numbers.push_back(m);
        // Meters numbered 0 to 99.
        state.SetUsedMeters(numbers);
        for (int m = 0; m < kMeters; ++m) {
            // Meter m sits in grid row m + 1 in both grids.
            grids.AddMeterRow(m);
            grids.sprdStatus.SetText(zq7::kStatusStsCol, m + 1, QStringLiteral("OK"));
            // Meter 0 shows -20.000 and meter 99 shows 103.750 (99 × 1.25 − 20).
            grids.sprdMonitoring.SetText(zq7::kMonitorPvCol, m + 1,
                                         zq7::FormatPattern(m * 1.25 - 20, u"0.000"));
            grids.sprdMonitoring.SetText(zq7::kMonitorUnitCol, m + 1, QStringLiteral("mV"));
        }
        state.SaveEnable = QStringLiteral("Yes");
        state.SaveInterval = 0;  // every step is a cycle
        state.SaveUnit = QStringLiteral("sec");
        state.SaveFileName = QStringLiteral("ZQ7");
        state.SaveByDate = true;
        state.SaveActive = true;
    }

    zq7::MonitorState state;
    // Declared after state, so state is already built when grids takes it in its constructor.
    zq7::MeterGrids grids{state};
};

void BM_LoggingCycle(benchmark::State& run) {
    QTemporaryDir dir;
    Bank bank;
    // Set after the Bank is built, so each benchmark logs into its own temporary folder.
    bank.state.SaveFolder = dir.path();
    // The clock is never advanced in the loop, so every cycle runs at the same time.
    zq7::ManualClock clock(zq7::ToSerialTime({2024, 3, 5, 14, 7, 30}));
    zq7::DataLogger logger(bank.state, bank.grids, clock);
    for (auto _ : run) {
        const zq7::LogStepResult result = logger.LoggingStep(true);
        // Every cycle must write one line per meter; a shorter count marks the run as failed.
        if (result.written != kMeters) run.SkipWithError("a line was not written");
    }
    run.SetItemsProcessed(run.iterations() * kMeters);
}
BENCHMARK(BM_LoggingCycle)->Unit(benchmark::kMicrosecond);

void BM_PlainAppendLoop(benchmark::State& run) {
    QTemporaryDir dir;
    Bank bank;
    const zq7::SerialTime now = zq7::ToSerialTime({2024, 3, 5, 14, 7, 30});
    std::vector<std::string> paths;
    std::vector<QByteArray> lines;
    for (int m = 0; m < kMeters; ++m) {
        // The paths are worked out once, outside the loop, so the loop measures only open, write
        // and close.
        const zq7::DataLogNaming naming{dir.path(), QStringLiteral("ZQ7"), true, 0, 0};
        paths.push_back(QDir::toNativeSeparators(zq7::DataLogFile(naming, m, now)).toStdString());
        // Formatted from the same grid text the logger reads, so both benchmarks write the same
        // bytes.
        lines.push_back(zq7::DataLogLine::Format(
            now, bank.grids.sprdMonitoring.Text(zq7::kMonitorPvCol, m + 1), u"mV"));
    }
    for (auto _ : run) {
        for (int m = 0; m < kMeters; ++m) {
            // Each iteration opens, appends and closes every file, which is the least a logger
            // that keeps no file open can do.
            const int fd = ::open(paths[m].c_str(), O_WRONLY | O_APPEND | O_CREAT, 0666);
            if (fd < 0 || ::write(fd, lines[m].constData(), std::size_t(lines[m].size())) < 0) {
                run.SkipWithError("a line was not written");
            }
            ::close(fd);
        }
    }
    run.SetItemsProcessed(run.iterations() * kMeters);
}
BENCHMARK(BM_PlainAppendLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

// Supplies main; nothing here creates a Qt application.
BENCHMARK_MAIN();
