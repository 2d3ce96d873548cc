#include "viewer/core/SettingsGridFile.h"

#include "common/grid/GridImageFile.h"

#include <QDir>

namespace zq7 {

WriteResult LoadSettingsGrid(Grid& grid, const QString& path, int cols, int rows) {
    // A data-only image keeps the formatting of the grid it is read into.
    Grid image(0, 0);
    image.CopyFrom(grid);
    const WriteResult loaded = LoadGridFromFile(image, path);
    if (!loaded.ok) return loaded;
    if (image.MaxCols() < cols || image.MaxRows() < rows) {
        return {false, QStringLiteral("%1 is too small for the settings: %2 columns, %3 rows")
                           .arg(QDir::toNativeSeparators(path))
                           .arg(image.MaxCols())
                           .arg(image.MaxRows())};
    }
    grid.CopyFrom(image);
    return loaded;
}

}  // namespace zq7
