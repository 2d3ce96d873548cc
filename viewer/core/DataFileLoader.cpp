#include "viewer/core/DataFileLoader.h"

#include "common/datalog/DataLogLine.h"

#include <QFile>

#include <algorithm>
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
// After this many lines the arrays get room for the whole file at the density of these lines,
// with a margin for the guess.
constexpr qint64 kSampleLines = 4096;
constexpr double kGuessMargin = 0.05;
// How far a guess of the sample count may be off for arrays of about that size to do.
constexpr double kGuessError = 0.01;
// Each part of a time stamp is kept to this many characters (a good one has 10 or 8): a field of
// megabytes would otherwise cost its size again in every label, list cell and measure made of it.
constexpr std::size_t kStampPartChars = 32;

std::string_view KeptStampPart(std::string_view field) {
    return DataLogLine::StampPart(field).substr(0, kStampPartChars);
}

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
// growing arrays of millions of samples step by step costs more than the reading, and so does
// fresh memory: arrays with room for about as many samples already (the last file was like this
// one) are used as they are. Full arrays get room for the rest at the density so far.
// A guess that memory cannot hold is dropped: the arrays then grow as the lines come.
void ReserveForFile(SampleState& state, qint64 fileBytes, qint64 bytesSoFar) {
    const double expected = static_cast<double>(fileBytes) / static_cast<double>(bytesSoFar) *
                            static_cast<double>(state.LoadCount);
    const std::size_t size = state.AllValues.size();
    const std::size_t room = state.AllValues.capacity();
    if (room > size && static_cast<double>(room) >= expected * (1 - kGuessError)) return;
    const auto count =
        std::max(static_cast<std::size_t>(expected * (1 + kGuessMargin)), size + size / 16 + 1);
    try {
        state.AllValues.reserve(count);
        state.AllTimes.Reserve(static_cast<qsizetype>(count));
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
            if (lines > kSampleLines && state.AllValues.size() == state.AllValues.capacity())
                ReserveForFile(state, file.size(), bytes);
            const qsizetype index = state.LoadCount;
            state.LoadCount += 1;
            state.AllTimes.Append(KeptStampPart(fields[0]), KeptStampPart(fields[1]));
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
