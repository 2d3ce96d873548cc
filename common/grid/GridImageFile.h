#pragma once

#include <QString>

#include "common/files/WriteResult.h"
#include "common/grid/Grid.h"

namespace zq7 {

// The largest grid image file read: the settings grids are tiny.
inline constexpr qint64 kMaxGridImageBytes = 1024 * 1024;

// Grid image files: the saved settings grids. UTF-8 text, one item a line:
//
//   ZQ7 grid image            magic
//   version 1
//   image whole | data        whole: everything below; data: size and texts only
//   size <cols> <rows>
//   colors <back> <fore>      grid defaults
//   alternate <oddBack> <oddFore> <evenBack> <evenFore>
//   colkind <col> check       kind of the column's data rows, also rows added later
//   hiddenrow <row> | hiddencol <col>
//   height <row> <h> | width <col> <w>
//   span <col> <row> <cols> <rows>
//   text <col> <row> "<text>"    \\ \" \n \r \t and \uXXXX (other control characters) escaped
//   back | fore <col> <row> <rgb>
//   kind <col> <row> text | check
//   align <col> <row> left | center | right
//   font <col> <row> <points>
//   end
//
// Numbers are locale-free decimal text; colours are Windows RGB values (0x00BBGGRR).
// Writes the grid (dataOnly: size and texts) to a temporary file beside path and renames it over
// path, so a failed save leaves the old file whole.
WriteResult SaveGridToFile(const Grid& grid, const QString& path, bool dataOnly);

// Reads a whole or data-only image into grid. A data-only image sets the size and every text
// (cells missing from the file become empty) and keeps the formatting of the cells that stay.
// A file that cannot be read or is not a complete, sound image changes nothing and says why.
WriteResult LoadGridFromFile(Grid& grid, const QString& path);

}  // namespace zq7
