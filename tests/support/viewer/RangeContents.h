#pragma once

#include "viewer/core/SampleState.h"

#include <QString>

#include <vector>

namespace zq7::test {

// The selected range as plain vectors, for comparing in one expectation.
inline std::vector<double> RangeValuesOf(const SampleState& state) {
    std::vector<double> values;
    for (qsizetype k = 0; k < state.RangeValues.size(); ++k)
        values.push_back(state.RangeValues[k]);
    return values;
}

inline std::vector<QString> RangeLabelsOf(const SampleState& state) {
    std::vector<QString> labels;
    for (qsizetype k = 0; k < state.RangeLabels.size(); ++k)
        labels.push_back(state.RangeLabels[k]);
    return labels;
}

}  // namespace zq7::test
