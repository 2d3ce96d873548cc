#pragma once

#include "common/files/ProgramFolder.h"
#include "monitor/core/MonitorSession.h"
#include "monitor/core/MonitorView.h"

#include <QKeySequence>
#include <QMainWindow>

#include <array>
#include <memory>

class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace zq7 {

class ChartWidget;
class frmZQ7_P_Main;
class GridView;
class Lamp;
class Timer;

// The operator's station: the monitor's one main window. It shows the session's meters, values,
// graph and state, and offers every command in its menus and its button bar.
class frmZQ7_Main : public QMainWindow, public MonitorView {
    Q_OBJECT

public:
    // Where the session's timers, waits, time of day and serial port come from.
    using Services = MonitorSession::Services;

    // Qt timers, real waits, the system clock and the serial port of the program folder.
    explicit frmZQ7_Main(ProgramFolder folder, QWidget* parent = nullptr);
    frmZQ7_Main(ProgramFolder folder, Services services, QWidget* parent = nullptr);
    ~frmZQ7_Main() override;

    MonitorSession& Session() { return *session_; }

    // MonitorView.
    void SetStatusPanel(int panel, const QString& text) override;
    void ShowPortOpen(bool open) override;
    void ShowOnlineState(bool online) override;
    void EnableUsableMeterCommand(bool enabled) override;
    void SetMeterNoCaption(const QString& caption) override;
    void ShowSelectedMeter(const SelectedMeterDisplay& display) override;
    void ShowGraphStarted(bool started) override;
    void ShowSaving(bool saving) override;
    void LightSendLamp() override;
    void LightRecvLamp() override;
    void StartParameterRefresh() override;
    void ShowLogFailure(const LogFailure& failure) override;
    void ShowDeviceLost(const std::optional<QString>& description) override;
    void ShowMessage(const QString& text) override;
    QString GraphIntervalText() const override;
    void InitGraph() override;
    void ShowGraphPoints(const std::vector<double>& values, const QStringList& times) override;

protected:
    // Accepts only a close that Quit's question was answered Yes for; the close box is refused
    // and asks that question afterwards, unless locked.
    void closeEvent(QCloseEvent* event) override;

private:
    struct DefaultServices;
    using Handler = void (frmZQ7_Main::*)();

    frmZQ7_Main(ProgramFolder folder, std::unique_ptr<DefaultServices> owned,
                const Services* injected, QWidget* parent);

    // Layout.
    void BuildMenus();
    QAction* AddMenuItem(QMenu* menu, const char* name, const QString& caption, Handler handler,
                         const QKeySequence& shortcut = {});
    QWidget* BuildButtonBar();
    QWidget* BuildSelectMeterFrame();
    QWidget* BuildSinglePanel();
    QWidget* BuildLampRow();
    QWidget* BuildGraphControls();
    QGroupBox* BuildDataSaveFrame();
    QWidget* BuildCommPanel();
    QWidget* BuildAlerts();
    void BuildStatusBar();

    // Start-up.
    void Form_Load();
    void ShowSaveSettings();

    // Commands.
    void mSetMulti_Click();
    void mSetDSave_Click();
    void mSetPort_Click();
    void mSetLock_Click();
    void mSetPass_Click();
    void mSetExit_Click();
    // "Quit?": Yes closes the window, No leaves everything as it was.
    void AskQuit();
    void mOnlinePortOpen_Click();
    void mOnlineMonitoring_Click();
    void mOnlinePrmt_Click();
    void mHelpAbout_Click();
    void mHelpHelp_Click();
    void mHelpZQ7_M_Click();
    void mHelpGView_Click();
    void mHelpCommDataView_Click();
    void btnMenu_Click(int index);
    void ShowLockState();
    // One of the red lines above the status bar; an empty text hides it.
    void ShowAlert(QLabel* alert, const QString& text);

    // The single view and the traffic lamps.
    void sprdStatus_Click(int col, int row);
    void tmrBall_Send_Timer();
    void tmrBall_Recv_Timer();
    void btnCountClear_Click();

    // The live graph and the data logger.
    void FormatGraphAxes();
    void btnStart_Click();
    void txtGrpInterval_Change();
    void chb3D_Click();
    void chbScroll_Click();
    void btnDSave_Start_Click();

    ProgramFolder folder_;
    std::unique_ptr<DefaultServices> owned_;
    Services services_;
    std::unique_ptr<MonitorSession> session_;
    // The session's state, which the commands read and the dialogs change, and its grids, which
    // the views show.
    MonitorState& state_;
    MeterGrids& grids_;
    Grid& sprdCommDGrid_;
    std::unique_ptr<Timer> tmrBall_Send_;
    std::unique_ptr<Timer> tmrBall_Recv_;
    frmZQ7_P_Main* paramEditor_ = nullptr;  // the parameter editor while it is open

    // Menus.
    QAction* mSetMulti = nullptr;
    QAction* mSetDSave = nullptr;
    QAction* mSetPort = nullptr;
    QAction* mSetLock = nullptr;
    QAction* mSetPass = nullptr;
    QAction* mSetExit = nullptr;
    QAction* mOnlinePortOpen = nullptr;
    QAction* mOnlineMonitoring = nullptr;
    QAction* mOnlinePrmt = nullptr;
    QAction* mHelpAbout = nullptr;
    QAction* mHelpHelp = nullptr;
    QAction* mHelpZQ7_M = nullptr;
    QAction* mHelpGView = nullptr;
    QAction* mHelpCommDataView = nullptr;

    // Button bar.
    std::array<QLabel*, 3> lblMenu{};
    std::array<QPushButton*, 11> btnMenu{};
    QPushButton* btnLock = nullptr;

    // Meter list.
    GridView* sprdStatus = nullptr;
    QLabel* lblMC_No = nullptr;

    // Single view.
    QFrame* picSingle = nullptr;
    QLabel* lblPV = nullptr;
    QLabel* lblUnit = nullptr;
    Lamp* shpHI = nullptr;
    Lamp* shpGO = nullptr;
    Lamp* shpLO = nullptr;
    Lamp* shpErr = nullptr;
    QPushButton* btnStart = nullptr;
    QLineEdit* txtGrpInterval = nullptr;
    QCheckBox* chb3D = nullptr;
    QCheckBox* chbScroll = nullptr;
    ChartWidget* Chart1 = nullptr;
    QLabel* lblDSave_Enable = nullptr;
    QLabel* lblDSave_Intv = nullptr;
    QLabel* lblDSave_Unit = nullptr;
    QLabel* lblDateSave_Enable = nullptr;
    QPushButton* btnDSave_Start = nullptr;

    // Comm data view.
    QFrame* picComm = nullptr;
    GridView* sprdCommD = nullptr;
    GridView* sprdCommCNT = nullptr;
    QPushButton* btnCountClear = nullptr;
    Lamp* shpSend = nullptr;
    Lamp* shpRecv = nullptr;

    // Quit: the question shows, a close box is waiting to ask it, it was answered Yes.
    bool askingQuit_ = false;
    bool quitQueued_ = false;
    bool quitAnswered_ = false;

    std::array<QLabel*, 5> statusPanels_{};
    // Red lines above the status bar, each shown only while its fault lasts.
    QFrame* picAlerts = nullptr;
    QLabel* lblLogFailure = nullptr;
    QLabel* lblDeviceLost = nullptr;
};

}  // namespace zq7
