/*
 * Shows the meter's register map in sprdMap and opens the edit dialog that a clicked register
 * calls for. The editor owns the grid and the click logic; this window lays out the controls,
 * sizes the grid to the design and routes messages. Both the editor's ShowMessage and each click's
 * message land in lblMsg, whose text colour flips on every tick of tmrToggleColor_. Form_Load runs
 * at the end of construction and starts the timer; done unloads the editor and stops the timer
 * before the dialog closes.
 */
#include "monitor/ui/frmZQ7_P_Main.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/grid/RgbColor.h"
#include "common/time/Timer.h"
#include "common/ui/DialogFlags.h"
#include "common/ui/DialogParts.h"
#include "common/ui/GradientLabel.h"
#include "common/ui/GridView.h"
#include "monitor/core/MonitorState.h"
#include "monitor/ui/PasswordEntry.h"
#include "monitor/ui/frmZQ7_P_ADT.h"
#include "monitor/ui/frmZQ7_P_IRS.h"
#include "monitor/ui/frmZQ7_P_InputBox.h"
#include "monitor/ui/frmZQ7_P_PDH.h"
#include "monitor/ui/frmZQ7_P_PSOT.h"
#include "monitor/ui/frmZQ7_P_SelectBox.h"

namespace zq7 {
namespace {

// The timer handler alternates between the two message colours; any other value in messageColor_
// becomes kMessageBlue on the next tick.
constexpr Rgb kMessageBlue = 0xFF0000;
constexpr Rgb kMessageGreen = 0x00FF00;
constexpr Rgb kReadOnlyLegend = 0xC0FFFF;
constexpr Rgb kReadWriteLegend = 0x80FF80;

// The design's column widths (grid width units, about 8 pixels each) and row heights (points).
constexpr double kWidthUnit = 8;
// 96 pixels per inch over 72 points per inch, so a 14-point row becomes about 18.7 pixels.
constexpr double kPointsToPixels = 96.0 / 72.0;
// SizeGrid indexes this array by column from 0 to kParamRangeCol, so it needs at least
// kParamRangeCol + 1 entries; column 1 gets 7.62 × 8, about 61.
constexpr double kColWidths[] = {4, 7.62, 23.12, 11.75, 27.37};
constexpr double kHeaderRowHeight = 16.8;
constexpr double kRowHeight = 14;
constexpr double kTallRowHeight = 25.2;  // register 19's description takes two lines

// Black text, centred on a filled background of the given colour; without autoFillBackground the
// palette's Window colour would not be painted.
QLabel* Legend(const QString& text, Rgb back, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, ToQColor(back));
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setMinimumSize(90, 22);
    return label;
}

// Row 0 takes the header height, rows 1 to kMeterRegisterCount - 1 the normal height, and row
// kMeterRegisterCount the tall one.
void SizeGrid(Grid& grid) {
    for (int col = 0; col <= kParamRangeCol; ++col)
        grid.SetColWidth(col, kColWidths[col] * kWidthUnit);
    grid.SetRowHeight(0, kHeaderRowHeight * kPointsToPixels);
    for (int row = 1; row < kMeterRegisterCount; ++row)
        grid.SetRowHeight(row, kRowHeight * kPointsToPixels);
    grid.SetRowHeight(kMeterRegisterCount, kTallRowHeight * kPointsToPixels);
}

}  // namespace

