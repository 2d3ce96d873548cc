#pragma once

#include "monitor/core/MultiColorChooser.h"

namespace zq7 {

// The colour chooser on Qt's colour dialog; closing it without OK is Cancel.
class QtColorChooser final : public ColorChooser {
public:
    std::optional<Rgb> ShowColor(Rgb initial) override;
};

}  // namespace zq7
