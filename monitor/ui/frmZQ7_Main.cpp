#include "monitor/ui/frmZQ7_Main.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include "common/datalog/DataLogLine.h"
#include "common/shell/RunApp.h"
#include "common/text/NumberText.h"
#include "common/time/Clock.h"
#include "common/time/QtTimers.h"
#include "common/ui/ChartWidget.h"
#include "common/ui/GridView.h"
#include "common/ui/Lamp.h"
#include "common/ui/WaitCursor.h"
#include "common/ui/WindowPlacement.h"
#include "monitor/core/CommDataView.h"
#include "monitor/core/GraphMaxPointsFile.h"
#include "monitor/core/PollingEngine.h"
#include "monitor/core/PortSettings.h"
#include "monitor/core/SaveSettings.h"
#include "monitor/core/UsableMeters.h"
#include "monitor/serial/QtSerialLink.h"
#include "monitor/ui/ButtonColor.h"
#include "monitor/ui/frmZQ7_About.h"
#include "monitor/ui/frmZQ7_Multi.h"
#include "monitor/ui/frmZQ7_P_Main.h"
#include "monitor/ui/frmZQ7_PassChk.h"
#include "monitor/ui/frmZQ7_PassMdy.h"
#include "monitor/ui/frmZQ7_SetDSave.h"
#include "monitor/ui/frmZQ7_SetMeter.h"
#include "monitor/ui/frmZQ7_SetPort.h"

namespace zq7 {
namespace {

constexpr int kRefreshMs = 50;
constexpr int kBallMs = 100;
constexpr int kDispGraphMs = 500;
constexpr int kEmptyGraphPoints = 10;
constexpr int kPortPanel = 3;
constexpr int kMessagePanel = 4;

constexpr Rgb kUnlockedBack = 0xC0FFC0;
constexpr Rgb kLockedBack = 0x8080FF;
constexpr Rgb kSendLit = 0x0000FF;
constexpr Rgb kRecvLit = 0x00FF00;

const QString kPortOpen = QStringLiteral("Port Open");
const QString kPortClose = QStringLiteral("Port Close");
const QString kStartGraph = QStringLiteral("&Start Graph");
const QString kSaveStart = QStringLiteral("Save Start");

}  // namespace

struct frmZQ7_Main::DefaultServices {
    explicit DefaultServices(const QString& programFolder) : link(programFolder) {}
    Services AsServices() { return Services{timers, waiter, clock, link}; }

