#pragma once

#include "common/files/ProgramFolder.h"
#include "common/grid/Grid.h"
#include "monitor/core/DataLogger.h"
#include "monitor/core/EngineHost.h"
#include "monitor/core/LiveGraph.h"
#include "monitor/core/MeterGrids.h"
#include "monitor/core/MonitorState.h"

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
class Clock;
class GridView;
class Lamp;
class PollingEngine;
class SerialLink;
class Timer;
class TimerFactory;
class Waiter;

// The operator's station: the monitor's one main window. It holds the live state of the meters,
// runs the polling engine, charts and logs the values and offers every command in its menus and
// its button bar.
class frmZQ7_Main : public QMainWindow, public EngineHost, public LiveGraphView {
    Q_OBJECT

public:
    // Where the window's timers, waits, time of day and serial port come from.
    struct Services {
        TimerFactory& timers;
        Waiter& waiter;
        Clock& clock;
        SerialLink& link;
    };

    // Qt timers, real waits, the system clock and the serial port of the program folder.
    explicit frmZQ7_Main(ProgramFolder folder, QWidget* parent = nullptr);
    frmZQ7_Main(ProgramFolder folder, Services services, QWidget* parent = nullptr);
    ~frmZQ7_Main() override;

    MonitorState& State() { return state_; }
    MeterGrids& Grids() { return grids_; }
    Grid& CommData() { return sprdCommDGrid_; }
    PollingEngine& Engine() { return *engine_; }
    Timer& tmrRefresh() { return *tmrRefresh_; }
    Timer& tmrDispGraph() { return *tmrDispGraph_; }
    LiveGraph& Graph() { return graph_; }
    DataLogger& Logger() { return logger_; }

    // True when the port is open; a failure shows the serial layer's description.
    bool OpenCommPort();

    // EngineHost.
    void SetStatusPanel(int panel, const QString& text) override;
    void SetPortOpenCaption(const QString& caption) override;
    void SetOnlineState(bool online) override;
    void CloseCommPort() override;
    void LightSendLamp() override;
    void LightRecvLamp() override;
    void SetMeterNoCaption(const QString& caption) override;
    void StartParameterRefresh() override;

    // LiveGraphView.
    void InitGraph() override;
    void ShowGraphPoints(const std::vector<double>& values, const QStringList& times) override;

protected:
    // The unload handler: barred while locked, else "Quit?".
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
    void BuildStatusBar();

    // Start-up.
    void Form_Load();
    void LoadPortSettingsIntoState();
    void ShowPortSettings(bool readFromFile);
    void LoadUsableMeters();
    void ShowSaveSettings();
    void EnableUsableMeterCommand(bool enabled);

    // Commands.
    void mSetMulti_Click();
    void mSetDSave_Click();
    void mSetPort_Click();
    void mSetLock_Click();
    void mSetPass_Click();
    void mSetExit_Click();
    void mOnlinePortOpen_Click();
    void mOnlineMonitoring_Click();
    void mOnlinePrmt_Click();
    void mHelpAbout_Click();
    void mHelpHelp_Click();
    void mHelpZQ7_M_Click();
    void mHelpGView_Click();
    void mHelpCommDataView_Click();
    void btnMenu_Click(int index);
    void PortOpen();
    void PortClose();
    void ShowLockState();

    // The single view and the traffic lamps.
    void sprdStatus_Click(int col, int row);
    void tmrRefresh_Timer();
    void tmrBall_Send_Timer();
    void tmrBall_Recv_Timer();
    void btnCountClear_Click();

    // The live graph and the data logger.
    void tmrDispGraph_Timer();
    void FormatGraphAxes();
    void btnStart_Click();
    void txtGrpInterval_Change();
    void chb3D_Click();
    void chbScroll_Click();
    void btnDSave_Start_Click();


    ProgramFolder folder_;
    std::unique_ptr<DefaultServices> owned_;
    Services services_;
    MonitorState state_;
    MeterGrids grids_;
    Grid sprdCommDGrid_;
    std::unique_ptr<PollingEngine> engine_;
    std::unique_ptr<Timer> tmrRefresh_;
    std::unique_ptr<Timer> tmrBall_Send_;
    std::unique_ptr<Timer> tmrBall_Recv_;
    std::unique_ptr<Timer> tmrDispGraph_;
    bool online_ = false;
    frmZQ7_P_Main* paramEditor_ = nullptr;  // the parameter editor while it is open
    LiveGraph graph_;
    DataLogger logger_;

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

    std::array<QLabel*, 5> statusPanels_{};
};

}  // namespace zq7
