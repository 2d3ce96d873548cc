#pragma once

#include "common/time/SerialTime.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zq7 {

// The time stamps of the loaded samples (AllTimes), packed: a stamp of the form
// "dddd-dd-dd dd:dd:dd" (d a digit) is kept as the number its 14 digits make, 8 bytes, and its text
// is made again when asked for; any other text is kept as it was read. Nothing is checked.
class TimeStampList {
public:
    // Room for the text of a packed stamp.
    using Buffer = std::array<char, 19>;

    qsizetype size() const { return static_cast<qsizetype>(stamps_.size()); }
    bool empty() const { return stamps_.empty(); }

    // The stamp at index i (from 0).
    QString operator[](qsizetype i) const;
    // The Latin-1 bytes of the stamp at index i, made in buffer when the stamp is packed.
    std::string_view Bytes(qsizetype i, Buffer& buffer) const;
    // The stamp read with ParseTimeStamp.
    std::optional<SerialTime> Serial(qsizetype i) const;
    // The stamps at a and b compared as texts by character codes: < 0, 0 or > 0.
    int Compare(qsizetype a, qsizetype b) const;

    // Appends the stamp made of date, one blank and time.
    void Append(std::string_view date, std::string_view time);
    // Appends the stamps of other, in their order.
    void Append(const TimeStampList& other);
    // Keeps the first count stamps only.
    void KeepFirst(qsizetype count);
    // Room for count stamps, so that the list grows only once.
    void Reserve(qsizetype count);
    // Empties the list; its memory is kept for the next stamps.
    void Clear();
    // Gives back the memory that the stamps do not use.
    void ShrinkToFit();

private:
    // A stamp that is not packed: this flag and its index among the other stamps.
    static constexpr std::uint64_t kOther = std::uint64_t{1} << 63;

    std::vector<std::uint64_t> stamps_;
    std::string otherBytes_;
    std::vector<std::size_t> otherEnds_;
};

}  // namespace zq7
