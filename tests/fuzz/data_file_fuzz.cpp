// The data-file loader, fed any bytes as a data file, and the range and label work that follows a
// load in the viewer: the X-axis Scale dialog's fields and checks, a range cut in each label
// format, a relabel and every label of the range.
// Each input is loaded three ways, which must give the same samples, time stamps, labels and
// counts: in one block on the calling thread; in blocks of a few bytes, with a line that runs on
// read on as a long line after a few bytes; and in blocks of a few bytes whose lines are read on
// several threads. The first load must give what a plain reader of the file's rule gives.
#include "viewer/core/DataFileLoader.h"
#include "viewer/core/DataLineChunk.h"
#include "viewer/core/SampleState.h"
#include "viewer/core/XLabels.h"
#include "viewer/core/XRange.h"
#include "viewer/core/XRangeDialog.h"

#include <QBuffer>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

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

// The number at the start of a field, read plainly: blanks, tabs and line feeds skipped, a sign,
// then what std::from_chars takes: digits with at most one point, and an exponent. Beyond the
// doubles, a number of 1 or more is an infinity and a smaller one 0.
double PlainNumber(std::string_view field) {
    const std::size_t start = std::min(field.find_first_not_of(" \t\n"), field.size());
    field.remove_prefix(start);
    const bool negative = field.starts_with('-');
    if (field.starts_with('-') || field.starts_with('+')) field.remove_prefix(1);
    // from_chars also takes "inf" and "nan": a number here starts with a digit, or a point and one.
    const auto isDigit = [&field](std::size_t i) {
        return i < field.size() && field[i] >= '0' && field[i] <= '9';
    };
    if (!isDigit(0) && !(field.starts_with('.') && isDigit(1))) return 0;
    double value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error == std::errc::result_out_of_range) {
        const std::string_view number(field.data(), static_cast<std::size_t>(end - field.data()));
        const std::size_t e = std::min(number.find_first_of("eE"), number.size());
        const std::string_view mantissa = number.substr(0, e);
        // The power of ten of the first digit other than 0, and the exponent, capped.
        const long long point = static_cast<long long>(std::min(mantissa.find('.'), e));
        const long long first = static_cast<long long>(mantissa.find_first_of("123456789"));
        long long power = first < point ? point - first - 1 : point - first;
        long long exponent = 0;
        for (const char c : number.substr(std::min(e + 1, number.size())))
            if (c >= '0' && c <= '9') exponent = std::min(exponent * 10 + (c - '0'), 1LL << 50);
        power +=
            number.substr(std::min(e + 1, number.size())).starts_with('-') ? -exponent : exponent;
        value = power >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

// A time-stamp part without its leading blanks, kept as the loader keeps it.
std::string PlainStampPart(std::string_view field) {
    const std::size_t start = std::min(field.find_first_not_of(' '), field.size());
    return std::string(field.substr(start, kStampPartChars));
}

// The samples of a file by its rule, read plainly: a line ends at CR LF or at a lone CR, and a
// last line without an end counts; a line of exactly four TAB-separated fields is a sample of the
// time stamp "date time" and of the number at the start of its value field, 1E+308 meaning no
// value.
void ReadPlainly(std::string_view file, std::vector<std::string>& stamps,
                 std::vector<double>& values) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < file.size()) {
        const std::size_t end = std::min(file.find('\r', start), file.size());
        lines.push_back(file.substr(start, end - start));
        start = end + 1;
        if (start < file.size() && file[start] == '\n') ++start;
    }
    for (const std::string_view line : lines) {
        std::vector<std::string_view> fields;
        std::size_t from = 0;
        for (std::size_t tab = line.find('\t'); tab != std::string_view::npos;
             tab = line.find('\t', from)) {
            fields.push_back(line.substr(from, tab - from));
            from = tab + 1;
        }
        fields.push_back(line.substr(from));
        if (fields.size() != 4) continue;
        stamps.push_back(PlainStampPart(fields[0]) + ' ' + PlainStampPart(fields[1]));
        const double value = PlainNumber(fields[2]);
        values.push_back(value == 1e308 ? 1e108 : value);
    }
}

void ExpectPlainSamples(const SampleState& state, const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> stamps;
    std::vector<double> values;
    ReadPlainly(std::string_view(reinterpret_cast<const char*>(data), size), stamps, values);
    if (state.AllValues.size() != values.size()) Differ("the number of samples, from the plain");
    // Bytes, so that a NaN equals itself and -0 differs from 0.
    if (!values.empty() &&
        std::memcmp(values.data(), state.AllValues.data(), values.size() * sizeof(double)))
        Differ("AllValues, from the plain");
    for (std::size_t i = 0; i < stamps.size(); ++i) {
        TimeStampList::Buffer buffer;
        if (state.AllTimes.Bytes(static_cast<qsizetype>(i), buffer) != stamps[i])
            Differ("AllTimes, from the plain");
    }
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
    ExpectPlainSamples(state, data, size);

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
