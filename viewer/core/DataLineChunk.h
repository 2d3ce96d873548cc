#pragma once

#include "viewer/core/NumberPrefixReader.h"
#include "viewer/core/TimeStampList.h"

#include <string>
#include <string_view>
#include <vector>

namespace zq7 {

// Each part of a time stamp is kept to this many characters after its leading blanks (a good one
// has 10 or 8): a line that never ends must not hold the file, and a label made of two parts stays
// short enough for every list, chart and workbook cell.
constexpr std::size_t kStampPartChars = 1024;

// The samples of the four-field lines of one piece of a data-log file, in file order, and the
// indices (within the piece) of the first smallest and the first largest time stamp.
struct DataLineChunk {
    std::vector<double> values;
    TimeStampList times;
    qsizetype minIndex = 0;
    qsizetype maxIndex = 0;

    qsizetype size() const { return static_cast<qsizetype>(values.size()); }
    // Appends the sample of a line with these date and time parts, as kept, and this value.
    void Add(std::string_view date, std::string_view time, double value);
    // Empties the chunk; its memory is kept for the next piece.
    void Clear();
    // Keeps the first count samples only.
    void KeepFirst(qsizetype count);
};

// Reads the lines of text into chunk, after what it holds. A line ends at CR, and an LF right
// after a CR belongs to that line end; text that does not end in CR ends with its last line.
// A line counts when it splits at TAB into exactly four fields. Of each line only what a sample
// is made of is read: each time-stamp part after its leading blanks (kept to kStampPartChars),
// and the number at the start of the value field, whatever its length.
void ParseDataLines(std::string_view text, DataLineChunk& chunk);

// A line read as its bytes come, for a line that runs on longer than is kept of a line without
// an end: only what its sample is made of is kept (its fields counted, its time-stamp parts as
// kept, its value as read so far), so that a line that never ends costs a few kilobytes, not the
// file, and still gives the sample of the whole line.
class LongLine {
public:
    bool Started() const { return started_; }
    // Reads the next bytes of the line; none of them ends it.
    void Add(std::string_view bytes);
    // The line ended: its sample, when it has four fields, goes into chunk after what it holds.
    // The next bytes added start another line.
    void End(DataLineChunk& chunk);

private:
    bool started_ = false;
    std::size_t tabs_ = 0;
    std::string date_;
    std::string time_;
    NumberPrefixReader value_;
};

}  // namespace zq7
