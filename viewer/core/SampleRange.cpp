/*
 * A range is either a block, described by first_ and count_, or an explicit list of indices.
 * Assign turns an ascending list with no gaps into a block, so the list's memory is released.
 * Every assignment reads the first sample's serial time again, and RangeLabelList hands that time
 * to XLabel together with each label's stamp.
 */
#include "viewer/core/SampleRange.h"

namespace zq7 {

qsizetype SampleRange::size() const {
    return block_ ? count_ : static_cast<qsizetype>(indices_.size());
}

void SampleRange::AssignBlock(const TimeStampList& times, qsizetype first, qsizetype count,
                              XLabelFormat format) {
    // Swapping with an empty vector frees its memory, which clear would keep.
    std::vector<std::int32_t>().swap(indices_);
    block_ = true;
    first_ = first;
    count_ = count;
    format_ = format;
    ReadFirstTime(times);
}

void SampleRange::Assign(const TimeStampList& times, std::vector<std::int32_t> indices,
                         XLabelFormat format) {
    // The indices must be ascending, so the span equals the count only when there are no gaps.
    // {4,5,6} gives 6 - 4 + 1 = 3, a block from 4 with 3 samples, while {4,6,7} spans 4 for 3
    // indices. The int64 arithmetic keeps the span from overflowing.
    const bool isBlock = indices.empty() || std::int64_t{indices.back()} - indices.front() + 1 ==
                                                static_cast<std::int64_t>(indices.size());
    if (isBlock) {
        AssignBlock(times, indices.empty() ? 0 : indices.front(),
                    static_cast<qsizetype>(indices.size()), format);
        return;
    }
    block_ = false;
    indices_ = std::move(indices);
    format_ = format;
    // This runs after indices_ and block_ are set, because Index(0) reads them.
    ReadFirstTime(times);
}

void SampleRange::ReadFirstTime(const TimeStampList& times) {
    t0_ = empty() ? std::nullopt : times.Serial(Index(0));
}

QString RangeLabelList::operator[](qsizetype k) const {
    TimeStampList::Buffer buffer;
    // Each call decodes its stamp into its own local buffer, and only k == 0 is marked as the
    // first label.
    return XLabel(range_.Format(), times_.Bytes(range_.Index(k), buffer), k == 0,
                  range_.FirstTime());
}

}  // namespace zq7
