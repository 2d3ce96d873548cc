/*
 * Maps meter list positions to four-by-three blocks of sprdList and cells back to blocks, sizes
 * the list for a meter count, and builds its layout. Positions alternate left and right, two per
 * four-row band. BuildMultiList sets widths and heights, the black gap, the grey unused block, the
 * captions, the PV span and the separator rows. The colour setters cover a block's twelve cells.
 */
#include "monitor/core/MultiLayout.h"

namespace zq7 {
namespace {

// The view takes pixels: a block column is 15 characters of the default font wide, the gap 0.83;
// the PV row is 90 points high, a separator row 4.09.
constexpr double kPixelsPerChar = 8;
constexpr double kPixelsPerPoint = 96.0 / 72.0;
constexpr double kBlockColWidth = 15 * kPixelsPerChar;
constexpr double kGapColWidth = 0.83 * kPixelsPerChar;
constexpr double kPvRowHeight = 90 * kPixelsPerPoint;
constexpr double kSeparatorRowHeight = 4.09 * kPixelsPerPoint;
constexpr double kPvFontSize = 72;

void CaptionCell(Grid& grid, int col, int row, const QString& caption) {
    grid.SetText(col, row, caption);
    grid.SetAlign(col, row, CellAlign::Center);
}

void FormatBlock(Grid& grid, MultiBlock block) {
    const int c0 = block.col;
    const int r0 = block.row;
    CaptionCell(grid, c0, r0, QStringLiteral("Meter"));
    CaptionCell(grid, c0 + 1, r0, QString());
    CaptionCell(grid, c0 + 2, r0, QStringLiteral("Status"));
    CaptionCell(grid, c0 + 3, r0, QString());
    grid.AddSpan(c0, r0 + 1, 3, 1);
    grid.SetAlign(c0, r0 + 1, CellAlign::Right);
    grid.SetFontSize(c0, r0 + 1, kPvFontSize);
    CaptionCell(grid, c0, r0 + 2, QStringLiteral("HI"));
    CaptionCell(grid, c0 + 1, r0 + 2, QStringLiteral("GO"));
    CaptionCell(grid, c0 + 2, r0 + 2, QStringLiteral("LO"));
    CaptionCell(grid, c0 + 3, r0 + 2, QStringLiteral("ERR"));
}

}  // namespace

MultiBlock BlockOfPosition(int position) {
    // Position 3 gives band 1, side 0: column 1, row 5; position 4 gives column 6, row 5.
    const int band = (position - 1) / 2;
    const int side = (position - 1) % 2;
    return {(kMultiBlockCols + 1) * side + 1, kMultiBandRows * band + 1};
}

MultiBlock BlockAtCell(int col, int row) {
    // Rounds down to the block grid: the gap column 5 gives (4/5)*5+1 = 1 and separator row 4
    // gives row 1; column or row 0 also gives 1, as integer division truncates toward zero.
    return {((col - 1) / (kMultiBlockCols + 1)) * (kMultiBlockCols + 1) + 1,
            ((row - 1) / kMultiBandRows) * kMultiBandRows + 1};
}

int MultiListRows(int meters) {
    // Five meters: (4/2+1)*4-1 = 11 rows, three bands without the last separator.
    return ((meters - 1) / 2 + 1) * kMultiBandRows - 1;
}

void BuildMultiList(Grid& sprdList, int meters) {
    sprdList.SetMaxCols(kMultiCols);
    for (int col = 1; col <= kMultiCols; ++col)
        sprdList.SetColWidth(col, col == kMultiGapCol ? kGapColWidth : kBlockColWidth);
    sprdList.SetMaxRows(MultiListRows(meters));
    const int rows = sprdList.MaxRows();
    sprdList.SetBlockBackColor(kMultiGapCol, 1, kMultiGapCol, rows, kMultiGapBack);
    // An odd count leaves the last band's right block without a meter; rows-2 to rows are its
    // three rows, columns 6 to 9.
    if (meters % 2 != 0) {
        sprdList.SetBlockBackColor(kMultiGapCol + 1, rows - 2, kMultiCols, rows, kMultiNoMeterBack);
    }
    for (int r = 1; r <= rows; r += kMultiBandRows) {
        sprdList.SetRowHeight(r + 1, kPvRowHeight);
        FormatBlock(sprdList, {1, r});
        FormatBlock(sprdList, {kMultiGapCol + 1, r});
        // The last band's separator would lie past MaxRows, so it is skipped.
        if (r + 3 <= rows) {
            sprdList.SetBlockBackColor(1, r + 3, kMultiCols, r + 3, kRgbBlack);
            sprdList.SetRowHeight(r + 3, kSeparatorRowHeight);
        }
    }
}

void SetBlockBackColor(Grid& sprdList, MultiBlock block, Rgb color) {
    sprdList.SetBlockBackColor(block.col, block.row, block.col + kMultiBlockCols - 1,
                               block.row + kMultiBlockRows - 1, color);
}

void SetBlockForeColor(Grid& sprdList, MultiBlock block, Rgb color) {
    sprdList.SetBlockForeColor(block.col, block.row, block.col + kMultiBlockCols - 1,
                               block.row + kMultiBlockRows - 1, color);
}

}  // namespace zq7
