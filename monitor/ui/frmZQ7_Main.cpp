/*
 * Runs the main window as the session's view: it builds the controls, creates a MonitorSession
 * over the services and itself, and hands the menu and button commands either to the session or to
 * modal dialogs. The session calls back through the MonitorView methods to change captions, lamps,
 * alerts, the graph and the status panels. State and grids belong to the session and are held here
 * by reference, so they stay valid only while session_ does. While LockOn is set, most commands
 * return at once. Closing the window always goes through the Quit question, asked after the close
 * event has been refused.
 */
#include "monitor/ui/frmZQ7_Main.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>

#include "common/datalog/DataLogLine.h"
#include "common/shell/RunApp.h"
#include "common/time/Clock.h"
#include "common/time/QtTimers.h"
#include "common/ui/ChartWidget.h"
#include "common/ui/DialogParts.h"
#include "common/ui/GridView.h"
#include "common/ui/Lamp.h"
#include "common/ui/MessageBoxes.h"
#include "common/ui/WaitCursor.h"
#include "common/ui/WindowPlacement.h"
#include "monitor/core/SaveSettings.h"
#include "monitor/serial/QtSerialLink.h"
#include "monitor/ui/ButtonColor.h"
#include "monitor/ui/StateCaptions.h"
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

// Each traffic lamp stays lit this many milliseconds: the timer started on send or receive turns
// the lamp back to black on its first tick and stops itself.
constexpr int kBallMs = 100;
// The empty graph drawn by InitGraph has this many points, each kNoValue with a blank time label.
constexpr int kEmptyGraphPoints = 10;

constexpr Rgb kUnlockedBack = 0xC0FFC0;
constexpr Rgb kLockedBack = 0x8080FF;
constexpr Rgb kSendLit = 0x0000FF;
constexpr Rgb kRecvLit = 0x00FF00;

}  // namespace

// The real services, built only by the constructor that takes no Services; owned_ keeps them for
// the life of the window.
struct frmZQ7_Main::DefaultServices {
    // The serial link is built on the program folder's path, as the probe link in mSetPort_Click
    // is.
    explicit DefaultServices(const QString& programFolder) : link(programFolder) {}
    Services AsServices() { return Services{timers, waiter, clock, link}; }

    QtTimerFactory timers;
    SleepWaiter waiter;
    SystemClock clock;
    QtSerialLink link;
};

// Delegates with owned services and no injected set, so services_ is taken from
// owned_->AsServices().
frmZQ7_Main::frmZQ7_Main(ProgramFolder folder, QWidget* parent)
    : frmZQ7_Main(folder, std::make_unique<DefaultServices>(folder.Path()), nullptr, parent) {}

// Nothing is owned here; services_ is initialized from the set passed in while it is still alive,
// inside the delegated constructor.
frmZQ7_Main::frmZQ7_Main(ProgramFolder folder, Services services, QWidget* parent)
    : frmZQ7_Main(std::move(folder), nullptr, &services, parent) {}

// Members are initialized in declaration order, which this chain needs: owned_ before services_,
// services_ before the session and timers, and session_ before state_, grids_ and sprdCommDGrid_,
// which refer into it.
frmZQ7_Main::frmZQ7_Main(ProgramFolder folder, std::unique_ptr<DefaultServices> owned,
                         const Services* injected, QWidget* parent)
    : QMainWindow(parent),
      folder_(std::move(folder)),
      owned_(std::move(owned)),
      services_(injected ? *injected : owned_->AsServices()),
      session_(std::make_unique<MonitorSession>(folder_, services_, *this)),
      state_(session_->State()),
      grids_(session_->Grids()),
      sprdCommDGrid_(session_->CommData()),
      tmrBall_Send_(services_.timers.CreateTimer(kBallMs)),
      tmrBall_Recv_(services_.timers.CreateTimer(kBallMs)) {
    setObjectName(QStringLiteral("frmZQ7_Main"));
    setWindowTitle(QStringLiteral("ZQ7 VK2.0.0"));
    tmrBall_Send_->SetHandler([this] { tmrBall_Send_Timer(); });
    tmrBall_Recv_->SetHandler([this] { tmrBall_Recv_Timer(); });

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
    // The comm data view starts hidden; mHelpCommDataView_Click toggles it.
    picComm->hide();
    layout->addWidget(BuildAlerts());
    setCentralWidget(central);
    BuildStatusBar();
    // Sets the lock button's and menu item's captions and colour from the starting LockOn.
    ShowLockState();
    resize(1100, 760);

    // Load runs last, so any view call the session makes while loading finds its control built.
    Form_Load();
}

