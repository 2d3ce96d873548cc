// The main window's menus: File, Graph, Print and Helper.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "viewer/ui/frmGV_Main.h"

namespace zq7 {
namespace {

// Adds a top-level menu with an object name, so it can be found by name. Separators never
// collapse, so each one stays drawn even where hidden items leave two side by side or one at an
// edge.
QMenu* AddMenu(QMenuBar* bar, const char* name, const QString& caption) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    menu->setSeparatorsCollapsible(false);
    return menu;
}

// Adds Ctrl to a plain key. For example, Ctrl(Qt::Key_Y) gives the Ctrl+Y shortcut of the Y-axis
// Scale item.
QKeySequence Ctrl(Qt::Key key) {
    return QKeySequence(Qt::CTRL | key);
}

// Sets only the starting check mark and connects nothing. Calling it before a connect therefore
// runs no handler.
void SetSwitch(QAction* item, bool checked) {
    item->setCheckable(true);
    item->setChecked(checked);
}

// Appends a named item to menu. Its shortcut works whenever the main window is active, not only
// while the menu is open, and an empty sequence gives no shortcut.
QAction* NewItem(QMenu* menu, const char* name, const QString& caption,
                 const QKeySequence& shortcut) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    item->setShortcut(shortcut);
    item->setShortcutContext(Qt::WindowShortcut);
    return item;
}

}  // namespace

// handler is a member function of this window with no arguments. Each click runs it inside
// RunCommand instead of calling it straight from the signal.
QAction* frmGV_Main::AddMenuItem(QMenu* menu, const char* name, const QString& caption,
                                 Handler handler, const QKeySequence& shortcut) {
    QAction* item = NewItem(menu, name, caption, shortcut);
    connect(item, &QAction::triggered, this,
            [this, handler] { RunCommand([this, handler] { (this->*handler)(); }); });
    return item;
}

// For on/off items the check mark is set before toggled is connected, so the starting state runs
// no handler. Every later change, by click or by setChecked, calls handler directly with the new
// state, not through RunCommand.
QAction* frmGV_Main::AddSwitchItem(QMenu* menu, const char* name, const QString& caption,
                                   SwitchHandler handler, bool checked,
                                   const QKeySequence& shortcut) {
    QAction* item = NewItem(menu, name, caption, shortcut);
    SetSwitch(item, checked);
    connect(item, &QAction::toggled, this, [this, handler](bool on) { (this->*handler)(on); });
    return item;
}

