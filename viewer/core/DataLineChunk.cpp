/*
 * Turns CR-ended data-log lines into samples. ParseDataLines cuts the text at CR, skipping an LF
 * that follows it, and AcceptLine keeps only the lines that DataLogLine::Split makes four fields
 * of. DataLineChunk::Add appends each sample and keeps the indices of the first smallest and first
 * largest time stamp. LongLine does the same for one line that arrives in several pieces, keeping
 * only its two stamp parts and its value.
 */
#include "viewer/core/DataLineChunk.h"

#include "common/datalog/DataLogLine.h"

#include <array>
#include <cstring>

namespace zq7 {
namespace {

constexpr std::size_t kFields = 4;

std::string_view KeptStampPart(std::string_view field) {
    return DataLogLine::StampPart(field).substr(0, kStampPartChars);
}

// More of a time-stamp part that is kept as it comes: its leading blanks are dropped.
void KeepStampPart(std::string& kept, std::string_view more) {
    // Only the first bytes of a field drop leading blanks; blanks in later pieces are part of the
    // field.
    if (kept.empty()) more = DataLogLine::StampPart(more);
    // The kept part never exceeds kStampPartChars, so the count cannot underflow: with 1000 kept
    // and 50 more, 24 are appended, and once full nothing is.
    kept.append(more.substr(0, kStampPartChars - kept.size()));
}

void AcceptLine(std::string_view line, DataLineChunk& chunk,
                std::array<std::string_view, kFields>& fields) {
    // A line that does not split into four fields gives no sample.
    if (!DataLogLine::Split(line, fields)) return;
    chunk.Add(KeptStampPart(fields[0]), KeptStampPart(fields[1]), DataLogLine::Value(fields[2]));
}

}  // namespace

void DataLineChunk::Add(std::string_view date, std::string_view time, double value) {
    const qsizetype index = size();
    times.Append(date, time);
    values.push_back(value);
    // Strict comparisons keep the first index on ties. The first sample compares with itself and
    // leaves both indices at 0.
    if (times.Compare(index, minIndex) < 0) minIndex = index;
    if (times.Compare(index, maxIndex) > 0) maxIndex = index;
}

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
    // The indices are rebuilt from scratch, since the old ones may point past count.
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
        // Steps past the CR only when one was found.
        p = lineEnd + (cr != nullptr);
        if (cr != nullptr && p < end && *p == '\n') ++p;
    }
}

void LongLine::Add(std::string_view bytes) {
    started_ = true;
    // From a fifth field on nothing is read: the line gives no sample, however it ends.
    while (tabs_ < kFields) {
        const std::size_t tab = bytes.find('\t');
        const std::string_view field = bytes.substr(0, tab);
        // A field cut across Add calls keeps the same tabs_, so its stamp part is appended to what
        // was kept.
        if (tabs_ == 0) KeepStampPart(date_, field);
        if (tabs_ == 1) KeepStampPart(time_, field);
        if (tabs_ == 2) value_.Add(field);
        if (tab == std::string_view::npos) return;
        ++tabs_;
        bytes.remove_prefix(tab + 1);
    }
}

void LongLine::End(DataLineChunk& chunk) {
    // tabs_ of 3 means exactly four fields, since a fifth field raises it to 4.
    if (tabs_ == kFields - 1) chunk.Add(date_, time_, DataLogLine::Value(value_.Text()));
    started_ = false;
    tabs_ = 0;
    date_.clear();
    time_.clear();
    value_.Clear();
}

}  // namespace zq7
