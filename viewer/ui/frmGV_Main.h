#pragma once

#include "common/files/ProgramFolder.h"
#include "viewer/core/ChartSettings.h"
#include "viewer/core/Crosshair.h"
#include "viewer/core/DataFileLoader.h"
#include "viewer/core/SampleState.h"
#include "viewer/core/XLabels.h"

#include <QKeySequence>
#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QRadioButton;
class QToolBar;

namespace zq7 {

class ChartWidget;
class CommonDialog;
class Timer;
class Clock;
class TimerFactory;

// The graph viewer's one main window: the chart of the loaded data file, its menus, toolbar and
// status bar. It starts empty; closing it ends the program.
class frmGV_Main : public QMainWindow {
    Q_OBJECT

public:
    // Opens a document or starts a program in a folder, as RunApp does.
    using Launcher = std::function<void(const QString& file, const QString& folder)>;

    // Where the window's timers, time of day, file and colour choosers and shell launcher come
    // from.
    struct Services {
        TimerFactory& timers;
        Clock& clock;
        CommonDialog& dialogs;
        Launcher runApp;
    };

    // Qt timers, the system clock, Qt's file and colour dialogs and RunApp.
    explicit frmGV_Main(ProgramFolder folder, QWidget* parent = nullptr);
    frmGV_Main(ProgramFolder folder, Services services, QWidget* parent = nullptr);
    ~frmGV_Main() override;

    // What the viewer's dialogs read and change.
    SampleState& Samples() { return state_; }
    ChartSettings& Settings() { return settings_; }
    ChartWidget& Chart() { return *Chart1; }
    // Started by the X-axis Scale dialog: 50 ms later the selected range is cut out and drawn.
    Timer& tmrApplyXScale() { return *tmrApplyXScale_; }
    Timer& tmrDataLoad() { return *tmrDataLoad_; }
    // Panels count from 1.
    QString StatusPanelText(int panel) const;
    // The X label format whose menu item is checked.
    XLabelFormat CheckedLabelFormat() const;

    // Draws the selected range with the settings in force.
    void DrawRange();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct DefaultServices;
    using Handler = void (frmGV_Main::*)();
    // A chart switch's handler, given the new check state.
    using SwitchHandler = void (frmGV_Main::*)(bool on);

    frmGV_Main(ProgramFolder folder, std::unique_ptr<DefaultServices> owned,
               const Services* injected, QWidget* parent);

    // Layout.
    void BuildMenus();
    // Runs a command of a menu item or a toolbar button, once the window takes commands.
    void RunCommand(const std::function<void()>& command);
    QAction* AddMenuItem(QMenu* menu, const char* name, const QString& caption, Handler handler,
                         const QKeySequence& shortcut = {});
    // A checkable item: any change of its check mark runs handler once.
    QAction* AddSwitchItem(QMenu* menu, const char* name, const QString& caption,
                           SwitchHandler handler, bool checked, const QKeySequence& shortcut = {});
    void BuildToolbar();
    void BuildLineWidthButtons(QToolBar* toolbar);
    void BuildChartArea();
    void BuildStatusBar();
    // The resize rule for the chart; lblMSG stays in the middle.
    void PlaceControls();

    // Start-up, loading and drawing.
    void Form_Load();
    void SetStatusPanel(int panel, const QString& text);
    // Whether a text fits the panel without being cut.
    ReadoutFits PanelFits(int panel) const;
    void tmrDataLoad_Timer();
    void tmrApplyXScale_Timer();
    // Does at once what the one-shot timers still hold: the load of a chosen file, the drawing of
    // a chosen X range.
    void FinishPendingWork();
    DataFileLoadResult LoadDataFile(const QString& path);
    void ShowLabelFormat(XLabelFormat format);
    QAction* ToolButton(const char* key) const;
    // A chart option's menu item and its toolbar twin show the same state; setting it on the
    // twin does not run the handler again.
    void ShowSwitch(QAction* item, const char* key, bool on);

    // Commands: a menu item and its toolbar button run the same handler.
    void Toolbar1_ButtonClick(const QString& key);
    void mFileLoad_Click();
    void mFileSaveText_Click();
    void mFileSaveExcel_Click();
    void mFileSaveGraph_Click();
    void mFileExit_Click();
    void mGraphEnable_Click();
    void mGraphLineColor_Click();
    void mGraphTimeDT_Click();
    void mGraphTimeT_Click();
    void mGraphTimeRT_Click();
    void SetLabelFormat(XLabelFormat format);
    // The chart switches run when the check mark of their item or button has changed, by a click,
    // a shortcut or an accessibility client.
    void mGraphZoom_Click(bool on);
    void mGraph3D_Click(bool on);
    void mGraphCluster_Click(bool on);
    void mGraphScrollBar_Click(bool on);
    void mGraphXLabelAngle_Click();
    void mGraphYScale_Click();
    void mGraphXScale_Click();
    void mGraphYResolve_Click();
    void mGraphHeader_Click();
    void mGraphDataList_Click();
    void mPrintMargin_Click();
    void mPrintRun_Click();
    void mHelperAbout_Click();
    void mHelperHelp_Click();
    void optThick_Click(int index);

    // The crosshair read-out.
    void Chart1_PointerMoved(int x, int y);
    void Chart1_PointerLeft();

    ProgramFolder folder_;
    std::unique_ptr<DefaultServices> owned_;
    Services services_;
    SampleState state_;
    ChartSettings settings_;
    std::unique_ptr<Timer> tmrDataLoad_;
    std::unique_ptr<Timer> tmrApplyXScale_;

    // Menus.
    QAction* mFileLoad = nullptr;
    QAction* mFileSaveText = nullptr;
    QAction* mFileSaveExcel = nullptr;
    QAction* mFileSaveGraph = nullptr;
    QAction* mFileExit = nullptr;
    QAction* mGraphEnable = nullptr;
    QAction* mGraphLineColor = nullptr;
    QAction* mGraphTimeDT = nullptr;
    QAction* mGraphTimeT = nullptr;
    QAction* mGraphTimeRT = nullptr;
    QAction* mGraphZoom = nullptr;
    QAction* mGraph3D = nullptr;
    QAction* mGraphCluster = nullptr;
    QAction* mGraphScrollBar = nullptr;
    QAction* mGraphXLabelAngle = nullptr;
    QAction* mGraphYScale = nullptr;
    QAction* mGraphXScale = nullptr;
    QAction* mGraphYResolve = nullptr;
    QAction* mGraphHeader = nullptr;
    QAction* mGraphDataList = nullptr;
    QAction* mPrintMargin = nullptr;
    QAction* mPrintRun = nullptr;
    QAction* mHelperAbout = nullptr;
    QAction* mHelperHelp = nullptr;

    // Toolbar: the buttons and separators by position (from 0 here), and each plain button key's
    // handler in the order the click compares them (the toggle buttons run their switch when
    // their check mark changes).
    QToolBar* Toolbar1 = nullptr;
    std::vector<QAction*> toolbarPositions_;
    std::vector<std::pair<QString, Handler>> buttonHandlers_;
    std::array<QRadioButton*, 3> optThick{};

    ChartWidget* Chart1 = nullptr;
    QLabel* lblMSG = nullptr;
    std::array<QLabel*, 8> statusPanels_{};
};

}  // namespace zq7