frmZQ7_Main::~frmZQ7_Main() {
    // The views hold references to the grids, which go before the window's children do.
    delete takeCentralWidget();
    tmrBall_Send_->Stop();
    tmrBall_Recv_->Stop();
}

// The window is first placed within the available screen area at its present size; after the
// session loads, the Data Save frame shows the loaded settings.
void frmZQ7_Main::Form_Load() {
    OpenInAvailableArea(*this, size());
    session_->Load();
    ShowSaveSettings();
}

void frmZQ7_Main::ShowSaveSettings() {
    // DataSaveFrameOf turns the save settings in state_ into the frame's four texts.
    const DataSaveFrameTexts frame = DataSaveFrameOf(state_);
    lblDSave_Enable->setText(frame.enable);
    lblDSave_Intv->setText(frame.interval);
    lblDSave_Unit->setText(frame.unit);
    lblDateSave_Enable->setText(frame.byDate);
}

void frmZQ7_Main::closeEvent(QCloseEvent* event) {
    // A close that started from a Yes in AskQuit: the port is closed and the window goes.
    if (quitAnswered_) {
        session_->CloseCommPort();
        event->accept();
        return;
    }
    // A question asked inside Qt's close would let a second close through unasked: the close box
    // asks as Quit does, once this close has been refused.
    event->ignore();
    // While locked the close box does nothing; quitQueued_ keeps repeated clicks from queuing more
    // than one question before the first has run.
    if (state_.LockOn || quitQueued_) return;
    quitQueued_ = true;
    // A zero-delay single shot asks the question from the event loop, after this event has
    // returned.
    QTimer::singleShot(0, this, [this] {
        quitQueued_ = false;
        AskQuit();
    });
}

// ---- What the session shows ----

void frmZQ7_Main::SetStatusPanel(int panel, const QString& text) {
    // Panels are numbered from 1; any number outside 1 to 5 is ignored.
    if (panel < 1 || panel > int(statusPanels_.size())) return;
    statusPanels_[panel - 1]->setText(text);
}

void frmZQ7_Main::ShowPortOpen(bool open) {
    mOnlinePortOpen->setText(kPortOpenCaptions.For(open));
    // btnMenu[3] is the Port Open button, which has the same two captions as the menu item.
    btnMenu[3]->setText(kPortOpenCaptions.For(open));
}

void frmZQ7_Main::ShowOnlineState(bool online) {
    // Online enables monitoring, parameters and Save Start and shows the single view; port
    // settings can change only while offline (btnMenu[2]).
    mOnlineMonitoring->setEnabled(online);
    mOnlinePrmt->setEnabled(online);
    btnMenu[4]->setEnabled(online);
    btnMenu[5]->setEnabled(online);
    mSetPort->setEnabled(!online);
    btnMenu[2]->setEnabled(!online);
    btnDSave_Start->setEnabled(online);
    picSingle->setVisible(online);
}

void frmZQ7_Main::EnableUsableMeterCommand(bool enabled) {
    mSetMulti->setEnabled(enabled);
    btnMenu[0]->setEnabled(enabled);
}

void frmZQ7_Main::SetMeterNoCaption(const QString& caption) {
    lblMC_No->setText(caption);
}

