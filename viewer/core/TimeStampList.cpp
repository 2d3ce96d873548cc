/*
 * Stores time stamps compactly. Append packs a stamp that fits kShape into the integer its 14
 * digits make. Any other text goes into otherBytes_, with its end offset in otherEnds_; stamps_
 * then holds kOther plus the stamp's index among these other stamps. Bytes rebuilds either kind of
 * stamp as text, and operator[], Serial and Compare read through Bytes or straight from the
 * number. The other stamps' slices stay in list order, which KeepFirst relies on when it cuts the
 * tail and Append of a list relies on when it shifts indices and offsets.
 */
#include "viewer/core/TimeStampList.h"

#include "viewer/core/HugePages.h"
#include "viewer/core/XLabels.h"

namespace zq7 {
namespace {

// Each 'd' takes one digit and every other character must match exactly; position 10 is the blank
// between date and time, which belongs to neither part.
constexpr std::string_view kShape = "dddd-dd-dd dd:dd:dd";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The 14 digits of date and time as one number, when together they have the shape.
std::optional<std::uint64_t> Pack(std::string_view date, std::string_view time) {
    // The exact sizes keep the reads date[i] and time[i - 11] inside both views. Digits are taken
    // left to right, so the year is most significant; a number of at most 14 digits stays below
    // 10^14, far under the kOther bit.
    if (date.size() != 10 || time.size() != 8) return std::nullopt;
    std::uint64_t digits = 0;
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        // Position 10 is the joining blank, which Pack does not read.
        if (i == 10) continue;
        const char c = i < 10 ? date[i] : time[i - 11];
        if (kShape[i] != 'd') {
            if (c != kShape[i]) return std::nullopt;
        } else if (IsDigit(c)) {
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        } else {
            return std::nullopt;
        }
    }
    return digits;
}

// Works from the last position back, so each 'd' takes the lowest digit left; all 19 characters of
// buffer are written, and the returned view lives only as long as buffer.
std::string_view Unpack(std::uint64_t digits, TimeStampList::Buffer& buffer) {
    for (std::size_t i = kShape.size(); i-- > 0;) {
        if (kShape[i] == 'd') {
            buffer[i] = static_cast<char>('0' + digits % 10);
            digits /= 10;
        } else {
            buffer[i] = kShape[i];
        }
    }
    return std::string_view(buffer.data(), buffer.size());
}

}  // namespace

QString TimeStampList::operator[](qsizetype i) const {
    Buffer buffer;
    // buffer is local, so the view is copied into the QString before returning.
    const std::string_view stamp = Bytes(i, buffer);
    return QString::fromLatin1(stamp.data(), static_cast<qsizetype>(stamp.size()));
}

std::string_view TimeStampList::Bytes(qsizetype i, Buffer& buffer) const {
    const std::uint64_t stamp = stamps_[static_cast<std::size_t>(i)];
    if ((stamp & kOther) == 0) return Unpack(stamp, buffer);
    const std::size_t other = stamp & ~kOther;
    // An other stamp's slice starts where the previous one ends, or at 0 for the first. Example:
    // with otherEnds_ {4, 8}, index 1 gives substr(4, 4).
    const std::size_t begin = other == 0 ? 0 : otherEnds_[other - 1];
    return std::string_view(otherBytes_).substr(begin, otherEnds_[other] - begin);
}

std::optional<SerialTime> TimeStampList::Serial(qsizetype i) const {
    std::uint64_t stamp = stamps_[static_cast<std::size_t>(i)];
    if ((stamp & kOther) != 0) {
        Buffer buffer;
        return ParseStampBytes(Bytes(i, buffer));
    }
    // A packed stamp has the shape already: only its numbers are left to check, without the
    // detour through its text (ranges cut millions of stamps).
    auto take = [&stamp](std::uint64_t digits) {
        // Each call peels the lowest group of digits: seconds first, then minutes, and so on, with
        // the year's 4 digits last.
        const auto value = static_cast<int>(stamp % digits);
        stamp /= digits;
        return value;
    };
    DateTimeParts parts;
    parts.second = take(100);
    parts.minute = take(100);
    parts.hour = take(100);
    parts.day = take(100);
    parts.month = take(100);
    parts.year = take(10000);
    // Pack checked only that these are digits, so a value such as month 13 is refused here.
    if (!IsValidDateTime(parts)) return std::nullopt;
    return ToSerialTime(parts);
}

int TimeStampList::Compare(qsizetype a, qsizetype b) const {
    const std::uint64_t stampA = stamps_[static_cast<std::size_t>(a)];
    const std::uint64_t stampB = stamps_[static_cast<std::size_t>(b)];
    // Packed stamps have one shape: their texts compare as their numbers.
    if (((stampA | stampB) & kOther) == 0) return stampA < stampB ? -1 : stampA > stampB ? 1 : 0;
    Buffer bufferA;
    Buffer bufferB;
    // If either stamp is not packed, both are compared as bytes.
    return Bytes(a, bufferA).compare(Bytes(b, bufferB));
}

void TimeStampList::Append(std::string_view date, std::string_view time) {
    if (const std::optional<std::uint64_t> digits = Pack(date, time)) {
        stamps_.push_back(*digits);
        return;
    }
    // The new index is the count of other stamps so far, which is the size of otherEnds_ before
    // the push.
    stamps_.push_back(kOther | otherEnds_.size());
    otherBytes_.append(date);
    otherBytes_.push_back(' ');
    otherBytes_.append(time);
    otherEnds_.push_back(otherBytes_.size());
}

void TimeStampList::Append(const TimeStampList& other) {
    // Only stamps from first on came from other, and only those need their index shifted.
    const std::size_t first = stamps_.size();
    stamps_.insert(stamps_.end(), other.stamps_.begin(), other.stamps_.end());
    if (other.otherEnds_.empty()) return;
    // The other stamps of other go after those of this list.
    const std::uint64_t othersBefore = otherEnds_.size();
    for (std::size_t i = first; i < stamps_.size(); ++i)
        if ((stamps_[i] & kOther) != 0) stamps_[i] += othersBefore;
    const std::size_t bytesBefore = otherBytes_.size();
    otherBytes_ += other.otherBytes_;
    for (const std::size_t end : other.otherEnds_)
        otherEnds_.push_back(bytesBefore + end);
}

// A count at or above the size changes nothing.
void TimeStampList::KeepFirst(qsizetype count) {
    if (count >= size()) return;
    stamps_.resize(static_cast<std::size_t>(count));
    // The other stamps are in list order: those kept run up to the last one still listed.
    std::size_t others = 0;
    for (std::size_t i = stamps_.size(); i-- > 0;) {
        if ((stamps_[i] & kOther) != 0) {
            others = (stamps_[i] & ~kOther) + 1;
            break;
        }
    }
    otherEnds_.resize(others);
    // The bytes are cut to the end of the last slice kept, or emptied when none is left.
    otherBytes_.resize(others == 0 ? 0 : otherEnds_.back());
}

void TimeStampList::Reserve(qsizetype count) {
    stamps_.reserve(static_cast<std::size_t>(count));
    // Passes the whole reserved block to AskForHugePages: its address and its size in bytes.
    AskForHugePages(stamps_.data(), stamps_.capacity() * sizeof(std::uint64_t));
}

void TimeStampList::Clear() {
    stamps_.clear();
    otherBytes_.clear();
    otherEnds_.clear();
}

void TimeStampList::ShrinkToFit() {
    stamps_.shrink_to_fit();
    otherBytes_.shrink_to_fit();
    otherEnds_.shrink_to_fit();
}

}  // namespace zq7
