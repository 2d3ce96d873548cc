#pragma once

#include "monitor/core/LiveGraph.h"

#include <QString>

#include <array>
#include <optional>

namespace zq7 {

// Data-log files that could not be written in the last cycle that wrote or tried to write lines.
struct LogFailure {
    int files = 0;  // 0: every line was written
    QString first;  // "<file>: <reason>" of the first file that failed
    bool operator==(const LogFailure&) const = default;
};

// What the single view shows of the selected meter: the large value, the HI, GO, LO and ERROR
// lamps, and the unit when the meter's input type gives one.
struct SelectedMeterDisplay {
    QString pv;
    std::array<bool, 4> lamps{};
    std::optional<QString> unit;
};

// The main window as the monitor's session sees it: what it shows and the one entry it reads.
class MonitorView : public LiveGraphView {
public:
    // Panels 1 to 5 of StatusBar1.
    virtual void SetStatusPanel(int panel, const QString& text) = 0;
    // mOnlinePortOpen and btnMenu(3) offer to close the port while it is open, else to open it.
    virtual void ShowPortOpen(bool open) = 0;
    // The commands, the Save Start button and the single-meter panel of the offline or online
    // window.
    virtual void ShowOnlineState(bool online) = 0;
    // mSetMulti and btnMenu(0).
    virtual void EnableUsableMeterCommand(bool enabled) = 0;
    // The caption of lblMC_No: the selected meter's number.
    virtual void SetMeterNoCaption(const QString& caption) = 0;
    virtual void ShowSelectedMeter(const SelectedMeterDisplay& display) = 0;
    // btnStart offers to stop the graph while it runs, else to start it.
    virtual void ShowGraphStarted(bool started) = 0;
    // btnDSave_Start offers to stop logging while it is on, else to start it.
    virtual void ShowSaving(bool saving) = 0;
    // shpSend back colour 255 and tmrBall_Send on.
    virtual void LightSendLamp() = 0;
    // shpRecv back colour &HFF00 and tmrBall_Recv on.
    virtual void LightRecvLamp() = 0;
    // Switches the parameter editor's one-shot tmrRefresh on, when the editor is open.
    virtual void StartParameterRefresh() = 0;
    // Why data-log lines are failing; no files once lines are written again.
    virtual void ShowLogFailure(const LogFailure& failure) = 0;
    // The serial device vanished while the port was open (the serial layer's description), shown
    // until the port is open again; nullopt: nothing to show.
    virtual void ShowDeviceLost(const std::optional<QString>& description) = 0;
    // A message box with the text alone and OK.
    virtual void ShowMessage(const QString& text) = 0;
    // The text of txtGrpInterval, the graph interval in seconds, as the operator left it.
    virtual QString GraphIntervalText() const = 0;
};

}  // namespace zq7
