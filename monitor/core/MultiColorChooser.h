#pragma once

#include "common/grid/Grid.h"

#include <optional>

namespace zq7 {

// The colour dialog of the multi-monitoring window: it starts from a colour and gives the one
// chosen, or nothing on Cancel. Tests put in answers of their own.
class ColorChooser {
public:
    virtual ~ColorChooser() = default;
    virtual std::optional<Rgb> ShowColor(Rgb initial) = 0;
};

}  // namespace zq7
