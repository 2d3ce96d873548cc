#pragma once

#include "common/files/ProgramFolder.h"
#include "common/files/TextLines.h"
#include "common/grid/Grid.h"
#include "monitor/core/MultiColorFile.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace zq7 {

class ColorChooser;
class MeterGrids;
class Timer;
class TimerFactory;

// The logic of the multi-monitoring window: one block per used meter in sprdList, refreshed every
// 500 ms from the main window's meter grids, which it only reads, and the blocks' colours, which
// the operator changes through the colour chooser and which MultiColor.CFG keeps per list
// position.
class MultiMonitor {
public:
    enum class BlockColor { Back, Fore };

    MultiMonitor(ProgramFolder folder, const MeterGrids& grids, TimerFactory& timers,
                 ColorChooser& chooser);
    ~MultiMonitor();

    Grid sprdList;
    // The block right-clicked last: its first column and top row; 0 until the first click.
    std::int32_t ColorBlockCol = 0;
    std::int32_t ColorBlockRow = 0;

    Timer& tmrRefresh() { return *tmrRefresh_; }

    // Lays the blocks out for the used meters, colours them from MultiColor.CFG and switches the
    // refresh on; the value cells stay empty until its first tick.
    MultiColorLoad Load();

    // The timer's handler: copies each meter's number, status, PV (an empty PV keeps the last
    // one), unit and flags into its block.
    void Refresh();

    // A right-click on sprdList: the block whose colours the next change sets.
    void PickBlock(int col, int row);

    // Asks the chooser for the picked block's colour, starting from its present one; a colour
    // chosen goes to all twelve cells and is saved at once. Nothing when the chooser was
    // cancelled, else how the save went.
    std::optional<WriteResult> ChangeBlockColor(BlockColor property);

private:
    int UsedMeters() const;

    ProgramFolder folder_;
    const MeterGrids& grids_;
    ColorChooser& chooser_;
    std::unique_ptr<Timer> tmrRefresh_;
};

}  // namespace zq7
