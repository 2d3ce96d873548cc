/*
 * Builds the viewer's main window, hooks up two one-shot timers that put off file loading and
 * X-range application, and applies the saved chart settings at start. The services either come
 * from the caller or from a DefaultServices object owned by the window. A load empties the chart,
 * runs the loader under a progress dialog, shows the label format that the file used and redraws.
 * Each redraw clears the X, Y and Y2 read-out panels, which pointer moves fill again while two
 * constant lines mark the crosshair.
 */
#include "viewer/ui/frmGV_Main.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QResizeEvent>

#include "common/shell/RunApp.h"
#include "common/time/Clock.h"
#include "common/time/QtTimers.h"
#include "common/ui/ChartWidget.h"
#include "common/ui/MessageBoxes.h"
#include "viewer/core/ChartResize.h"
#include "viewer/core/Crosshair.h"
#include "viewer/core/DataFileLoader.h"
#include "viewer/core/XRange.h"
#include "viewer/ui/CommonDialog.h"
#include "viewer/ui/ExportProgressDialog.h"
#include "viewer/ui/ViewerChart.h"

namespace zq7 {
namespace {

// The window's size at design, in twips.
constexpr int kDesignWidth = 15240;
constexpr int kDesignHeight = 10365;

// Both timers wait this long after Start. Each handler stops its own timer first, so it fires once
// for each Start.
constexpr int kOneShotMs = 50;
constexpr Rgb kCrosshairRed = 0x0000FF;
constexpr int kCrosshairWidth = 2;

// Status panels, counted from 1, that hold the crosshair's X, Y and Y2 values; panels 3 and 5 hold
// the fixed "X" and "Y" labels beside them.
constexpr int kXPanel = 4;
constexpr int kYPanel = 6;
constexpr int kY2Panel = 8;

}  // namespace

struct frmGV_Main::DefaultServices {
    // The returned Services refer into this object's members, so this object must outlive them.
    Services AsServices() { return Services{timers, clock, dialogs, &RunApp}; }