// Items appear in the order added. Save to Text and Save to Excel start disabled, like their
// toolbar buttons FT and FE.
void frmGV_Main::BuildMenus() {
    QMenuBar* bar = menuBar();

    QMenu* file = AddMenu(bar, "mFile", QStringLiteral("&File"));
    mFileLoad = AddMenuItem(file, "mFileLoad", QStringLiteral("&Open"),
                            &frmGV_Main::mFileLoad_Click, Qt::Key_F5);
    file->addSeparator();
    mFileSaveText = AddMenuItem(file, "mFileSaveText", QStringLiteral("Save to &Text"),
                                &frmGV_Main::mFileSaveText_Click, Qt::Key_F2);
    mFileSaveExcel = AddMenuItem(file, "mFileSaveExcel", QStringLiteral("Save to &Excel"),
                                 &frmGV_Main::mFileSaveExcel_Click, Qt::Key_F3);
    mFileSaveText->setEnabled(false);
    mFileSaveExcel->setEnabled(false);
    file->addSeparator();
    mFileSaveGraph = AddMenuItem(file, "mFileSaveGraph", QStringLiteral("Save &Graph"),
                                 &frmGV_Main::mFileSaveGraph_Click, Qt::Key_F4);
    file->addSeparator();
    mFileExit =
        AddMenuItem(file, "mFileExit", QStringLiteral("&Quit"), &frmGV_Main::mFileExit_Click);

    QMenu* graph = AddMenu(bar, "mGraph", QStringLiteral("&Graph"));
    mGraphEnable = AddMenuItem(graph, "mGraphEnable", QStringLiteral("&Enable"),
                               &frmGV_Main::mGraphEnable_Click, Qt::Key_F8);
    // Enable stays in the menu but hidden. Its toolbar button GE calls the same handler.
    mGraphEnable->setVisible(false);
    mGraphLineColor = AddMenuItem(graph, "mGraphLineColor", QStringLiteral("Line &Color"),
                                  &frmGV_Main::mGraphLineColor_Click, Qt::Key_F9);
    QMenu* time = graph->addMenu(QStringLiteral("X Label Format"));
    time->setObjectName(QStringLiteral("mGraphTime"));
    // The submenu and the action that opens it carry the same object name.
    time->menuAction()->setObjectName(QStringLiteral("mGraphTime"));
    mGraphTimeDT = AddMenuItem(time, "mGraphTimeDT", QStringLiteral("Date/Time"),
                               &frmGV_Main::mGraphTimeDT_Click);
    mGraphTimeT =
        AddMenuItem(time, "mGraphTimeT", QStringLiteral("Time"), &frmGV_Main::mGraphTimeT_Click);
    mGraphTimeRT = AddMenuItem(time, "mGraphTimeRT", QStringLiteral("Elapsed Time"),
                               &frmGV_Main::mGraphTimeRT_Click);
    // These three items come from AddMenuItem, so a click calls their handlers with no state.
    // Because they are checkable, a click also flips the item's own mark, and no group here
    // unchecks the other two. Date/Time starts as the checked one.
    SetSwitch(mGraphTimeDT, true);
    SetSwitch(mGraphTimeT, false);
    SetSwitch(mGraphTimeRT, false);
    graph->addSeparator();
    // The starting states match the toolbar toggles: 3D and Cluster on, Zoom and Scroll Bar off.
    mGraphZoom = AddSwitchItem(graph, "mGraphZoom", QStringLiteral("&Zoom"),
                               &frmGV_Main::mGraphZoom_Click, false, Qt::Key_F12);
    mGraph3D = AddSwitchItem(graph, "mGraph3D", QStringLiteral("3&D"), &frmGV_Main::mGraph3D_Click,
                             true, Qt::Key_F11);
    mGraphCluster = AddSwitchItem(graph, "mGraphCluster", QStringLiteral("Cluster(Z &Axis)"),
                                  &frmGV_Main::mGraphCluster_Click, true);
    mGraphScrollBar = AddSwitchItem(graph, "mGraphScrollBar", QStringLiteral("&Scroll Bar"),
                                    &frmGV_Main::mGraphScrollBar_Click, false, Qt::Key_F6);
    // Cluster is hidden from the menu but keeps its toggled connection. BuildToolbar leaves its
    // toolbar toggle GA shown.
    mGraphCluster->setVisible(false);
    graph->addSeparator();
    mGraphXLabelAngle = AddMenuItem(graph, "mGraphXLabelAngle", QStringLiteral("X &Label Angle"),
                                    &frmGV_Main::mGraphXLabelAngle_Click, Qt::Key_F7);
    mGraphYScale = AddMenuItem(graph, "mGraphYScale", QStringLiteral("&Y-axis Scale"),
                               &frmGV_Main::mGraphYScale_Click, Ctrl(Qt::Key_Y));
    mGraphXScale = AddMenuItem(graph, "mGraphXScale", QStringLiteral("&X-axis Scale"),
                               &frmGV_Main::mGraphXScale_Click, Ctrl(Qt::Key_X));
    mGraphYResolve = AddMenuItem(graph, "mGraphYResolve", QStringLiteral("Y-axis &Resolve"),
                                 &frmGV_Main::mGraphYResolve_Click, Ctrl(Qt::Key_R));
    mGraphHeader = AddMenuItem(graph, "mGraphHeader", QStringLiteral("Graph &Title"),
                               &frmGV_Main::mGraphHeader_Click, Ctrl(Qt::Key_T));
    graph->addSeparator();
    mGraphDataList = AddMenuItem(graph, "mGraphDataList", QStringLiteral("Data List"),
                                 &frmGV_Main::mGraphDataList_Click);

    QMenu* print = AddMenu(bar, "mPrint", QStringLiteral("&Print"));
    mPrintMargin = AddMenuItem(print, "mPrintMargin", QStringLiteral("&Margin"),
                               &frmGV_Main::mPrintMargin_Click, Ctrl(Qt::Key_M));
    mPrintRun = AddMenuItem(print, "mPrintRun", QStringLiteral("&Print"),
                            &frmGV_Main::mPrintRun_Click, Ctrl(Qt::Key_P));

    QMenu* helper = AddMenu(bar, "mHelper", QStringLiteral("&Helper"));
    mHelperAbout = AddMenuItem(helper, "mHelperAbout", QStringLiteral("&About"),
                               &frmGV_Main::mHelperAbout_Click);
    helper->addSeparator();
    mHelperHelp = AddMenuItem(helper, "mHelperHelp", QStringLiteral("&Help"),
                              &frmGV_Main::mHelperHelp_Click, Qt::Key_F1);
}

}  // namespace zq7