void frmZQ7_Main::ShowSelectedMeter(const SelectedMeterDisplay& display) {
    lblPV->setText(display.pv);
    // The lamps take display.lamps in this order: HI, GO, LO, ERROR.
    const std::array<Lamp*, 4> lamps{shpHI, shpGO, shpLO, shpErr};
    for (std::size_t i = 0; i < lamps.size(); ++i) {
        lamps[i]->SetOpaque(display.lamps[i]);
    }
    // Without a unit, the label keeps its last text.
    if (display.unit) lblUnit->setText(*display.unit);
}

void frmZQ7_Main::ShowGraphStarted(bool started) {
    btnStart->setText(kGraphCaptions.For(started));
}

void frmZQ7_Main::ShowSaving(bool saving) {
    btnDSave_Start->setText(kSaveCaptions.For(saving));
}

void frmZQ7_Main::LightSendLamp() {
    // tmrBall_Send_Timer turns the lamp back to black on the timer's tick.
    shpSend->SetBackColor(kSendLit);
    tmrBall_Send_->Start();
}

void frmZQ7_Main::LightRecvLamp() {
    shpRecv->SetBackColor(kRecvLit);
    tmrBall_Recv_->Start();
}

void frmZQ7_Main::StartParameterRefresh() {
    // Only while the parameter editor is open; at any other time the request is dropped.
    if (paramEditor_) paramEditor_->tmrRefresh().Start();
}

void frmZQ7_Main::ShowLogFailure(const LogFailure& failure) {
    // Example: one failed file gives "Data save failed: <name>", three give "Data save failed for
    // 3 files; the first: <name>". A count of zero clears and hides the line.
    const QString text = failure.files == 1
                             ? QStringLiteral("Data save failed: %1").arg(failure.first)
                             : QStringLiteral("Data save failed for %1 files; the first: %2")
                                   .arg(failure.files)
                                   .arg(failure.first);
    ShowAlert(lblLogFailure, failure.files > 0 ? text : QString());
}

void frmZQ7_Main::ShowDeviceLost(const std::optional<QString>& description) {
    // No description clears the line; a description is followed by the note that polling and
    // saving wait for Port Open.
    ShowAlert(
        lblDeviceLost,
        description
            ? QStringLiteral("%1 Polling and data save stopped until Port Open.").arg(*description)
            : QString());
}

void frmZQ7_Main::ShowAlert(QLabel* alert, const QString& text) {
    alert->setText(text);
    alert->setToolTip(text);
    alert->setVisible(!text.isEmpty());
    // isHidden, not isVisible: isVisible is false for both lines while picAlerts itself is hidden,
    // so the frame could never be shown again.
    picAlerts->setVisible(!lblLogFailure->isHidden() || !lblDeviceLost->isHidden());
}

void frmZQ7_Main::ShowMessage(const QString& text) {
    // Qualified so that it calls the free function, not this method.
    zq7::ShowMessage(text);
}

QString frmZQ7_Main::GraphIntervalText() const {
    return txtGrpInterval->text();
}

// ---- Commands ----

void frmZQ7_Main::btnMenu_Click(int index) {
    // Index i runs the handler of btnMenu[i]; the order must match kButtons in the layout file:
    // Setting 0 to 2, Online 3 to 5, Helper 6 to 10.
    static constexpr std::array<Handler, 11> kHandlers{
        &frmZQ7_Main::mSetMulti_Click,         &frmZQ7_Main::mSetDSave_Click,
        &frmZQ7_Main::mSetPort_Click,          &frmZQ7_Main::mOnlinePortOpen_Click,
        &frmZQ7_Main::mOnlineMonitoring_Click, &frmZQ7_Main::mOnlinePrmt_Click,
        &frmZQ7_Main::mHelpAbout_Click,        &frmZQ7_Main::mHelpHelp_Click,
        &frmZQ7_Main::mHelpZQ7_M_Click,        &frmZQ7_Main::mHelpGView_Click,
        &frmZQ7_Main::mHelpCommDataView_Click};
    // An out-of-range index, or a click while IsBehindModal reports the window as behind a modal
    // dialog, does nothing.
    if (index < 0 || index >= int(kHandlers.size()) || IsBehindModal(*this)) return;
    (this->*kHandlers[index])();
}

