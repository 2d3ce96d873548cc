// Loading a data-log file into the viewer: the load itself, the floor of a plain scan of the same
// bytes, and the memory the samples keep.
#include "common/datalog/DataLogLine.h"
#include "viewer/core/DataFileLoader.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

namespace {

// A file as the monitor writes it: one line a second with varied values.
const QString& DataFile(int lines) {
    static QTemporaryDir dir;
    static std::map<int, QString> files;
    auto [it, added] = files.try_emplace(lines, dir.filePath(QString::number(lines) + ".ZQ7"));
    if (!added) return it->second;
    QFile file(it->second);
    if (!file.open(QIODevice::WriteOnly)) std::abort();
    const zq7::SerialTime start = zq7::ToSerialTime({2024, 3, 5, 14, 7, 30});
    const char16_t* values[] = {u"12.34", u"-0.5", u"100", u"0", u"1234.567", u"1E+308"};
    QByteArray chunk;
    for (int k = 0; k < lines; ++k) {
        chunk += zq7::DataLogLine::Format(start + k / 86400.0, values[k % 6], u"mV");
        if (chunk.size() > (1 << 20)) {
            file.write(chunk);
            chunk.clear();
        }
    }
    file.write(chunk);
    return it->second;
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

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// (d) Resident bytes per sample after a load, and what a second load of the same file adds; with
// the time of the first load into fresh memory (the user's case) and of the second.
void BM_ResidentBytesPerSample(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const QString& path = DataFile(lines);
    for (auto _ : state) {
        zq7::SampleState samples;
        const double before = ResidentBytes();
        auto start = std::chrono::steady_clock::now();
        zq7::LoadDataFile(samples, path);
        state.counters["first_load_ms"] = MillisecondsSince(start);
        const double afterFirst = ResidentBytes();
        start = std::chrono::steady_clock::now();
        zq7::LoadDataFile(samples, path);
        state.counters["second_load_ms"] = MillisecondsSince(start);
        const double afterSecond = ResidentBytes();
        state.counters["bytes_per_sample"] = (afterFirst - before) / samples.LoadCount;
        state.counters["second_load_bytes"] = afterSecond - afterFirst;
    }
}
BENCHMARK(BM_ResidentBytesPerSample)->Arg(100'000)->Arg(1'000'000)->Iterations(1);

// (a) LoadDataFile alone.
void BM_LoadDataFile(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const QString& path = DataFile(lines);
    zq7::SampleState samples;
    for (auto _ : state) {
        zq7::LoadDataFile(samples, path);
        benchmark::DoNotOptimize(samples.AllValues.data());
    }
    state.SetItemsProcessed(state.iterations() * lines);
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}
BENCHMARK(BM_LoadDataFile)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// (c) The floor: the same file read in the same blocks, only counting line ends and TABs.
void BM_PlainScan(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const QString& path = DataFile(lines);
    std::string block(1 << 20, '\0');
    for (auto _ : state) {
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
        benchmark::DoNotOptimize(lineEnds);
        benchmark::DoNotOptimize(tabs);
    }
    state.SetItemsProcessed(state.iterations() * lines);
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}
BENCHMARK(BM_PlainScan)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
