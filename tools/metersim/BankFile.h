#pragma once

#include "tools/metersim/Meter.h"

#include <QString>

#include <optional>

namespace zq7::metersim {

// Reads the bank file (format in README.md). Nothing, with the reason in *error, when the file
// cannot be read or any entry is out of place: a typo must not silently change the simulation.
std::optional<MeterBank> LoadBank(const QString& path, QString* error);

}  // namespace zq7::metersim
