// A year of logging at one line a second (31.5 million lines, about 1 GB) opened in the viewer:
// the first open into a fresh viewer, the memory it takes at its peak and per sample, and a
// repeated open of the same file. The file is made in the build folder and deleted afterwards.
#include "common/ui/ChartWidget.h"
#include "viewer/core/ChartSettings.h"
#include "viewer/core/DataFileLoader.h"
#include "viewer/ui/ViewerChart.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr int kDays = 365;
constexpr int kLines = kDays * 86400;

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM").
double StatusBytes(const char* field) {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) std::abort();
    char line[256];
    double bytes = -1;
    const std::size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, field, length) == 0 && line[length] == ':')
            bytes = std::strtod(line + length + 1, nullptr) * 1024;
    }
    std::fclose(status);
    if (bytes < 0) std::abort();
    return bytes;
}

// Starts the peak over again from the present resident memory.
void ResetPeak() {
    std::FILE* clear = std::fopen("/proc/self/clear_refs", "w");
    if (clear == nullptr) return;
    std::fputs("5", clear);
    std::fclose(clear);
}

// The year's file as the monitor writes it, values varied, a no-value mark among them; deleted
// when the benchmark ends.
class YearFile {
public:
    YearFile() : path_(QDir(QStringLiteral(ZQ7_BENCH_BUILD_DIR)).filePath("year.ZQ7")) {
        QFile file(path_);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        const char* values[] = {"12.34", "-0.5", "100", "0", "1234.567", "1E+308"};
        std::string chunk;
        QDate day(2024, 1, 1);
        int k = 0;
        for (int d = 0; d < kDays; ++d, day = day.addDays(1)) {
            const std::string date = day.toString(Qt::ISODate).toStdString();
            for (int second = 0; second < 86400; ++second, ++k) {
                char line[64];
                const int size =
                    std::snprintf(line, sizeof line, "%s\t%02d:%02d:%02d\t%s\tmV\r\n", date.c_str(),
                                  second / 3600, second / 60 % 60, second % 60, values[k % 6]);
                chunk.append(line, static_cast<std::size_t>(size));
            }
            file.write(chunk.data(), static_cast<qint64>(chunk.size()));
            chunk.clear();
        }
    }
    ~YearFile() { QFile::remove(path_); }
    const QString& Path() const { return path_; }

private:
    QString path_;
};

void BM_OpenYear(benchmark::State& state) {
    const YearFile year;
    const QTemporaryDir folder;
    zq7::ChartSettings settings{zq7::ProgramFolder(folder.path())};
    for (auto _ : state) {
        auto samples = std::make_unique<zq7::SampleState>();
        zq7::ChartWidget chart;
        chart.resize(993, 563);
        chart.Set3D(true);
        chart.show();
        QCoreApplication::processEvents();
        const double before = StatusBytes("VmRSS");
        ResetPeak();

        // What a user waits for: the file loaded and the chart drawn.
        const auto openAndDraw = [&] {
            const auto start = std::chrono::steady_clock::now();
            zq7::LoadDataFile(*samples, year.Path());
            zq7::DrawRange(chart, *samples, settings);
            chart.Replot();
            return MillisecondsSince(start);
        };
        state.counters["first_open_ms"] = openAndDraw();
        state.counters["peak_mb"] = (StatusBytes("VmHWM") - before) / 1e6;
        const double drawn = StatusBytes("VmRSS");
        state.counters["bytes_per_sample"] = (drawn - before) / samples->LoadCount;

        state.counters["repeated_open_ms"] = openAndDraw();
        state.counters["reopen_growth_mb"] = (StatusBytes("VmRSS") - drawn) / 1e6;
        if (samples->LoadCount != kLines) state.SkipWithError("not every line was loaded");
    }
}
BENCHMARK(BM_OpenYear)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
