#pragma once

#include "common/files/WriteResult.h"
#include "common/grid/Grid.h"

#include <QString>

namespace zq7 {

// Loads a hidden settings grid from its image file, as LoadGridFromFile does, but only an image
// that has every cell the settings are kept in: at least cols columns and rows data rows. A
// smaller one, damaged or from elsewhere, could not store them, and every save would seem to
// succeed while losing the settings; it is read as damaged: the grid stays as it was, and the
// next save writes it whole.
WriteResult LoadSettingsGrid(Grid& grid, const QString& path, int cols, int rows);

}  // namespace zq7
