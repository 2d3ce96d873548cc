#pragma once

// Files and clocks the benchmarks share.
#include "common/datalog/DataLogLine.h"

#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdlib>
#include <map>

namespace zq7::bench {

// A data-log file as the monitor writes it: one line a second with varied values, a no-value
// mark among them. Made once per line count.
inline const QString& DataFile(int lines) {
    static QTemporaryDir dir;
    static std::map<int, QString> files;
    auto [it, added] = files.try_emplace(lines, dir.filePath(QString::number(lines) + ".ZQ7"));
    if (!added) return it->second;
    QFile file(it->second);
    if (!file.open(QIODevice::WriteOnly)) std::abort();
    const SerialTime start = ToSerialTime({2024, 3, 5, 14, 7, 30});
    const char16_t* values[] = {u"12.34", u"-0.5", u"100", u"0", u"1234.567", u"1E+308"};
    QByteArray chunk;
    for (int k = 0; k < lines; ++k) {
        chunk += DataLogLine::Format(start + k / 86400.0, values[k % 6], u"mV");
        if (chunk.size() > (1 << 20)) {
            file.write(chunk);
            chunk.clear();
        }
    }
    file.write(chunk);
    return it->second;
}

inline double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace zq7::bench
