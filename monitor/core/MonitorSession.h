#pragma once

#include "common/files/ProgramFolder.h"
#include "common/grid/Grid.h"
#include "monitor/core/DataLogger.h"
#include "monitor/core/EngineHost.h"
#include "monitor/core/LiveGraph.h"
#include "monitor/core/MeterGrids.h"
#include "monitor/core/MonitorState.h"
#include "monitor/core/MonitorView.h"

#include <QMetaObject>
#include <QString>

#include <memory>

namespace zq7 {

class Clock;
class PollingEngine;
class SerialLink;
class Timer;
class TimerFactory;
class Waiter;
struct PortSettings;

// The monitor's run from start-up to shut-down: the shared state, the meter grids and the comm
// data view, the polling engine, the single view's refresh, the live graph and the data logger
// with their 500 ms tick. It opens and closes the port and takes the window offline and online;
// the window shows what it is told and forwards the operator's commands.
class MonitorSession : private EngineHost {
public:
    // Where timers, waits, the time of day and the serial port come from.
    struct Services {
        TimerFactory& timers;
        Waiter& waiter;
        Clock& clock;
        SerialLink& link;
    };

    // Creates the engine and listens to the link.
    MonitorSession(ProgramFolder folder, Services services, MonitorView& view);
    ~MonitorSession() override;
    MonitorSession(const MonitorSession&) = delete;
    MonitorSession& operator=(const MonitorSession&) = delete;

    MonitorState& State() { return state_; }
    MeterGrids& Grids() { return grids_; }
    Grid& CommData();
    PollingEngine& Engine() { return *engine_; }
    LiveGraph& Graph() { return graph_; }
    DataLogger& Logger() { return logger_; }
    Timer& tmrRefresh() { return *tmrRefresh_; }
    Timer& tmrDispGraph() { return *tmrDispGraph_; }

    // The load handler's share: the settings files, the meter list, the window offline, the comm
    // data view's row colours and the 500 ms tick running.
    void Load();
    // Port settings the operator confirmed, shown in the status bar.
    void ApplyPortSettings(const PortSettings& settings);

    // The Port Open / Port Close command: Port Open while the port is closed, else Port Close.
    void PortOpenOrClose();
    void PortOpen();
    void PortClose();
    // True when the port is open; a failure shows the serial layer's description.
    bool OpenCommPort();
    void CloseCommPort() override;
    void SetOnlineState(bool online) override;
    // Whether the port is open, as the command's caption and panel 3 show it.
    void SetPortOpenState(bool open);
    bool IsPortOpen() const { return portOpen_; }

    // A click on row of the meter list: an answering meter becomes the selected one.
    void SelectMeter(int row);
    const QString& MeterNoCaption() const { return meterNoCaption_; }
    // btnStart: Start Graph or Stop.
    void StartStopGraph();
    // btnDSave_Start: Save Start or Stop.
    void StartStopSaving();

private:
    // EngineHost.
    void SetStatusPanel(int panel, const QString& text) override;
    void PortClosed() override;
    void LightSendLamp() override;
    void LightRecvLamp() override;
    void SetMeterNoCaption(const QString& caption) override;
    void StartParameterRefresh() override;

    // The link reported its device gone; the engine has stopped already.
    void DeviceLost(const QString& description);

    void ShowPortSettings(bool readFromFile);
    void LoadUsableMeters();
    // GraphPointCount 0 and InitGraph: the next sample starts a new chart.
    void StartNewGraph();
    void ShowGraphButton();
    void ShowSaveButton();
    void tmrRefresh_Timer();
    void tmrDispGraph_Timer();

    ProgramFolder folder_;
    Services services_;
    MonitorView& view_;
    MonitorState state_;
    MeterGrids grids_;
    std::unique_ptr<PollingEngine> engine_;
    std::unique_ptr<Timer> tmrRefresh_;
    std::unique_ptr<Timer> tmrDispGraph_;
    LiveGraph graph_;
    DataLogger logger_;
    // Files that failed in the last cycle that wrote or tried to write lines.
    int failingLogFiles_ = 0;
    LogFailure shownLogFailure_;
    QMetaObject::Connection dataReceived_;
    QMetaObject::Connection linkLost_;

    bool portOpen_ = false;
    bool online_ = false;
    // btnStart offers Stop: Start Graph was pressed since the last Port Open or Stop.
    bool graphStarted_ = false;
    QString meterNoCaption_;
    // The large value as the single view shows it; the graph samples it. "0" until the first
    // refresh, as the display starts.
    QString displayedPv_ = QStringLiteral("0");
};

}  // namespace zq7
