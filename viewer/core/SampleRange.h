#pragma once

#include "viewer/core/TimeStampList.h"
#include "viewer/core/XLabels.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zq7 {

// The samples of the selected range, as indices into AllValues and AllTimes, and the format of
// their X labels. A range that is one block of the file (always after a load) holds no indices.
class SampleRange {
public:
    qsizetype size() const;
    bool empty() const { return size() == 0; }
    // AllValues/AllTimes index of the range's k-th sample.
    qsizetype Index(qsizetype k) const {
        return block_ ? first_ + k : indices_[static_cast<std::size_t>(k)];
    }

    // The index of the first sample when the range is one block of the file.
    std::optional<qsizetype> BlockStart() const {
        return block_ ? std::optional<qsizetype>(first_) : std::nullopt;
    }

    XLabelFormat Format() const { return format_; }
    // Serial time of the range's first sample; nothing when its stamp cannot be read.
    std::optional<SerialTime> FirstTime() const { return t0_; }

    // The block of count samples from index first.
    void AssignBlock(const TimeStampList& times, qsizetype first, qsizetype count,
                     XLabelFormat format);
    // The samples at these indices, ascending.
    void Assign(const TimeStampList& times, std::vector<std::int32_t> indices, XLabelFormat format);
    // The same samples, labelled in another format.
    void SetFormat(XLabelFormat format) { format_ = format; }

private:
    void ReadFirstTime(const TimeStampList& times);

    bool block_ = true;
    qsizetype first_ = 0;
    qsizetype count_ = 0;
    std::vector<std::int32_t> indices_;
    XLabelFormat format_ = XLabelFormat::DateTime;
    std::optional<SerialTime> t0_;
};

// RangeValues: the values of the range's samples, read through the range.
class RangeValueList {
public:
    RangeValueList(const std::vector<double>& values, const SampleRange& range)
        : values_(values), range_(range) {}

    qsizetype size() const { return range_.size(); }
    bool empty() const { return range_.empty(); }
    double operator[](qsizetype k) const {
        return values_[static_cast<std::size_t>(range_.Index(k))];
    }
    // The values where they are kept, when the range is one block of the file (as after a load).
    std::optional<std::span<const double>> Block() const {
        const std::optional<qsizetype> first = range_.BlockStart();
        if (!first) return std::nullopt;
        return std::span<const double>(values_).subspan(static_cast<std::size_t>(*first),
                                                        static_cast<std::size_t>(size()));
    }

private:
    const std::vector<double>& values_;
    const SampleRange& range_;
};

// RangeLabels: the X labels of the range's samples, made when asked for from their time stamps
// in the range's format, so that a range of millions of samples holds no label texts.
class RangeLabelList {
public:
    RangeLabelList(const TimeStampList& times, const SampleRange& range)
        : times_(times), range_(range) {}

    qsizetype size() const { return range_.size(); }
    bool empty() const { return range_.empty(); }
    QString operator[](qsizetype k) const;
    XLabelFormat Format() const { return range_.Format(); }

private:
    const TimeStampList& times_;
    const SampleRange& range_;
};

}  // namespace zq7
