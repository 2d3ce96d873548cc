#include "monitor/ui/frmZQ7_Multi.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>

#include <algorithm>

#include "common/time/Timer.h"
#include "common/ui/DialogParts.h"
#include "common/ui/GridView.h"
#include "common/ui/WindowPlacement.h"
#include "monitor/ui/frmZQ7_MultiColorDialog.h"

namespace zq7 {
namespace {

// Sizable, with minimise and maximise buttons.
constexpr Qt::WindowFlags kFrameFlags = Qt::Dialog | Qt::WindowTitleHint |
                                        Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                                        Qt::WindowCloseButtonHint;
constexpr QSize kClientSize(1016, 703);
constexpr QRect kLabel1Rect(8, 16, 241, 17);
constexpr QRect kCloseRect(880, 8, 129, 25);
constexpr QRect kListRect(8, 40, 1001, 657);

}  // namespace

frmZQ7_Multi::frmZQ7_Multi(ProgramFolder folder, const MeterGrids& grids, TimerFactory& timers,
                           ColorChooser* chooser, QWidget* parent)
    : QDialog(parent, kFrameFlags),
      ownChooser_(std::make_unique<QtColorChooser>()),
      multi_(std::move(folder), grids, timers, chooser ? *chooser : *ownChooser_),
      Label1(new QLabel(QStringLiteral("Right Click => Change Color"), this)),
      btnClose(new QPushButton(QStringLiteral("&Close"), this)),
      mEditColor(new QMenu(QStringLiteral("&Change Color"), this)),
      mEditFontColor(mEditColor->addAction(QStringLiteral("&Forecolor"))),
      mEditBackColor(mEditColor->addAction(QStringLiteral("&Backcolor"))) {
    setObjectName(QStringLiteral("frmZQ7_Multi"));
    setWindowTitle(QStringLiteral("Multi-Monitoring"));
    Label1->setObjectName(QStringLiteral("Label1"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    mEditColor->setObjectName(QStringLiteral("mEditColor"));
    mEditFontColor->setObjectName(QStringLiteral("mEditFontColor"));
    mEditBackColor->setObjectName(QStringLiteral("mEditBackColor"));
    resize(kClientSize);
    Label1->setGeometry(kLabel1Rect);
    btnClose->setGeometry(kCloseRect);

    sprdList = new GridView(multi_.sprdList, this);
    sprdList->setObjectName(QStringLiteral("sprdList"));
    sprdList->setGeometry(kListRect);
    sprdList->setSelectionMode(QAbstractItemView::NoSelection);
    sprdList->setFocusPolicy(Qt::NoFocus);
    sprdList->SetShrinkToFit(true);
    // The gap column and the separator rows are narrower than a header section may be by default.
    sprdList->horizontalHeader()->setMinimumSectionSize(0);
    sprdList->verticalHeader()->setMinimumSectionSize(0);

    Form_Load();

    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
    connect(sprdList, &GridView::CellRightClicked, this, &frmZQ7_Multi::sprdList_RightClick);
    connect(mEditFontColor, &QAction::triggered, this, &frmZQ7_Multi::mEditFontColor_Click);
    connect(mEditBackColor, &QAction::triggered, this, &frmZQ7_Multi::mEditBackColor_Click);
}

frmZQ7_Multi::~frmZQ7_Multi() {
    // The view holds a reference to the grid, which goes before the dialog's children do.
    delete sprdList;
}

void frmZQ7_Multi::Form_Load() {
    multi_.sprdList.SetRowHidden(0, true);
    multi_.sprdList.SetColHidden(0, true);
    // A missing or bad colour file leaves the defaults, without a word.
    multi_.Load();
}

void frmZQ7_Multi::done(int result) {
    multi_.tmrRefresh().Stop();
    QDialog::done(result);
}

void frmZQ7_Multi::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) CentreOnOwner(*this);
    QDialog::showEvent(event);
}

void frmZQ7_Multi::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The list keeps its margins on every side and Close its distance from the right edge; the
    // label keeps its place, and Close never slides over it.
    const QSize grown = size() - kClientSize;
    sprdList->setGeometry(kListRect.adjusted(0, 0, grown.width(), grown.height()));
    const int closeLeft =
        std::max(kLabel1Rect.right() + 1 + kListRect.left(), kCloseRect.left() + grown.width());
    btnClose->move(closeLeft, kCloseRect.top());
}

void frmZQ7_Multi::sprdList_RightClick(int col, int row, const QPoint& globalPos) {
    multi_.PickBlock(col, row);
    mEditColor->popup(globalPos);
}

// Cancel and a failed save end the change without a word; the colour chosen stays on screen.
void frmZQ7_Multi::mEditBackColor_Click() {
    if (IsBehindModal(*this)) return;
    multi_.ChangeBlockColor(MultiMonitor::BlockColor::Back);
}

void frmZQ7_Multi::mEditFontColor_Click() {
    if (IsBehindModal(*this)) return;
    multi_.ChangeBlockColor(MultiMonitor::BlockColor::Fore);
}

}  // namespace zq7
