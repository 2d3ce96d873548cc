#pragma once

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "common/grid/Grid.h"
#include "common/time/Timer.h"
#include "monitor/core/RegisterTable.h"

namespace zq7 {

struct MonitorState;

// Columns of the parameter editor's grid sprdMap; row r is register r.
constexpr int kParamNameCol = 1;
constexpr int kParamDescriptionCol = 2;
constexpr int kParamValueCol = 3;
constexpr int kParamRangeCol = 4;

// Back colours of the VALUE cells: registers the operator may change, and 18 and 19.
constexpr Rgb kParamReadWriteBack = 0x80FF00;
constexpr Rgb kParamReadOnlyBack = 0xACFFFF;

// What a click on the editor's grid does.
struct ParamClick {
    std::optional<QString> message;        // the new caption of lblMsg; nothing keeps it
    std::optional<RegisterEditor> dialog;  // the edit dialog to show
};

// The parameter editor without its window: the register grid, the load and unload steps, the
// refresh from ParameterStore and the click dispatch. It never talks to the meter: it queues the
// sweep at load, and the polling engine asks for a refresh through tmrRefresh. It shows only
// values read from the selected meter since it was loaded, and hands only those to a dialog.
class ParamEditor {
public:
    static constexpr int kRefreshMs = 50;

    // parameterStore is the main window's register grid (value column 2, row r = register r).
    ParamEditor(MonitorState& state, const Grid& parameterStore, TimerFactory& timers);
    // Unloads.
    ~ParamEditor();
    ParamEditor(const ParamEditor&) = delete;
    ParamEditor& operator=(const ParamEditor&) = delete;

    Grid sprdMap;

    // The load of the window: row 9 hidden, the grid refreshed, the sweep of the selected meter
    // queued, the editor open for the engine's refresh requests.
    void Load();
    // ParamEditorOpen is False (the engine ends the sweep) and no refresh runs any more.
    void Unload();

    // ParameterStore's values of the selected meter, decoded, into the VALUE column; a register
    // not read from it since the load shows an empty cell.
    void RefreshParameterGrid();

    // The grid's Click(Col, Row): sets ParamRow and, for a register with a dialog, ParamValue.
    // A register not read from the selected meter opens no dialog and says so.
    ParamClick Click(int col, int row);

    // Where the refresh tells the window why a parameter read or write was given up ("Meter 5
    // does not answer.", "Meter 5 refuses the request.").
    std::function<void(const QString&)> ShowMessage;

    // The one-shot refresh request that the polling engine switches on.
    Timer& tmrRefresh() { return *tmrRefresh_; }

    // The stored text of register reg as the last refresh found it; empty when it was not read
    // from the selected meter since the load.
    const QString& ShownStoreText(int reg) const;

private:
    void tmrRefresh_Timer();

    MonitorState& state_;
    const Grid& parameterStore_;
    std::unique_ptr<Timer> tmrRefresh_;
    // ParameterStore at the last refresh. The polling between refreshes writes the polled
    // meters' range and present value into it; the dialogs must start from the selected meter's.
    std::array<QString, kMeterRegisterCount> shownStore_;
    // The number of the last read stored before the load: only later reads are shown.
    double readsBeforeLoad_ = 0;
};

}  // namespace zq7
