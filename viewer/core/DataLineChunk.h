#pragma once

#include "viewer/core/TimeStampList.h"

#include <string>
#include <string_view>
#include <vector>

namespace zq7 {

// The samples of the four-field lines of one piece of a data-log file, in file order, and the
// indices (within the piece) of the first smallest and the first largest time stamp.
struct DataLineChunk {
    std::vector<double> values;
    TimeStampList times;
    qsizetype minIndex = 0;
    qsizetype maxIndex = 0;

    qsizetype size() const { return static_cast<qsizetype>(values.size()); }
    // Empties the chunk; its memory is kept for the next piece.
    void Clear();
    // Keeps the first count samples only.
    void KeepFirst(qsizetype count);
};

// Reads the lines of text into chunk, after what it holds. A line ends at CR, and an LF right
// after a CR belongs to that line end; text that does not end in CR ends with its last line.
// A line counts when it splits at TAB into exactly four fields. Of each line only what a sample
// is made of is read: each time-stamp part after its leading blanks up to 32 characters, and the
// value field up to 64 characters.
void ParseDataLines(std::string_view text, DataLineChunk& chunk);

// Cuts the start of a line whose end has not been read yet down to what a data line can use of
// it: the line, once read to its end, gives the same sample, or none, as the uncut line would.
// A line that never ends thus keeps a few hundred bytes, not the whole file.
void BoundLineStart(std::string& line);
// The most bytes BoundLineStart leaves.
constexpr std::size_t kBoundedLineBytes = 256;

}  // namespace zq7
