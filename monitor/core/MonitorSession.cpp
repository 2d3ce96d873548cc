/*
 * Ties the monitor window to the polling engine, the live graph and the data logger. It owns the
 * MonitorState and MeterGrids that all three share, and it passes itself to PollingEngine as its
 * EngineHost. tmrRefresh_ repaints the selected meter's panel while online, and tmrDispGraph_
 * samples the graph and runs the logger; each timer stops at the start of its handler and restarts
 * at the end. Load reads the settings files, builds the meter list and starts the graph timer.
 * Port Open clears the marks, opens the link and starts the engine's scan.
 */
#include "monitor/core/MonitorSession.h"

#include "common/text/NumberText.h"
#include "common/time/Clock.h"
#include "common/time/Timer.h"
#include "monitor/core/CommDataView.h"
#include "monitor/core/GraphMaxPointsFile.h"
#include "monitor/core/MonitorView.h"
#include "monitor/core/PollingEngine.h"
#include "monitor/core/PortSettings.h"
#include "monitor/core/SaveSettings.h"
#include "monitor/core/UsableMeters.h"
#include "monitor/serial/SerialLink.h"

namespace zq7 {
namespace {

constexpr int kRefreshMs = 50;
constexpr int kDispGraphMs = 500;
// Status bar panels: 3 shows the port's OPEN or CLOSE state and 4 shows messages.
constexpr int kPortPanel = 3;
constexpr int kMessagePanel = 4;

}  // namespace

MonitorSession::MonitorSession(ProgramFolder folder, Services services, MonitorView& view)
    : folder_(std::move(folder)),
      services_(services),
      view_(view),
      grids_(state_),
      engine_(std::make_unique<PollingEngine>(state_, grids_, static_cast<EngineHost&>(*this),
                                              services_.link, services_.clock, services_.timers,
                                              services_.waiter)),
      tmrRefresh_(services_.timers.CreateTimer(kRefreshMs)),
      tmrDispGraph_(services_.timers.CreateTimer(kDispGraphMs)),
      graph_(state_, grids_, services_.clock, view_),
      logger_(state_, grids_, services_.clock) {
    // Both handlers capture this, so the destructor stops the timers.
    tmrRefresh_->SetHandler([this] { tmrRefresh_Timer(); });
    tmrDispGraph_->SetHandler([this] { tmrDispGraph_Timer(); });
    // Received data goes straight to the engine, which reads and decodes it.
    dataReceived_ = QObject::connect(&services_.link, &SerialLink::DataReceived,
                                     [this] { engine_->OnDataReceived(); });
    // Connected after the engine's own handler, which stops first.
    linkLost_ = QObject::connect(&services_.link, &SerialLink::LinkLost,
                                 [this](const QString& description) { DeviceLost(description); });
}

MonitorSession::~MonitorSession() {
    // The link is held by reference, so its connections are cut before the members they call into
    // are destroyed.
    QObject::disconnect(dataReceived_);
    QObject::disconnect(linkLost_);
    tmrRefresh_->Stop();
    tmrDispGraph_->Stop();
}

Grid& MonitorSession::CommData() {
    return engine_->CommData();
}

void MonitorSession::Load() {
    grids_.sprdStatus.SetColHidden(kStatusModelCol, true);
    // Only the window length is used; the result of a write-back is not shown.
    graph_.GraphMaxPoints = LoadGraphMaxPoints(folder_).points;
    LoadSaveSettings(folder_, state_);
    const LoadedPortSettings loaded = LoadPortSettings(folder_);
    state_.Port = loaded.settings;
    ShowPortSettings(loaded.fromFile);
    LoadUsableMeters();
    SetOnlineState(false);
    InitCommDataView(CommData());
    // The graph timer runs from here on, whether or not the port is open.
    tmrDispGraph_->Start();
}

void MonitorSession::ApplyPortSettings(const PortSettings& settings) {
    state_.Port = settings;
    ShowPortSettings(false);
}

void MonitorSession::ShowPortSettings(bool readFromFile) {
    view_.SetStatusPanel(1, state_.Port.PortName);
    view_.SetStatusPanel(2, state_.Port.SettingsText());
    view_.SetStatusPanel(5, RtsPanelText(state_.Port.PortRTSControl, readFromFile));
}

void MonitorSession::LoadUsableMeters() {
    const std::vector<int> meters = LoadUsableMeterNumbers(folder_);
    BuildMeterList(std::vector<std::int32_t>(meters.begin(), meters.end()), state_, grids_);
}

// ---- Port Open and Port Close ----

void MonitorSession::PortOpenOrClose() {
    if (portOpen_) {
        PortClose();
    } else {
        PortOpen();
    }
}

void MonitorSession::PortOpen() {
    // Without a meter to scan the port would stay open with nothing to talk to.
    if (!state_.HasUsedMeters()) {
        view_.ShowMessage(QStringLiteral("No usable meter."));
        return;
    }
    // The comm data view starts empty for the new session.
    CommData().SetMaxRows(0);
    state_.PortCloseRequest = false;
    grids_.ClearStatusMarks();
    grids_.ClearCounters();
    // If the open fails, the marks and counters stay cleared and no scan starts.
    if (!OpenCommPort()) return;
    view_.ShowDeviceLost(std::nullopt);
    // A new meter list would pull the rows from under the running scan.
    view_.EnableUsableMeterCommand(false);
    view_.SetStatusPanel(kMessagePanel, QStringLiteral("Connection checking ..."));
    graphStarted_ = false;
    ShowGraphButton();
    StartNewGraph();
    // Zero makes the first log line and the first graph sample take the present time as their due
    // time.
    logger_.LastLogTime = 0;
    graph_.LastGraphTime = 0;
    engine_->StartScan();
}

void MonitorSession::PortClose() {
    state_.PortCloseRequest = true;
    if (state_.CommEstablished) return;
    CloseCommPort();
}

bool MonitorSession::OpenCommPort() {
    const std::optional<int> number = PortNumberOf(state_.Port.PortName);
    if (!number) {
        view_.ShowMessage(QStringLiteral("Invalid port number"));
        return false;
    }
    const SerialLink::OpenResult result = services_.link.Open(*number, state_.Port.SettingsText());
    // The open counts as done only if the result reports success and the link also reports itself
    // open.
    if (!result.ok || !services_.link.IsOpen()) {
        view_.ShowMessage(result.description);
        return false;
    }
    SetPortOpenState(true);
    return true;
}

void MonitorSession::CloseCommPort() {
    // Sending stops before the port closes, so no request goes out on a closing port.
    engine_->StopSending();
    if (services_.link.IsOpen()) {
        services_.link.ClearInput();
        services_.link.Close();
    }
    // Checked again after Close, so the state and the meter-list command change only when the port
    // really closed.
    if (!services_.link.IsOpen()) {
        SetPortOpenState(false);
        view_.EnableUsableMeterCommand(!online_);
    }
}

void MonitorSession::PortClosed() {
    // The port was already closed, so only the open state and its display follow here.
    SetPortOpenState(false);
}

void MonitorSession::SetPortOpenState(bool open) {
    portOpen_ = open;
    view_.ShowPortOpen(open);
    view_.SetStatusPanel(kPortPanel, open ? QStringLiteral("OPEN") : QStringLiteral("CLOSE"));
}

void MonitorSession::SetOnlineState(bool online) {
    online_ = online;
    view_.ShowOnlineState(online);
    // A new meter list may be loaded only while offline with the port closed.
    view_.EnableUsableMeterCommand(!online && !portOpen_);
    if (online) {
        // Going online stops the graph and clears its chart. Going offline ends saving and the
        // panel refresh.
        graph_.GraphRunning = false;
        StartNewGraph();
        tmrRefresh_->Start();
    } else {
        state_.SaveActive = false;
        ShowSaveButton();
        tmrRefresh_->Stop();
    }
}

// ---- Device loss ----

void MonitorSession::DeviceLost(const QString& description) {
    // Nothing has answered since the device went: no meter may still read as answering.
    grids_.ClearStatusMarks();
    view_.ShowDeviceLost(description);
}

// ---- Engine host ----

void MonitorSession::SetStatusPanel(int panel, const QString& text) {
    view_.SetStatusPanel(panel, text);
}

void MonitorSession::LightSendLamp() {
    view_.LightSendLamp();
}

void MonitorSession::LightRecvLamp() {
    view_.LightRecvLamp();
}

void MonitorSession::SetMeterNoCaption(const QString& caption) {
    meterNoCaption_ = caption;
    view_.SetMeterNoCaption(caption);
}

void MonitorSession::StartParameterRefresh() {
    view_.StartParameterRefresh();
}

// ---- The single view ----

void MonitorSession::SelectMeter(int row) {
    // The row is 1-based, index + 1. Only a meter that is marked as responding can be selected.
    if (!state_.CommEstablished) return;
    if (row < 1 || row > state_.MeterLastIndex() + 1) return;
    if (!state_.MeterResponding[static_cast<std::size_t>(row - 1)]) return;
    SetMeterNoCaption(grids_.sprdStatus.Text(kStatusMeterCol, row));
    // A caption that does not read as a number selects meter 0.
    state_.SelectedMeterNo = ReadInt32(meterNoCaption_).value_or(0);
    state_.PendingCommand = ParamSweepCommand(InputTypeRegister);
    StartNewGraph();
}

void MonitorSession::tmrRefresh_Timer() {
    // When the selected meter has no row, the handler returns without restarting the timer, so
    // refreshing stops until the next Start.
    tmrRefresh_->Stop();
    const int row = grids_.MeterRow(state_.SelectedMeterNo);
    if (row == 0) return;
    const Grid& monitoring = grids_.sprdMonitoring;
    SelectedMeterDisplay display;
    display.pv = monitoring.Text(kMonitorPvCol, row);
    for (int i = 0; i < int(display.lamps.size()); ++i) {
        display.lamps[static_cast<std::size_t>(i)] =
            NumberPrefix(monitoring.Text(kMonitorHiCol + i, row)) > 0;
    }
    // The unit is shown only when DEVICE reads 0 to 3; otherwise display.unit keeps its default.
    const std::int32_t u = ReadInt32(monitoring.Text(kMonitorDeviceCol, row)).value_or(-1);
    if (u >= 0 && u <= 3) display.unit = monitoring.Text(kMonitorUnitCol, row);
    // The graph timer samples this last painted PV.
    displayedPv_ = display.pv;
    view_.ShowSelectedMeter(display);
    tmrRefresh_->Start();
}

// ---- The live graph and the data logger ----

void MonitorSession::StartNewGraph() {
    graph_.GraphPointCount = 0;
    view_.InitGraph();
}

void MonitorSession::StartStopGraph() {
    graphStarted_ = !graphStarted_;
    ShowGraphButton();
    // Only a start clears the chart; a stop keeps the samples drawn.
    if (graphStarted_) StartNewGraph();
    graph_.GraphRunning = graphStarted_;
}

void MonitorSession::ShowGraphButton() {
    view_.ShowGraphStarted(graphStarted_);
}

void MonitorSession::StartStopSaving() {
    state_.SaveActive = !state_.SaveActive;
    ShowSaveButton();
}

void MonitorSession::ShowSaveButton() {
    view_.ShowSaving(state_.SaveActive);
}

void MonitorSession::tmrDispGraph_Timer() {
    tmrDispGraph_->Stop();
    // The interval comes from the leading number of the box's text.
    graph_.GraphStep(NumberPrefix(view_.GraphIntervalText()), displayedPv_);
    // Files that cannot be written are skipped and the others written; the status bar says why
    // until lines are written again.
    const LogStepResult step = logger_.LoggingStep(portOpen_);
    // Idle ticks that try no file keep the last count. With 2 files failing and a tick that writes
    // nothing, the status still reports 2.
    if (step.written + step.failed > 0) failingLogFiles_ = step.failed;
    const LogFailure failure{failingLogFiles_, logger_.WriteFailure()};
    // The view is told only when the failure state changes, not on every tick.
    if (failure != shownLogFailure_) {
        shownLogFailure_ = failure;
        view_.ShowLogFailure(failure);
    }
    // Restarted last, so the next tick comes 500 ms after this one has finished.
    tmrDispGraph_->Start();
}

}  // namespace zq7
