#pragma once

#include "common/datalog/DataLogLine.h"

#include <cmath>
#include <functional>
#include <span>

namespace zq7 {

// The values of a chart's points, point i at X = i, read where their owner keeps them: a chart
// of millions of points holds no copy of them. The owner keeps them valid while they are shown.
class PointValues {
public:
    PointValues() = default;
    explicit PointValues(std::span<const double> values)
        : values_(values.data()), count_(static_cast<int>(values.size())) {}
    PointValues(int count, std::function<double(int point)> valueOf)
        : valueOf_(std::move(valueOf)), count_(count) {}

    int size() const { return count_; }
    double operator[](int point) const {
        return values_ != nullptr ? values_[point] : valueOf_(point);
    }

private:
    const double* values_ = nullptr;
    std::function<double(int point)> valueOf_;
    int count_ = 0;
};

// Whether a value is drawn: kNoValue and values that are not finite are gaps.
inline bool IsShownValue(double value) {
    return value != kNoValue && std::isfinite(value);
}

}  // namespace zq7