    QtTimerFactory timers;
    SleepWaiter waiter;
    SystemClock clock;
    QtSerialLink link;
};

frmZQ7_Main::frmZQ7_Main(ProgramFolder folder, QWidget* parent)
    : frmZQ7_Main(folder, std::make_unique<DefaultServices>(folder.Path()), nullptr, parent) {}

frmZQ7_Main::frmZQ7_Main(ProgramFolder folder, Services services, QWidget* parent)
    : frmZQ7_Main(std::move(folder), nullptr, &services, parent) {}

frmZQ7_Main::frmZQ7_Main(ProgramFolder folder, std::unique_ptr<DefaultServices> owned,
                         const Services* injected, QWidget* parent)
    : QMainWindow(parent),
      folder_(std::move(folder)),
      owned_(std::move(owned)),
      services_(injected ? *injected : owned_->AsServices()),
      grids_(state_),
      sprdCommDGrid_(0, 0),
      tmrRefresh_(services_.timers.CreateTimer(kRefreshMs)),
      tmrBall_Send_(services_.timers.CreateTimer(kBallMs)),
      tmrBall_Recv_(services_.timers.CreateTimer(kBallMs)),
      tmrDispGraph_(services_.timers.CreateTimer(kDispGraphMs)),
      graph_(state_, grids_, services_.clock, *this),
      logger_(state_, grids_, services_.clock) {
    setObjectName(QStringLiteral("frmZQ7_Main"));
    setWindowTitle(QStringLiteral("ZQ7 VK2.0.0"));
    tmrRefresh_->SetHandler([this] { tmrRefresh_Timer(); });
    tmrBall_Send_->SetHandler([this] { tmrBall_Send_Timer(); });
    tmrBall_Recv_->SetHandler([this] { tmrBall_Recv_Timer(); });
    tmrDispGraph_->SetHandler([this] { tmrDispGraph_Timer(); });

    BuildMenus();
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(BuildButtonBar());
    auto* middle = new QHBoxLayout;
    middle->addWidget(BuildSelectMeterFrame());
    middle->addWidget(BuildSinglePanel(), 1);
    layout->addLayout(middle, 1);
    layout->addWidget(BuildCommPanel());
    picComm->hide();
    setCentralWidget(central);
    BuildStatusBar();
    ShowLockState();
    resize(1100, 760);

    Form_Load();
}

frmZQ7_Main::~frmZQ7_Main() {
    // The views hold references to the grids, which go before the window's children do.
    delete takeCentralWidget();
    tmrRefresh_->Stop();
    tmrBall_Send_->Stop();
    tmrBall_Recv_->Stop();
    tmrDispGraph_->Stop();
}

void frmZQ7_Main::Form_Load() {
    OpenInAvailableArea(*this, size());
    grids_.sprdStatus.SetColHidden(kStatusModelCol, true);
    graph_.GraphMaxPoints = LoadGraphMaxPoints(folder_).points;
    LoadSaveSettings(folder_, state_);
    ShowSaveSettings();
    LoadPortSettingsIntoState();
    engine_ = std::make_unique<PollingEngine>(state_, grids_, *this, services_.link, sprdCommDGrid_,
                                              services_.timers, services_.waiter);
    connect(&services_.link, &SerialLink::DataReceived, this,
            [this] { engine_->OnDataReceived(); });
    LoadUsableMeters();
    SetOnlineState(false);
    InitCommDataView(sprdCommDGrid_);
    tmrDispGraph_->Start();
}

void frmZQ7_Main::LoadPortSettingsIntoState() {
    const LoadedPortSettings loaded = LoadPortSettings(folder_);
    state_.Port = loaded.settings;
    ShowPortSettings(loaded.fromFile);
}

void frmZQ7_Main::ShowPortSettings(bool readFromFile) {
    SetStatusPanel(1, state_.Port.PortName);
    SetStatusPanel(2, state_.Port.SettingsText());
    SetStatusPanel(5, RtsPanelText(state_.Port.PortRTSControl, readFromFile));
}

void frmZQ7_Main::LoadUsableMeters() {
    const std::vector<int> meters = LoadUsableMeterNumbers(folder_);
    BuildMeterList(std::vector<std::int32_t>(meters.begin(), meters.end()), state_, grids_);
}

void frmZQ7_Main::ShowSaveSettings() {
    const DataSaveFrameTexts frame = DataSaveFrameOf(state_);
    lblDSave_Enable->setText(frame.enable);
    lblDSave_Intv->setText(frame.interval);
    lblDSave_Unit->setText(frame.unit);
    lblDateSave_Enable->setText(frame.byDate);
}

void frmZQ7_Main::closeEvent(QCloseEvent* event) {
    if (state_.LockOn) {
        event->ignore();
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Confirm"), QStringLiteral("Quit?"),
                    QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    if (box.exec() != QMessageBox::Yes) {
        event->ignore();
        return;
    }
    CloseCommPort();
    event->accept();
}

// ---- Engine host ----

void frmZQ7_Main::SetStatusPanel(int panel, const QString& text) {
    if (panel < 1 || panel > int(statusPanels_.size())) return;
    statusPanels_[panel - 1]->setText(text);
}

void frmZQ7_Main::SetPortOpenCaption(const QString& caption) {
    mOnlinePortOpen->setText(caption);
    btnMenu[3]->setText(caption);
}

void frmZQ7_Main::SetOnlineState(bool online) {
    mOnlineMonitoring->setEnabled(online);
    mOnlinePrmt->setEnabled(online);
    btnMenu[4]->setEnabled(online);
    btnMenu[5]->setEnabled(online);
    online_ = online;
    mSetPort->setEnabled(!online);
    btnMenu[2]->setEnabled(!online);
    EnableUsableMeterCommand(!online && !services_.link.IsOpen());
    if (online) {
        graph_.GraphPointCount = 0;
        graph_.GraphRunning = false;
        InitGraph();
    } else {
        state_.SaveActive = false;
        btnDSave_Start->setText(kSaveStart);
    }
    btnDSave_Start->setEnabled(online);
    picSingle->setVisible(online);
    if (online) {
        tmrRefresh_->Start();
    } else {
        tmrRefresh_->Stop();
    }
}

bool frmZQ7_Main::OpenCommPort() {
    const std::optional<int> number = PortNumberOf(state_.Port.PortName);
    if (!number) {
        ShowMessage(QStringLiteral("Invalid port number"));
        return false;
    }
    const SerialLink::OpenResult result = services_.link.Open(*number, state_.Port.SettingsText());
    if (!result.ok || !services_.link.IsOpen()) {
        ShowMessage(result.description);
        return false;
    }
    SetStatusPanel(kPortPanel, QStringLiteral("OPEN"));
    mOnlinePortOpen->setText(kPortClose);
    return true;
}

void frmZQ7_Main::CloseCommPort() {
    engine_->tmrSend().Stop();
    if (services_.link.IsOpen()) {
        services_.link.ClearInput();
        services_.link.Close();
    }
    if (!services_.link.IsOpen()) {
        SetStatusPanel(kPortPanel, QStringLiteral("CLOSE"));
        SetPortOpenCaption(kPortOpen);
        EnableUsableMeterCommand(!online_);
    }
}

void frmZQ7_Main::EnableUsableMeterCommand(bool enabled) {
    mSetMulti->setEnabled(enabled);
    btnMenu[0]->setEnabled(enabled);
}

void frmZQ7_Main::LightSendLamp() {
    shpSend->SetBackColor(kSendLit);
    tmrBall_Send_->Start();
}

void frmZQ7_Main::LightRecvLamp() {
    shpRecv->SetBackColor(kRecvLit);
    tmrBall_Recv_->Start();
}

void frmZQ7_Main::SetMeterNoCaption(const QString& caption) {
    lblMC_No->setText(caption);
}

void frmZQ7_Main::StartParameterRefresh() {
    if (paramEditor_) paramEditor_->tmrRefresh().Start();
}

// ---- Commands ----

void frmZQ7_Main::btnMenu_Click(int index) {
    static constexpr std::array<Handler, 11> kHandlers{
        &frmZQ7_Main::mSetMulti_Click,         &frmZQ7_Main::mSetDSave_Click,
        &frmZQ7_Main::mSetPort_Click,          &frmZQ7_Main::mOnlinePortOpen_Click,
        &frmZQ7_Main::mOnlineMonitoring_Click, &frmZQ7_Main::mOnlinePrmt_Click,
        &frmZQ7_Main::mHelpAbout_Click,        &frmZQ7_Main::mHelpHelp_Click,
        &frmZQ7_Main::mHelpZQ7_M_Click,        &frmZQ7_Main::mHelpGView_Click,
        &frmZQ7_Main::mHelpCommDataView_Click};
    if (index < 0 || index >= int(kHandlers.size())) return;
    (this->*kHandlers[index])();
}

void frmZQ7_Main::mSetMulti_Click() {
    if (state_.LockOn) return;
    frmZQ7_SetMeter dialog(folder_, state_, grids_);
    dialog.exec();
}

void frmZQ7_Main::mSetDSave_Click() {
    if (state_.LockOn) return;
    frmZQ7_SetDSave dialog(folder_, state_);
    if (dialog.exec() != QDialog::Accepted) return;
    ShowSaveSettings();
    btnDSave_Start->setEnabled(DataSaveFrameOf(state_).saveStartEnabled);
}

void frmZQ7_Main::mSetPort_Click() {
    if (state_.LockOn) return;
    // The dialog's own port: the probe never touches the connection's port.
    QtSerialLink probeLink(folder_.Path());
    frmZQ7_SetPort dialog(folder_, state_.Port, probeLink);
    if (dialog.exec() != QDialog::Accepted) return;
    state_.Port = dialog.Result();
    ShowPortSettings(false);
}

void frmZQ7_Main::mSetLock_Click() {
    if (!state_.LockOn) {
        state_.LockOn = true;
        ShowLockState();
        return;
    }
    frmZQ7_PassChk check(folder_);
    if (check.exec() != QDialog::Accepted) return;
    state_.LockOn = false;
    ShowLockState();
}

void frmZQ7_Main::ShowLockState() {
    mSetLock->setText(state_.LockOn ? QStringLiteral("&Lock OFF") : QStringLiteral("&Lock ON"));
    btnLock->setText(state_.LockOn ? QStringLiteral("Lock OFF") : QStringLiteral("Lock ON"));
    SetButtonBackColor(btnLock, state_.LockOn ? kLockedBack : kUnlockedBack);
}

void frmZQ7_Main::mSetPass_Click() {
    frmZQ7_PassMdy dialog(folder_);
    dialog.exec();
}

void frmZQ7_Main::mSetExit_Click() {
    if (state_.LockOn) return;
    close();
}

void frmZQ7_Main::mOnlinePortOpen_Click() {
    if (state_.LockOn) return;
    if (mOnlinePortOpen->text() == kPortOpen) {
        PortOpen();
    } else {
        PortClose();
    }
}

void frmZQ7_Main::PortOpen() {
    // Without a meter to scan the port would stay open with nothing to talk to.
    if (!state_.HasUsedMeters()) {
        ShowMessage(QStringLiteral("No usable meter."));
        return;
    }
    sprdCommDGrid_.SetMaxRows(0);
    state_.PortCloseRequest = false;
    grids_.ClearStatusMarks();
    grids_.ClearCounters();
    if (!OpenCommPort()) return;
    // A new meter list would pull the rows from under the running scan.
    EnableUsableMeterCommand(false);
    SetStatusPanel(kMessagePanel, QStringLiteral("Connection checking ..."));
    SetPortOpenCaption(kPortClose);
    btnStart->setText(kStartGraph);
    graph_.GraphPointCount = 0;
    InitGraph();
    logger_.LastLogTime = 0;
    graph_.LastGraphTime = 0;
    engine_->StartScan();
}

void frmZQ7_Main::PortClose() {
    state_.PortCloseRequest = true;
    if (state_.CommEstablished) return;
    CloseCommPort();
    SetPortOpenCaption(kPortOpen);
}

void frmZQ7_Main::mOnlineMonitoring_Click() {
    if (state_.LockOn) return;
    frmZQ7_Multi dialog(folder_, grids_, services_.timers);
    dialog.exec();
}

void frmZQ7_Main::mOnlinePrmt_Click() {
    if (state_.LockOn) return;
    frmZQ7_P_Main editor(state_, grids_.ParameterStore(), lblMC_No->text(), services_.timers);
    paramEditor_ = &editor;
    editor.exec();
    paramEditor_ = nullptr;
}

void frmZQ7_Main::mHelpAbout_Click() {
    frmZQ7_About about;
    about.exec();
}

void frmZQ7_Main::mHelpHelp_Click() {
    if (state_.LockOn) return;
    RunApp(folder_.FilePath(QStringLiteral("Help/ZQ7VK.chm")), folder_.Path());
}

void frmZQ7_Main::mHelpZQ7_M_Click() {
    RunApp(folder_.FilePath(QStringLiteral("ZQ7_ENG.pdf")), folder_.Path());
}

void frmZQ7_Main::mHelpGView_Click() {
    if (state_.LockOn) return;
    RunApp(folder_.FilePath(QStringLiteral("ZQ7_GView.exe")), folder_.Path());
}

void frmZQ7_Main::mHelpCommDataView_Click() {
    picComm->setHidden(!picComm->isHidden());
}

// ---- Single view and traffic lamps ----

void frmZQ7_Main::sprdStatus_Click(int, int row) {
    if (!state_.CommEstablished) return;
    if (row < 1 || row > state_.MeterLastIndex() + 1) return;
    if (!state_.MeterResponding[static_cast<std::size_t>(row - 1)]) return;
    lblMC_No->setText(grids_.sprdStatus.Text(kStatusMeterCol, row));
    state_.SelectedMeterNo = ReadInt32(lblMC_No->text()).value_or(0);
    state_.PendingCommand = ParamSweepCommand(InputTypeRegister);
    graph_.GraphPointCount = 0;
    InitGraph();
}

void frmZQ7_Main::tmrRefresh_Timer() {
    tmrRefresh_->Stop();
    const int row = grids_.MeterRow(state_.SelectedMeterNo);
    if (row == 0) return;
    const Grid& monitoring = grids_.sprdMonitoring;
    const QString pv = monitoring.Text(kMonitorPvCol, row);
    if (pv != lblPV->text()) lblPV->setText(pv);
    const std::array<Lamp*, 4> lamps{shpHI, shpGO, shpLO, shpErr};
    for (int i = 0; i < int(lamps.size()); ++i) {
        lamps[i]->SetOpaque(NumberPrefix(monitoring.Text(kMonitorHiCol + i, row)) > 0);
    }
    const std::int32_t u = ReadInt32(monitoring.Text(kMonitorDeviceCol, row)).value_or(-1);
    if (u >= 0 && u <= 3) lblUnit->setText(monitoring.Text(kMonitorUnitCol, row));
    tmrRefresh_->Start();
}

void frmZQ7_Main::tmrBall_Send_Timer() {
    tmrBall_Send_->Stop();
    shpSend->SetBackColor(kRgbBlack);
}

void frmZQ7_Main::tmrBall_Recv_Timer() {
    tmrBall_Recv_->Stop();
    shpRecv->SetBackColor(kRgbBlack);
}

void frmZQ7_Main::btnCountClear_Click() {
    grids_.ClearCounters();
}

// ---- Live graph and data logger ----

void frmZQ7_Main::tmrDispGraph_Timer() {
    tmrDispGraph_->Stop();
    graph_.GraphStep(NumberPrefix(txtGrpInterval->text()), lblPV->text());
    // Files that cannot be written are skipped without a word; the next cycle tries again.
    logger_.LoggingStep(mOnlinePortOpen->text() == kPortClose);
    tmrDispGraph_->Start();
}

void frmZQ7_Main::InitGraph() {
    const WaitCursor hourglass;
    Chart1->SetBackColor(ChartWidget::kButtonFace);
    Chart1->SetSecondColor(kRgbWhite);
    Chart1->SetYDecimals(state_.PVDecimals);
    Chart1->SetData(std::vector<double>(kEmptyGraphPoints, kNoValue),
                    QStringList(kEmptyGraphPoints, QString()));
    Chart1->SetCluster(true);
    FormatGraphAxes();
}

void frmZQ7_Main::FormatGraphAxes() {
    Chart1->SetXTitle(QStringLiteral("Time"));
}

void frmZQ7_Main::ShowGraphPoints(const std::vector<double>& values, const QStringList& times) {
    Chart1->SetData(values, times);
}

void frmZQ7_Main::btnStart_Click() {
    if (btnStart->text() == kStartGraph) {
        btnStart->setText(QStringLiteral("&Stop"));
        graph_.GraphPointCount = 0;
        InitGraph();
        graph_.GraphRunning = true;
    } else {
        btnStart->setText(kStartGraph);
        graph_.GraphRunning = false;
    }
}

void frmZQ7_Main::txtGrpInterval_Change() {
    const QString clamped = ClampGraphInterval(txtGrpInterval->text());
    if (clamped != txtGrpInterval->text()) txtGrpInterval->setText(clamped);
}

void frmZQ7_Main::chb3D_Click() {
    Chart1->Set3D(chb3D->isChecked());
}

void frmZQ7_Main::chbScroll_Click() {
    Chart1->SetScrollBar(!Chart1->HasScrollBar());
}

void frmZQ7_Main::btnDSave_Start_Click() {
    const bool start = btnDSave_Start->text() == kSaveStart;
    state_.SaveActive = start;
    btnDSave_Start->setText(start ? QStringLiteral("Stop") : kSaveStart);
}

void frmZQ7_Main::ShowMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok);
    box.exec();
}

}  // namespace zq7