    QtTimerFactory timers;
    SystemClock clock;
    QtCommonDialog dialogs;
};

frmGV_Main::frmGV_Main(ProgramFolder folder, QWidget* parent)
    : frmGV_Main(std::move(folder), std::make_unique<DefaultServices>(), nullptr, parent) {}

frmGV_Main::frmGV_Main(ProgramFolder folder, Services services, QWidget* parent)
    : frmGV_Main(std::move(folder), nullptr, &services, parent) {}

// owned_ is declared before services_, so it is built by the time AsServices runs. With injected,
// owned_ is null and only the references are copied, so the caller's timer factory, clock and
// dialogs must outlive the window.
frmGV_Main::frmGV_Main(ProgramFolder folder, std::unique_ptr<DefaultServices> owned,
                       const Services* injected, QWidget* parent)
    : QMainWindow(parent),
      folder_(std::move(folder)),
      owned_(std::move(owned)),
      services_(injected ? *injected : owned_->AsServices()),
      settings_(folder_),
      tmrDataLoad_(services_.timers.CreateTimer(kOneShotMs)),
      tmrApplyXScale_(services_.timers.CreateTimer(kOneShotMs)) {
    setObjectName(QStringLiteral("frmGV_Main"));
    setWindowTitle(QStringLiteral("ZQ7 Graph Viewer VK2.0.0"));
    tmrDataLoad_->SetHandler([this] { tmrDataLoad_Timer(); });
    tmrApplyXScale_->SetHandler([this] { tmrApplyXScale_Timer(); });

    BuildMenus();
    BuildToolbar();
    BuildChartArea();
    BuildStatusBar();
    resize(kDesignWidth / kTwipsPerPixel, kDesignHeight / kTwipsPerPixel);

    // Form_Load uses Chart1, which BuildChartArea creates, so it has to run after the Build calls.
    Form_Load();
}

frmGV_Main::~frmGV_Main() {
    // The timers are stopped first so that no handler runs while the window is being torn down.
    tmrDataLoad_->Stop();
    tmrApplyXScale_->Stop();
    // The chart reads its labels from the samples, which go before the window's children do.
    delete takeCentralWidget();
}

void frmGV_Main::Form_Load() {
    Chart1->SetXLabelAngle(settings_.LoadXLabelAngle());
    settings_.LoadYDecimals();
    ApplyScaleTitle(*Chart1, settings_.LoadScaleTitle());
    InitChart(*Chart1, settings_.YDecimals);
    ApplyDispEnable(*Chart1, settings_.LoadDispEnable());
    if (const std::optional<Rgb> colour = settings_.LoadLineColor()) {
        Chart1->SetSeriesColor(*colour);
    } else {
        // Without a saved colour the colour dialog starts from the colour the line shows.
        settings_.sprdColor.SetBackColor(1, 1, Chart1->SeriesColor());
    }
}

QString frmGV_Main::StatusPanelText(int panel) const {
    // Numbers outside 1 to 8 give an empty text instead of indexing; for example, panel 9 returns
    // an empty string.
    if (panel < 1 || panel > int(statusPanels_.size())) return QString();
    return statusPanels_[std::size_t(panel - 1)]->text();
}

void frmGV_Main::SetStatusPanel(int panel, const QString& text) {
    if (panel < 1 || panel > int(statusPanels_.size())) return;
    statusPanels_[std::size_t(panel - 1)]->setText(text);
}

ReadoutFits frmGV_Main::PanelFits(int panel) const {
    // Unlike StatusPanelText and SetStatusPanel, this indexes without a check, so panel must be
    // between 1 and 8.
    const QLabel* label = statusPanels_[std::size_t(panel - 1)];
    // A framed label keeps half an "x" free before its text.
    const int room =
        label->contentsRect().width() - label->fontMetrics().horizontalAdvance('x') / 2;
    // room is measured once, when the check is made. For example, a contents width of 86 and an
    // "x" 8 pixels wide leave 82, so texts up to 82 pixels fit. The check keeps the label pointer,
    // so it must not outlive the label.
    return [label, room](const QString& text) {
        return label->fontMetrics().horizontalAdvance(text) <= room;
    };
}

XLabelFormat frmGV_Main::CheckedLabelFormat() const {
    // ElapsedTime wins over Time when both are checked, and DateTime is used when neither is
    // checked.
    if (mGraphTimeRT->isChecked()) return XLabelFormat::ElapsedTime;
    if (mGraphTimeT->isChecked()) return XLabelFormat::Time;
    return XLabelFormat::DateTime;
}

void frmGV_Main::ShowLabelFormat(XLabelFormat format) {
    mGraphTimeDT->setChecked(format == XLabelFormat::DateTime);
    mGraphTimeT->setChecked(format == XLabelFormat::Time);
    mGraphTimeRT->setChecked(format == XLabelFormat::ElapsedTime);
}

void frmGV_Main::tmrDataLoad_Timer() {
    // Stopping first keeps this a single run, also when FinishPendingWork calls it directly.
    tmrDataLoad_->Stop();
    const DataFileLoadResult result = LoadDataFile(state_.DataFilePath);
    lblMSG->hide();
    // The save commands and their FT and FE buttons are enabled after any load attempt, whether or
    // not it succeeded.
    mFileSaveText->setEnabled(true);
    mFileSaveExcel->setEnabled(true);
    ToolButton("FT")->setEnabled(true);
    ToolButton("FE")->setEnabled(true);
    // An empty chart must not pass for an empty file: say what kept the file from being read.
    if (!result.ok) {
        ShowMessage(QStringLiteral("The file %1 could not be read: %2")
                        .arg(QDir::toNativeSeparators(state_.DataFilePath), result.error));
    }
}

DataFileLoadResult frmGV_Main::LoadDataFile(const QString& path) {
    // The chart draws the samples where they are kept: it lets go of them while they are
    // replaced, since the window repaints while a long load shows its progress.
    Chart1->SetData({}, {});
    DataFileLoadResult result;
    // The callback always reports success; the loader's own outcome is carried out through result,
    // which is returned below.
    RunWithProgress(this, QStringLiteral("Please wait. Data loading..."),
                    [&](const ExportProgress& progress) {
                        DataFileLoadOptions options;
                        options.progress = progress;
                        result = zq7::LoadDataFile(state_, path, options);
                        return WriteResult{true, {}};
                    });
    // The menu check marks follow the format the loader reports before the range is drawn with it.
    ShowLabelFormat(result.labelFormat);
    DrawRange();
    return result;
}

void frmGV_Main::tmrApplyXScale_Timer() {
    tmrApplyXScale_->Stop();
    // The range is cut using the format whose menu item is checked at the time the timer fires.
    ApplyXRange(state_, CheckedLabelFormat());
    DrawRange();
}

void frmGV_Main::FinishPendingWork() {
    // Each handler stops its own timer, so a direct call also cancels the pending firing. Loading
    // goes first, so a pending range is applied to the newly loaded samples.
    if (tmrDataLoad_->IsActive()) tmrDataLoad_Timer();
    if (tmrApplyXScale_->IsActive()) tmrApplyXScale_Timer();
}

void frmGV_Main::DrawRange() {
    zq7::DrawRange(*Chart1, state_, settings_);
    // The read-out told of the chart before: the pointer tells anew once it moves.
    for (const int panel : {kXPanel, kYPanel, kY2Panel})
        SetStatusPanel(panel, QString());
}

void frmGV_Main::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    PlaceControls();
}

void frmGV_Main::Chart1_PointerMoved(int x, int y) {
    const double xv = Chart1->PixelToValueX(x);
    const double yv = Chart1->PixelToValueY(y);
    SetStatusPanel(kXPanel, CrosshairXText(xv, state_.RangeLabels));
    SetStatusPanel(kYPanel, CrosshairYText(yv, Chart1->YDecimals(), PanelFits(kYPanel)));
    SetStatusPanel(kY2Panel, CrosshairYText(Chart1->PixelToValueY2(y), Chart1->Y2Decimals(),
                                            PanelFits(kY2Panel)));
    Chart1->SetConstantLine(0, xv, kCrosshairRed, kCrosshairWidth, true);
    Chart1->SetConstantLine(1, yv, kCrosshairRed, kCrosshairWidth, true);
}

void frmGV_Main::Chart1_PointerLeft() {
    for (int line = 0; line < 2; ++line) {
        // Each line keeps its last value and is only hidden, so the next pointer move moves it and
        // shows it again.
        Chart1->SetConstantLine(line, Chart1->ConstantLineValue(line), kCrosshairRed,
                                kCrosshairWidth, false);
    }
}

}  // namespace zq7
