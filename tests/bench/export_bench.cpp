// The exports of a loaded file of a million lines. Save to Text beside awk writing the same layout
// from the same file (text_export.awk): the export's time, awk's, and their ratio; the two files
// are compared byte for byte, so that both sides do the same work. Save to Excel beside Save to
// Text: the workbook's time and its ratio to the text file's.
#include "BenchFiles.h"
#include "viewer/core/DataFileLoader.h"
#include "viewer/core/ExcelExport.h"
#include "viewer/core/TextExport.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

using zq7::bench::DataFile;
using zq7::bench::MillisecondsSince;

constexpr int kRuns = 5;

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The fastest of a few runs of awk over the data file, or nothing when awk cannot run.
double AwkMs(const QString& dataFile, const QString& output) {
    const QString awk = QStandardPaths::findExecutable(QStringLiteral("awk"));
    if (awk.isEmpty()) return 0;
    double best = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        QProcess process;
        process.setStandardOutputFile(output);
        const auto start = std::chrono::steady_clock::now();
        process.start(awk, {QStringLiteral("-f"), QStringLiteral(ZQ7_BENCH_DIR "/text_export.awk"),
                            dataFile});
        if (!process.waitForFinished(-1) || process.exitCode() != 0) return 0;
        best = std::min(best, MillisecondsSince(start));
    }
    return best;
}

void BM_SaveToText(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const QString& path = DataFile(lines);
    zq7::SampleState samples;
    zq7::LoadDataFile(samples, path);
    QTemporaryDir dir;
    const QString exported = dir.filePath(QStringLiteral("export.TXT"));
    const QString byAwk = dir.filePath(QStringLiteral("awk.TXT"));

    const double awkMs = AwkMs(path, byAwk);
    if (awkMs == 0) {
        state.SkipWithError("awk did not run");
        return;
    }
    double best = 1e300;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!zq7::WriteTextExport(exported, samples).ok) state.SkipWithError("export failed");
        best = std::min(best, MillisecondsSince(start));
    }
    if (ReadAll(exported) != ReadAll(byAwk)) state.SkipWithError("awk wrote another layout");
    state.SetItemsProcessed(state.iterations() * lines);
    state.counters["best_ms"] = best;
    state.counters["awk_ms"] = awkMs;
    state.counters["x_awk"] = best / awkMs;
}
BENCHMARK(BM_SaveToText)->Arg(1'000'000)->Iterations(kRuns)->Unit(benchmark::kMillisecond);

// The fastest of a few runs of fn, in milliseconds.
template <typename Fn>
double BestMs(Fn&& fn) {
    double best = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        fn();
        best = std::min(best, MillisecondsSince(start));
    }
    return best;
}

void BM_SaveToExcel(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    zq7::SampleState samples;
    zq7::LoadDataFile(samples, DataFile(lines));
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("export.TXT"));
    const QString workbook = dir.filePath(QStringLiteral("export.XLS"));

    const double textMs = BestMs([&] { zq7::WriteTextExport(text, samples); });
    double best = 1e300;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!zq7::ExportExcel(workbook, samples).ok) state.SkipWithError("export failed");
        best = std::min(best, MillisecondsSince(start));
    }
    state.SetItemsProcessed(state.iterations() * lines);
    state.counters["best_ms"] = best;
    state.counters["text_ms"] = textMs;
    state.counters["x_text"] = best / textMs;
}
BENCHMARK(BM_SaveToExcel)->Arg(1'000'000)->Iterations(kRuns)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