// The timer is created here but started only by Form_Load, which runs last, after the label, grid
// and handlers are in place.
frmZQ7_P_Main::frmZQ7_P_Main(MonitorState& state, const Grid& parameterStore,
                             const QString& meterNoCaption, TimerFactory& timers, QWidget* parent)
    : QDialog(parent, FixedDialogFlags()),
      state_(state),
      editor_(state, parameterStore, timers),
      tmrToggleColor_(timers.CreateTimer(kToggleColorMs)),
      messageColor_(kMessageBlue),
      lblMsg(new GradientLabel(kRgbWhite, 0xE0E0E0, this)),
      lblMC_No(new QLabel(this)),
      btnClose(new QPushButton(QStringLiteral("&Close"), this)),
      sprdMap(new GridView(editor_.sprdMap, this)) {
    setObjectName(QStringLiteral("frmZQ7_P_Main"));
    setWindowTitle(QStringLiteral("Parameter Setup"));
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMC_No->setObjectName(QStringLiteral("lblMC_No"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    sprdMap->setObjectName(QStringLiteral("sprdMap"));

    QFont bold = lblMsg->font();
    bold.setBold(true);
    lblMsg->setFont(bold);
    lblMsg->setMinimumHeight(26);
    lblMsg->setTextFormat(Qt::PlainText);
    ShowMessageColor();
    lblMC_No->setAlignment(Qt::AlignCenter);
    lblMC_No->setMinimumWidth(60);
    lblMC_No->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblMC_No->setFont(bold);
    SizeGrid(editor_.sprdMap);
    sprdMap->setWordWrap(true);
    // A selected cell would hide the colours that tell read-only values from the others.
    sprdMap->setSelectionMode(QAbstractItemView::NoSelection);
    sprdMap->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    sprdMap->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sprdMap->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* meter = new QHBoxLayout;
    meter->addWidget(new QLabel(QStringLiteral("M-NO"), this));
    meter->addWidget(lblMC_No);
    meter->addStretch();
    meter->addWidget(btnClose);
    auto* legends = new QHBoxLayout;
    legends->addWidget(Legend(QStringLiteral("Read Only"), kReadOnlyLegend, this));
    legends->addWidget(Legend(QStringLiteral("Read/Write"), kReadWriteLegend, this));
    legends->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblMsg);
    layout->addLayout(meter);
    layout->addWidget(sprdMap, 1);
    layout->addLayout(legends);
    resize(640, 560);

    tmrToggleColor_->SetHandler([this] { tmrToggleColor_Timer(); });
    // Set before Form_Load, so any message the editor reports while loading already reaches
    // lblMsg.
    editor_.ShowMessage = [this](const QString& message) { lblMsg->setText(message); };
    connect(sprdMap, &GridView::CellClicked, this, &frmZQ7_P_Main::sprdMap_Click);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    Form_Load(meterNoCaption);
}

frmZQ7_P_Main::~frmZQ7_P_Main() {
    // The view holds a reference to the editor's grid, which goes before the window's children.
    delete sprdMap;
}

void frmZQ7_P_Main::Form_Load(const QString& meterNoCaption) {
    lblMC_No->setText(meterNoCaption);
    editor_.Load();
    tmrToggleColor_->Start();
}

// Close goes through reject, so every way of closing passes here, unloading the editor before the
// dialog ends.
void frmZQ7_P_Main::done(int result) {
    editor_.Unload();
    tmrToggleColor_->Stop();
    QDialog::done(result);
}

// Clicks are ignored while IsBehindModal reports another modal window over this one, so a second
// register dialog cannot open on top of the first.
void frmZQ7_P_Main::sprdMap_Click(int col, int row) {
    if (IsBehindModal(*this)) return;
    // The editor decides what a click means; its message is set before any dialog opens, so it
    // stays visible while that dialog runs.
    const ParamClick click = editor_.Click(col, row);
    if (click.message) lblMsg->setText(*click.message);
    if (click.dialog) ShowRegisterDialog(*click.dialog);
}

// exec blocks until the chosen dialog closes, and the unique_ptr then deletes it.
void frmZQ7_P_Main::ShowRegisterDialog(RegisterEditor dialog) {
    // Modal and without an owner, as every dialog of the monitor.
    std::unique_ptr<QDialog> shown;
    switch (dialog) {
        case RegisterEditor::InputRange:
            // The range dialog gets the input type as the grid shows it now, so its rows match
            // that type.
            shown =
                std::make_unique<frmZQ7_P_IRS>(state_, editor_.ShownStoreText(InputTypeRegister));
            break;
        case RegisterEditor::Numeric:
            shown = std::make_unique<frmZQ7_P_InputBox>(state_);
            break;
        case RegisterEditor::AverageDelay:
            shown = std::make_unique<frmZQ7_P_ADT>(state_);
            break;
        case RegisterEditor::PeakHold:
            shown = std::make_unique<frmZQ7_P_PDH>(state_);
            break;
        case RegisterEditor::OnOff:
            shown = std::make_unique<frmZQ7_P_SelectBox>(state_);
            break;
        case RegisterEditor::OutputType:
            shown = std::make_unique<frmZQ7_P_PSOT>(state_);
            break;
        // These kinds open nothing; returning here keeps exec from running on an empty pointer.
        case RegisterEditor::NotSupported:
        case RegisterEditor::ReadOnly:
            return;
    }
    shown->exec();
}

void frmZQ7_P_Main::tmrToggleColor_Timer() {
    messageColor_ = messageColor_ == kMessageBlue ? kMessageGreen : kMessageBlue;
    ShowMessageColor();
}

// Only the text colour changes; the rest of the label's palette stays as it was.
void frmZQ7_P_Main::ShowMessageColor() {
    QPalette palette = lblMsg->palette();
    palette.setColor(QPalette::WindowText, ToQColor(messageColor_));
    lblMsg->setPalette(palette);
}

}  // namespace zq7