void frmZQ7_Main::mSetMulti_Click() {
    // As in every command that changes settings or goes online, a locked window returns at once;
    // About, the manual, Change Password and the comm view are never refused.
    if (state_.LockOn) return;
    frmZQ7_SetMeter dialog(folder_, state_, grids_);
    dialog.exec();
}

void frmZQ7_Main::mSetDSave_Click() {
    if (state_.LockOn) return;
    frmZQ7_SetDSave dialog(folder_, state_);
    // Only an accepted dialog changes what the frame shows; Save Start then follows
    // saveStartEnabled.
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
    // Only accepted settings reach the session.
    session_->ApplyPortSettings(dialog.Result());
}

// Locking needs no password; unlocking needs frmZQ7_PassChk to be accepted, and Cancel leaves the
// window locked.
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
    mSetLock->setText(kLockMenuCaptions.For(state_.LockOn));
    btnLock->setText(kLockButtonCaptions.For(state_.LockOn));
    SetButtonBackColor(btnLock, state_.LockOn ? kLockedBack : kUnlockedBack);
}

void frmZQ7_Main::mSetPass_Click() {
    frmZQ7_PassMdy dialog(folder_);
    dialog.exec();
}

void frmZQ7_Main::mSetExit_Click() {
    if (state_.LockOn) return;
    AskQuit();
}

void frmZQ7_Main::AskQuit() {
    // One question at a time; whatever arrives while it shows, only Yes ends the program.
    if (askingQuit_) return;
    askingQuit_ = true;
    const bool yes = AskConfirm(QStringLiteral("Quit?"));
    askingQuit_ = false;
    if (!yes) return;
    // Lets the close that follows pass closeEvent; it is never reset, so any later close is
    // accepted too.
    quitAnswered_ = true;
    close();
}

void frmZQ7_Main::mOnlinePortOpen_Click() {
    if (state_.LockOn) return;
    session_->PortOpenOrClose();
}

void frmZQ7_Main::mOnlineMonitoring_Click() {
    if (state_.LockOn) return;
    frmZQ7_Multi dialog(folder_, grids_, services_.timers);
    dialog.exec();
}

void frmZQ7_Main::mOnlinePrmt_Click() {
    if (state_.LockOn) return;
    // The editor's address is kept only while exec runs, so StartParameterRefresh can reach its
    // refresh timer; it is cleared before the editor leaves scope.
    frmZQ7_P_Main editor(state_, grids_.ParameterStore(), session_->MeterNoCaption(),
                         services_.timers);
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
    // Help and Graph Viewer are refused while locked; the manual opens either way.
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
    // The clicked row selects the meter; the column is not used.
    session_->SelectMeter(row);
}

void frmZQ7_Main::tmrBall_Send_Timer() {
    // One tick is enough: the timer stops and the lamp stays black until the next send.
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

void frmZQ7_Main::InitGraph() {
    // The wait cursor shows until this method returns.
    const WaitCursor hourglass;
    Chart1->SetBackColor(ChartWidget::kButtonFace);
    Chart1->SetSecondColor(kRgbWhite);
    Chart1->SetYDecimals(state_.PVDecimals);
    // The empty graph: kEmptyGraphPoints points of kNoValue with blank time labels, so the chart
    // has axes before any data.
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
    session_->StartStopGraph();
}

void frmZQ7_Main::txtGrpInterval_Change() {
    // The text is replaced only when ClampGraphInterval returns something else, so an entry it
    // accepts is left as typed.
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
    session_->StartStopSaving();
}

}  // namespace zq7
