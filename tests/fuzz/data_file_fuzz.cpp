// The data-file loader, fed any bytes as a data file, and the range and label work that follows a
// load in the viewer: the X-axis Scale dialog's fields and checks, a range cut in each label
// format, a relabel and every label of the range.
// Each input is loaded three ways, which must give the same samples, time stamps, labels and
// counts: in one block on the calling thread; in blocks of a few bytes, with a line that runs on
// cut down to what a data line uses after a few bytes; and in blocks of a few bytes whose lines
// are read on several threads.
#include "viewer/core/DataFileLoader.h"
#include "viewer/core/SampleState.h"
#include "viewer/core/XLabels.h"
#include "viewer/core/XRange.h"
#include "viewer/core/XRangeDialog.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zq7::fuzz {
namespace {

// The block of the first way: large enough for any input to fit, small enough that ASan's fresh
// memory for every input costs little.
constexpr qint64 kWholeBlockBytes = 1 << 16;
constexpr int kThreads = 3;

DataFileLoadResult Load(SampleState& state, const std::uint8_t* data, std::size_t size,
                        const DataFileLoadOptions& options) {
    QBuffer file;
    file.setData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    return LoadDataFile(state, file, options);
}

void Differ(const char* what) {
    std::fprintf(stderr, "The loads differ in %s\n", what);
    std::abort();
}

// Everything a load leaves, compared between two loads.
void ExpectSameLoad(const SampleState& a, const DataFileLoadResult& resultA, const SampleState& b,
                    const DataFileLoadResult& resultB) {
    if (resultA.ok != resultB.ok) Differ("the result");
    if (a.LoadCount != b.LoadCount) Differ("LoadCount");
    if (a.AllValues.size() != b.AllValues.size() || a.AllTimes.size() != b.AllTimes.size() ||
        a.RangeLabels.size() != b.RangeLabels.size() || a.RangeLast != b.RangeLast)
        Differ("the number of samples");
    // Bytes, so that a NaN equals itself.
    if (!a.AllValues.empty() &&
        std::memcmp(a.AllValues.data(), b.AllValues.data(), a.AllValues.size() * sizeof(double)))
        Differ("AllValues");
    for (qsizetype i = 0; i < a.AllTimes.size(); ++i) {
        if (a.AllTimes[i] != b.AllTimes[i]) Differ("AllTimes");
        if (a.RangeLabels[i] != b.RangeLabels[i]) Differ("RangeLabels");
    }
    if (a.LoadStartTime != b.LoadStartTime || a.LoadEndTime != b.LoadEndTime)
        Differ("the time span");
}

// Asks for every label of the range; a label is made only when asked for.
void ReadLabels(const SampleState& state) {
    qsizetype characters = 0;
    for (qsizetype k = 0; k < state.RangeLabels.size(); ++k)
        characters += state.RangeLabels[k].size();
    (void)characters;
}

void SelectAndLabel(SampleState& state, const XRangeEntry& entry) {
    const XRangeVerdict verdict = CheckXRange(entry, state.LoadStartTime, state.LoadEndTime);
    if (verdict.accepted) {
        state.SelStartTime = verdict.selStart;
        state.SelEndTime = verdict.selEnd;
    }
    for (const XLabelFormat format :
         {XLabelFormat::DateTime, XLabelFormat::Time, XLabelFormat::ElapsedTime}) {
        ApplyXRange(state, format);
        ReadLabels(state);
    }
    RelabelRange(state, XLabelFormat::ElapsedTime);
    ReadLabels(state);
}

}  // namespace
}  // namespace zq7::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zq7;
    using namespace zq7::fuzz;
    // One for the whole program each, as in the viewer, so that loads also reuse memory.
    static SampleState state;
    static SampleState smallBlocks;
    static SampleState threads;
    DataFileLoadOptions whole;
    whole.blockBytes = kWholeBlockBytes;
    whole.threads = 1;
    const DataFileLoadResult result = Load(state, data, size, whole);

    DataFileLoadOptions small;
    small.blockBytes = ZQ7_FUZZ_SMALL_BLOCK_BYTES;
    small.lineBytes = 1;
    small.threads = 1;
    ExpectSameLoad(state, result, smallBlocks, Load(smallBlocks, data, size, small));
    small.threads = kThreads;
    small.lineBytes = kWholeBlockBytes;
    ExpectSameLoad(state, result, threads, Load(threads, data, size, small));

    const XRangeFields fields = XRangeDialogFields(state);
    // What the dialog fills in, then the whole file as typed by hand.
    SelectAndLabel(state, {fields.startDate, fields.startTime, fields.endDate, fields.endTime});
    SelectAndLabel(state, {state.LoadStartTime.left(10), state.LoadStartTime.right(8),
                           state.LoadEndTime.left(10), state.LoadEndTime.right(8)});
    return 0;
}
