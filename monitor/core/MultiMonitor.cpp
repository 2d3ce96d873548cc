/*
 * Drives the multi-monitoring list. Load builds the layout for as many meters as sprdMonitoring
 * has rows, applies the stored colours and starts a 500 ms timer. The timer's handler copies each
 * meter's row of the main grids into its block. A right-click stores a block's corner in
 * ColorBlockCol and ColorBlockRow. ChangeBlockColor recolours that block and then saves the
 * colours of every block.
 */
#include "monitor/core/MultiMonitor.h"

#include "common/text/NumberText.h"
#include "common/time/Timer.h"
#include "monitor/core/MeterGrids.h"
#include "monitor/core/MultiColorChooser.h"
#include "monitor/core/MultiLayout.h"

namespace zq7 {
namespace {

constexpr int kRefreshMs = 500;
constexpr int kFlagCount = 4;  // HI, GO, LO, ERROR

}  // namespace

MultiMonitor::MultiMonitor(ProgramFolder folder, const MeterGrids& grids, TimerFactory& timers,
                           ColorChooser& chooser)
    : sprdList(kMultiCols, 0),
      folder_(std::move(folder)),
      grids_(grids),
      chooser_(chooser),
      tmrRefresh_(timers.CreateTimer(kRefreshMs)) {
    tmrRefresh_->SetHandler([this] { Refresh(); });
}

MultiMonitor::~MultiMonitor() = default;

int MultiMonitor::UsedMeters() const {
    return grids_.sprdMonitoring.MaxRows();
}

MultiColorLoad MultiMonitor::Load() {
    BuildMultiList(sprdList, UsedMeters());
    const MultiColorLoad loaded = LoadMultiColors(folder_, sprdList, UsedMeters());
    tmrRefresh_->Start();
    return loaded;
}

void MultiMonitor::Refresh() {
    // The timer stops while the copy runs and restarts at the end, so the next interval counts
    // from the end of this refresh.
    tmrRefresh_->Stop();
    const Grid& monitoring = grids_.sprdMonitoring;
    const int n = UsedMeters();
    for (int p = 1; p <= n; ++p) {
        const auto [c0, r0] = BlockOfPosition(p);
        sprdList.SetText(c0 + 1, r0,
                         NumberText(RoundToInteger(NumberPrefix(monitoring.Text(0, p)))));
        sprdList.SetText(c0 + 3, r0, grids_.sprdStatus.Text(kStatusStsCol, p));
        const QString pv = monitoring.Text(kMonitorPvCol, p);
        if (!pv.isEmpty()) sprdList.SetText(c0, r0 + 1, pv);
        sprdList.SetText(c0 + 3, r0 + 1, monitoring.Text(kMonitorUnitCol, p));
        for (int f = 0; f < kFlagCount; ++f) {
            // Flag f reads the column at HI plus f. A positive value paints its cell red;
            // otherwise the cell takes the block's first-cell back colour, which a chosen block
            // colour also set.
            const bool on = RoundToInteger(NumberPrefix(monitoring.Text(kMonitorHiCol + f, p))) > 0;
            sprdList.SetBackColor(c0 + f, r0 + 2,
                                  on ? kMultiFlagOnBack : sprdList.BackColor(c0, r0));
        }
    }
    tmrRefresh_->Start();
}

void MultiMonitor::PickBlock(int col, int row) {
    const MultiBlock block = BlockAtCell(col, row);
    ColorBlockCol = block.col;
    ColorBlockRow = block.row;
}

std::optional<WriteResult> MultiMonitor::ChangeBlockColor(BlockColor property) {
    const bool back = property == BlockColor::Back;
    const Rgb start = back ? sprdList.BackColor(ColorBlockCol, ColorBlockRow)
                           : sprdList.ForeColor(ColorBlockCol, ColorBlockRow);
    const std::optional<Rgb> chosen = chooser_.ShowColor(start);
    // Cancel leaves both the block and the file unchanged.
    if (!chosen) return std::nullopt;
    const MultiBlock block{ColorBlockCol, ColorBlockRow};
    if (back) {
        SetBlockBackColor(sprdList, block, *chosen);
    } else {
        SetBlockForeColor(sprdList, block, *chosen);
    }
    return SaveMultiColors(folder_, sprdList, UsedMeters());
}

}  // namespace zq7
