#include "viewer/core/DataLineChunk.h"

#include "common/datalog/DataLogLine.h"

#include <array>
#include <cstring>

namespace zq7 {
namespace {

// Each part of a time stamp is kept to this many characters (a good one has 10 or 8): a field of
// megabytes would otherwise cost its size again in every label, list cell and measure made of it.
constexpr std::size_t kStampPartChars = 32;
// A value is read from this many characters of its field: a value the monitor writes has fewer
// than 25, and more only hold the digits of a line that never ends.
constexpr std::size_t kValueChars = 64;
constexpr std::size_t kFields = 4;
static_assert(2 * kStampPartChars + kValueChars + kFields <= kBoundedLineBytes);

std::string_view KeptStampPart(std::string_view field) {
    return DataLogLine::StampPart(field).substr(0, kStampPartChars);
}

std::string_view KeptValue(std::string_view field) {
    return field.substr(0, kValueChars);
}

void AcceptLine(std::string_view line, DataLineChunk& chunk,
                std::array<std::string_view, kFields>& fields) {
    if (!DataLogLine::Split(line, fields)) return;
    const qsizetype index = chunk.size();
    chunk.times.Append(KeptStampPart(fields[0]), KeptStampPart(fields[1]));
    chunk.values.push_back(DataLogLine::Value(KeptValue(fields[2])));
    if (chunk.times.Compare(index, chunk.minIndex) < 0) chunk.minIndex = index;
    if (chunk.times.Compare(index, chunk.maxIndex) > 0) chunk.maxIndex = index;
}

}  // namespace

void DataLineChunk::Clear() {
    values.clear();
    times.Clear();
    minIndex = 0;
    maxIndex = 0;
}

void DataLineChunk::KeepFirst(qsizetype count) {
    if (count >= size()) return;
    values.resize(static_cast<std::size_t>(count));
    times.KeepFirst(count);
    minIndex = 0;
    maxIndex = 0;
    for (qsizetype i = 1; i < count; ++i) {
        if (times.Compare(i, minIndex) < 0) minIndex = i;
        if (times.Compare(i, maxIndex) > 0) maxIndex = i;
    }
}

void ParseDataLines(std::string_view text, DataLineChunk& chunk) {
    std::array<std::string_view, kFields> fields;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const auto* cr = static_cast<const char*>(std::memchr(p, '\r', end - p));
        const char* const lineEnd = cr == nullptr ? end : cr;
        AcceptLine(std::string_view(p, static_cast<std::size_t>(lineEnd - p)), chunk, fields);
        p = lineEnd + (cr != nullptr);
        if (cr != nullptr && p < end && *p == '\n') ++p;
    }
}

void BoundLineStart(std::string& line) {
    std::array<std::string_view, kFields + 1> fields;
    std::size_t count = 0;
    std::size_t start = 0;
    for (; count < fields.size(); ++count) {
        const std::size_t tab = line.find('\t', start);
        fields[count] = std::string_view(line).substr(start, tab - start);
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    // A fifth field already: the line gives no sample, however it ends.
    if (count >= kFields) {
        line.assign(kFields, '\t');
        return;
    }
    std::string kept;
    kept.reserve(2 * kStampPartChars + kValueChars + kFields);
    for (std::size_t field = 0; field <= count; ++field) {
        if (field > 0) kept += '\t';
        if (field < 2) kept += KeptStampPart(fields[field]);
        if (field == 2) kept += KeptValue(fields[field]);
    }
    line = std::move(kept);
}

}  // namespace zq7
