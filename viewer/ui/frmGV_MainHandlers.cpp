// The main window's commands. A menu item, its shortcut and its toolbar button run one handler.
#include <QAction>
#include <QPrinter>
#include <QSignalBlocker>

#include "common/time/Timer.h"
#include "common/ui/ChartWidget.h"
#include "common/ui/DialogParts.h"
#include "viewer/core/XRange.h"
#include "viewer/ui/CommonDialog.h"
#include "viewer/ui/ExportCommands.h"
#include "viewer/ui/frmGV_About.h"
#include "viewer/ui/frmGV_DataList.h"
#include "viewer/ui/frmGV_DispEnable.h"
#include "viewer/ui/frmGV_GHeader.h"
#include "viewer/ui/frmGV_Main.h"
#include "viewer/ui/frmGV_PMargin.h"
#include "viewer/ui/frmGV_XAngle.h"
#include "viewer/ui/frmGV_XScale.h"
#include "viewer/ui/frmGV_YResolve.h"
#include "viewer/ui/frmGV_YScale.h"

namespace zq7 {
namespace {

const QString kDataFilter = QStringLiteral("ZQ7 Data(*.ZQ7)|*.ZQ7");
constexpr int kPathPanel = 1;

}  // namespace

void frmGV_Main::RunCommand(const std::function<void()>& command) {
    // Commands are dropped while IsBehindModal reports another modal window in front of this one.
    if (IsBehindModal(*this)) return;
    // Keys typed at once after File > Open or the X-axis Scale dialog reach a command before the
    // 50 ms have passed: the dialog it opens must not show the old file or range while the work
    // replaces it behind.
    FinishPendingWork();
    command();
}

void frmGV_Main::Toolbar1_ButtonClick(const QString& key) {
    // The first entry whose key matches runs; a key with no entry does nothing.
    for (const auto& [buttonKey, handler] : buttonHandlers_) {
        if (key == buttonKey) {
            (this->*handler)();
            return;
        }
    }
}

void frmGV_Main::ShowSwitch(QAction* item, const char* key, bool on) {
    for (QAction* shown : {item, ToolButton(key)}) {
        // With signals blocked, setChecked on either twin does not run the switch handler again;
        // the calling handler applies the change itself.
        const QSignalBlocker quiet(shown);
        shown->setChecked(on);
    }
}

void frmGV_Main::mFileLoad_Click() {
    const std::optional<QString> file = services_.dialogs.ShowOpen(kDataFilter);
    if (!file) return;
    // The path shows in panel 1 at once. The load waits for tmrDataLoad_ to fire, or for
    // FinishPendingWork before the next command.
    state_.DataFilePath = *file;
    SetStatusPanel(kPathPanel, state_.DataFilePath);
    tmrDataLoad_->Start();
}

void frmGV_Main::mFileSaveText_Click() {
    // An empty path panel means no file has been chosen, so there is nothing to save.
    if (StatusPanelText(kPathPanel).isEmpty()) return;
    SaveToText(services_.dialogs, state_, *lblMSG);
}

void frmGV_Main::mFileSaveExcel_Click() {
    if (StatusPanelText(kPathPanel).isEmpty()) return;
    SaveToExcel(services_.dialogs, state_, *lblMSG);
}

void frmGV_Main::mFileSaveGraph_Click() {
    SaveGraph(services_.dialogs, *Chart1, state_.DataFilePath);
}

void frmGV_Main::mFileExit_Click() {
    close();
}

void frmGV_Main::mGraphEnable_Click() {
    frmGV_DispEnable dialog(settings_, *Chart1);
    dialog.exec();
}

void frmGV_Main::mGraphLineColor_Click() {
    // The chooser starts from cell 1,1 of sprdColor. When no colour was saved, Form_Load fills
    // that cell from the chart's current line colour.
    const std::optional<Rgb> colour =
        services_.dialogs.ShowColor(settings_.sprdColor.BackColor(1, 1));
    // No colour comes back when the chooser is cancelled, and then nothing is saved or changed.
    if (!colour) return;
    settings_.SaveLineColor(*colour);
    Chart1->SetSeriesColor(*colour);
    Chart1->Replot();
}

void frmGV_Main::mGraphTimeDT_Click() {
    SetLabelFormat(XLabelFormat::DateTime);
}

void frmGV_Main::mGraphTimeT_Click() {
    SetLabelFormat(XLabelFormat::Time);
}

void frmGV_Main::mGraphTimeRT_Click() {
    SetLabelFormat(XLabelFormat::ElapsedTime);
}

void frmGV_Main::SetLabelFormat(XLabelFormat format) {
    // Choosing an item has already moved its check mark: put the marks back on the format in use.
    if (StatusPanelText(kPathPanel).isEmpty()) {
        ShowLabelFormat(state_.RangeLabels.Format());
        return;
    }
    ShowLabelFormat(format);
    // The state is relabelled in the chosen format and then drawn again.
    RelabelRange(state_, format);
    DrawRange();
}

void frmGV_Main::mGraphZoom_Click(bool on) {
    ShowSwitch(mGraphZoom, "GZ", on);
    Chart1->SetZoom(on);
}

void frmGV_Main::mGraph3D_Click(bool on) {
    ShowSwitch(mGraph3D, "GD", on);
    Chart1->Set3D(on);
    // Cluster is only offered while 3D is on, so both its menu item and the GA button follow the
    // 3D state.
    mGraphCluster->setEnabled(on);
    ToolButton("GA")->setEnabled(on);
}

void frmGV_Main::mGraphCluster_Click(bool on) {
    ShowSwitch(mGraphCluster, "GA", on);
    Chart1->SetCluster(on);
}

void frmGV_Main::mGraphScrollBar_Click(bool on) {
    ShowSwitch(mGraphScrollBar, "GS", on);
    Chart1->SetScrollBar(on);
}

void frmGV_Main::mGraphXLabelAngle_Click() {
    frmGV_XAngle dialog(settings_, *Chart1);
    dialog.exec();
}

void frmGV_Main::mGraphYScale_Click() {
    frmGV_YScale dialog(settings_, *Chart1);
    dialog.exec();
}

void frmGV_Main::mGraphXScale_Click() {
    // This command and the data list both do nothing while LoadStartTime is empty.
    if (state_.LoadStartTime.isEmpty()) return;
    // The dialog is handed tmrApplyXScale_ to start; the range itself is applied here by
    // tmrApplyXScale_Timer once the timer fires.
    frmGV_XScale dialog(state_, *tmrApplyXScale_, services_.clock, services_.timers);
    dialog.exec();
}

void frmGV_Main::mGraphYResolve_Click() {
    frmGV_YResolve dialog(settings_, *Chart1);
    dialog.exec();
}

void frmGV_Main::mGraphHeader_Click() {
    frmGV_GHeader dialog(settings_, *Chart1);
    dialog.exec();
}

void frmGV_Main::mGraphDataList_Click() {
    if (state_.LoadStartTime.isEmpty()) return;
    frmGV_DataList dialog(
        folder_, state_,
        frmGV_DataList::Services{services_.clock, &frmGV_PrintPreview::DefaultPrinter,
                                 services_.dialogs});
    dialog.exec();
}

void frmGV_Main::mPrintMargin_Click() {
    frmGV_PMargin dialog(settings_);
    dialog.exec();
}

void frmGV_Main::mPrintRun_Click() {
    QPrinter printer;  // the system's default printer
    PrintChart(*Chart1, settings_.sprdHSM, printer, services_.dialogs, state_.DataFilePath);
}

void frmGV_Main::mHelperAbout_Click() {
    frmGV_About about;
    about.exec();
}

void frmGV_Main::mHelperHelp_Click() {
    // The help file is looked up under the program folder's Help directory, and the program folder
    // is passed as the folder.
    services_.runApp(folder_.FilePath(QStringLiteral("Help/ZQ7VK_GView.chm")), folder_.Path());
}

void frmGV_Main::optThick_Click(int index) {
    // The option buttons count from 0 and line widths from 1, so index 2 gives a width of 3.
    Chart1->SetLineWidth(index + 1);
}

}  // namespace zq7
