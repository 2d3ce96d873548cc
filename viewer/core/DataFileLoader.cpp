#include "viewer/core/DataFileLoader.h"

#include "common/datalog/DataLogLine.h"

#include <QFile>

#include <array>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <string_view>

namespace zq7 {
namespace {

// The fuzz build reads in blocks of a few bytes, so that lines cross block edges.
#ifdef ZQ7_LOADER_BLOCK_BYTES
constexpr qint64 kBlockBytes = ZQ7_LOADER_BLOCK_BYTES;
#else
constexpr qint64 kBlockBytes = 1 << 20;
#endif
// After this many lines the arrays get room for the whole file at the density of these lines.
constexpr qint64 kSampleLines = 4096;

// Reads the file in large blocks and calls onLine(line) for each line, without its end: a line
// ends at CR LF or at a lone CR, a lone LF stays in it, and a last line without an end counts.
// onLine returns false to stop. False when a read failed; the line it cut is dropped.
template <typename OnLine>
bool ForEachLine(QIODevice& file, OnLine&& onLine) {
    // Left unfilled: a small file touches one page of it, not a megabyte.
    const auto block = std::make_unique_for_overwrite<char[]>(kBlockBytes);
    std::string carried;        // the start of a line that runs on into the next block
    bool skipLineFeed = false;  // the previous block ended with CR
    for (;;) {
        const qint64 read = file.read(block.get(), kBlockBytes);
        if (read < 0) return false;
        if (read == 0) break;
        const char* p = block.get();
        const char* const end = p + read;
        if (skipLineFeed && *p == '\n') ++p;
        skipLineFeed = false;
        while (p < end) {
            const auto* cr = static_cast<const char*>(std::memchr(p, '\r', end - p));
            if (cr == nullptr) {
                carried.append(p, end);
                break;
            }
            std::string_view line(p, static_cast<std::size_t>(cr - p));
            if (!carried.empty()) {
                carried.append(line);
                line = carried;
            }
            if (!onLine(line)) return true;
            carried.clear();
            p = cr + 1;
            if (p == end) {
                skipLineFeed = true;
            } else if (*p == '\n') {
                ++p;
            }
        }
    }
    if (!carried.empty()) onLine(std::string_view(carried));
    return true;
}

// Room for the samples of a file of fileBytes whose first bytesSoFar held the samples so far:
// growing arrays of millions of samples step by step costs more than the reading.
// A guess that memory cannot hold is dropped: the arrays then grow as the lines come.
void ReserveForFile(SampleState& state, qint64 fileBytes, qint64 bytesSoFar) {
    const double scale = 1.05 * static_cast<double>(fileBytes) / static_cast<double>(bytesSoFar);
    const auto count = static_cast<qsizetype>(scale * state.LoadCount);
    try {
        state.AllValues.reserve(static_cast<std::size_t>(count));
        state.AllTimes.Reserve(count);
    } catch (const std::bad_alloc&) {
        state.TrimMemory();
    }
}

}  // namespace

DataFileLoadResult LoadDataFile(SampleState& state, const QString& path) {
    QFile file(path);
    return LoadDataFile(state, file);
}

DataFileLoadResult LoadDataFile(SampleState& state, QIODevice& file) {
    state.ResetSamples();

    DataFileLoadResult result;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        result.error = file.errorString();
    } else {
        qsizetype minIndex = 0;
        qsizetype maxIndex = 0;
        qint64 lines = 0;
        qint64 bytes = 0;
        std::array<std::string_view, 4> fields;
        auto acceptLine = [&](std::string_view line) {
            bytes += static_cast<qint64>(line.size()) + 2;
            if (++lines == kSampleLines) ReserveForFile(state, file.size(), bytes);
            if (!DataLogLine::Split(line, fields)) return true;
            if (state.LoadCount == std::numeric_limits<std::int32_t>::max()) return false;
            const qsizetype index = state.LoadCount;
            state.LoadCount += 1;
            state.AllTimes.Append(DataLogLine::StampPart(fields[0]),
                                  DataLogLine::StampPart(fields[1]));
            if (state.AllTimes.Compare(index, minIndex) < 0) minIndex = index;
            if (state.AllTimes.Compare(index, maxIndex) > 0) maxIndex = index;
            state.AllValues.push_back(DataLogLine::Value(fields[2]));
            return true;
        };
        try {
            result.ok = ForEachLine(file, acceptLine);
            if (!result.ok) result.error = file.errorString();
        } catch (const std::bad_alloc&) {
            // Half a file would leave no memory to draw it: the load gives nothing.
            state.ResetSamples();
            result.ok = false;
            result.error = QStringLiteral("Not enough memory for the file.");
        }
        if (state.LoadCount > 0) {
            state.LoadStartTime = state.AllTimes[minIndex];
            state.LoadEndTime = state.AllTimes[maxIndex];
        }
    }

    state.TrimMemory();
    state.RangeLast = state.LoadCount;
    state.Range.AssignBlock(state.AllTimes, 0, state.LoadCount, XLabelFormat::DateTime);
    state.SelStartTime = state.LoadStartTime;
    state.SelEndTime = state.LoadEndTime;
    result.labelFormat = XLabelFormat::DateTime;
    return result;
}

}  // namespace zq7
