#pragma once

#include "viewer/core/DataFileLoader.h"
#include "viewer/core/ExportProgress.h"
#include "viewer/core/SampleState.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdio>
#include <utility>
#include <vector>

namespace zq7::test {

// Loads data-log lines "date TAB time TAB value TAB unit" made of (time stamp, value text) pairs
// into state, through a real file in dir.
inline void LoadSamples(SampleState& state, const QTemporaryDir& dir,
                        const std::vector<std::pair<QByteArray, QByteArray>>& samples) {
    QByteArray bytes;
    for (const auto& [stamp, value] : samples) {
        QByteArray line = stamp;
        line.replace(line.indexOf(' '), 1, "\t");
        bytes += line + '\t' + value + "\tmV\r\n";
    }
    const QString path = dir.filePath(QStringLiteral("samples.ZQ7"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();
    LoadDataFile(state, path);
}

// What an export told of its progress; Check() holds it to a total of steps: steady steps up to
// that total, often enough for a dialog to follow.
struct ProgressSeen {
    std::vector<std::pair<qint64, qint64>> told;

    ExportProgress Recorder() {
        return [this](qint64 done, qint64 total) { told.emplace_back(done, total); };
    }
    void Check(qint64 steps, std::size_t atLeast) const {
        ASSERT_GE(told.size(), atLeast);
        qint64 last = 0;
        for (const auto& [done, total] : told) {
            EXPECT_EQ(total, steps);
            EXPECT_GE(done, last);
            EXPECT_LE(done, steps);
            last = done;
        }
        EXPECT_GT(last, steps * 9 / 10);
    }
};

// count samples one second apart from 2024-01-05 00:00:00, sample k with the value k, streamed
// to the file so that a million samples take no memory beyond the loaded state.
inline void LoadCountingSamples(SampleState& state, const QTemporaryDir& dir, int count) {
    const QString path = dir.filePath(QStringLiteral("counting.ZQ7"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray lines;
    char line[64];
    for (int k = 0; k < count; ++k) {
        const int second = k % 86400;
        const int length =
            std::snprintf(line, sizeof line, "2024-01-%02d\t%02d:%02d:%02d\t%d\tmV\r\n",
                          5 + k / 86400, second / 3600, second / 60 % 60, second % 60, k);
        lines.append(line, length);
        if (lines.size() >= (1 << 20)) {
            ASSERT_EQ(file.write(lines), lines.size());
            lines.clear();
        }
    }
    ASSERT_EQ(file.write(lines), lines.size());
    file.close();
    LoadDataFile(state, path);
}

// Whether the peak memory of the process tells what a piece of work took: AddressSanitizer keeps
// freed memory aside for a while.
#ifdef __SANITIZE_ADDRESS__
inline constexpr bool kPeakMemoryMeasurable = false;
#else
inline constexpr bool kPeakMemoryMeasurable = true;
#endif

// The most memory the process has held so far, in bytes.
inline long PeakResidentBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss * 1024L;
}

}  // namespace zq7::test
