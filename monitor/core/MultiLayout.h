#pragma once

#include "common/grid/Grid.h"

namespace zq7 {

// sprdList of the multi-monitoring window: columns 1-4 hold the left blocks, 6-9 the right ones,
// column 5 is a black gap. Each band of four rows holds two blocks of three rows and a black
// separator row; the last band has none.
constexpr int kMultiCols = 9;
constexpr int kMultiGapCol = 5;
constexpr int kMultiBlockCols = 4;
constexpr int kMultiBlockRows = 3;
constexpr int kMultiBandRows = 4;

constexpr Rgb kMultiFlagOnBack = 0x0000FF;   // red
constexpr Rgb kMultiNoMeterBack = 0x808080;  // grey: the right block of an odd last band
constexpr Rgb kMultiGapBack = kRgbBlack;

// The first column and the top row of a block of four columns by three rows.
struct MultiBlock {
    int col = 1;
    int row = 1;

    friend bool operator==(const MultiBlock&, const MultiBlock&) = default;
};

// The block of the meter at list position p (from 1): the main grids' row p.
MultiBlock BlockOfPosition(int position);

// The block that a click on (col, row) of sprdList picks: the gap column picks the block to its
// left, a separator row the block above it, a header row or column the first blocks.
MultiBlock BlockAtCell(int col, int row);

// MaxRows of sprdList for a number of used meters: whole bands of four rows, less the last
// separator.
int MultiListRows(int meters);

// sprdList as the window loads: sized for the used meters, with the captions, the PV span and
// formats, the grey block when the count is odd, the gap column and the separator rows.
void BuildMultiList(Grid& sprdList, int meters);

// The twelve cells of a block.
void SetBlockBackColor(Grid& sprdList, MultiBlock block, Rgb color);
void SetBlockForeColor(Grid& sprdList, MultiBlock block, Rgb color);

}  // namespace zq7
