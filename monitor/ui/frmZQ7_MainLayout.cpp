// The controls of the main window: menus, button bar, meter list, single view, comm data view and
// status bar.
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

#include "common/ui/ChartWidget.h"
#include "common/ui/DialogParts.h"
#include "common/ui/GridView.h"
#include "common/ui/Lamp.h"
#include "monitor/ui/ButtonColor.h"
#include "monitor/ui/StateCaptions.h"
#include "monitor/ui/frmZQ7_Main.h"

namespace zq7 {
namespace {

// Back colour of every button in the button bar.
constexpr Rgb kMenuButtonBack = 0x12BCFF;
// Colour in which all four lamps of the single view are built.
constexpr Rgb kLampRed = 0x0000FF;

// One button of the bar: the captions it can show and the group it sits under, 0 Setting, 1
// Online, 2 Helper.
struct ButtonSpec {
    StateCaptions captions;  // the same twice for a button whose caption never changes
    int group;
};

// A button whose caption never changes: off and on are the same text, so FitCaptions measures it
// twice alike.
constexpr ButtonSpec Fixed(const char* caption, int group) {
    return {{caption, caption}, group};
}

// Index i here is btnMenu[i] and the handler at index i in btnMenu_Click's table, so both orders
// must stay the same; ShowOnlineState, ShowPortOpen and EnableUsableMeterCommand also use indices
// 0, 2, 3, 4 and 5. Index 3 is the only caption that follows a state.
constexpr std::array<ButtonSpec, 11> kButtons{{Fixed("Usable Meter", 0),
                                               Fixed("Save Setting", 0),
                                               Fixed("Port Setting", 0),
                                               {kPortOpenCaptions, 1},
                                               Fixed("Multi-Monitoring", 1),
                                               Fixed("Parameter", 1),
                                               Fixed("About", 2),
                                               Fixed("Help", 2),
                                               Fixed("ZQ7 Manual", 2),
                                               Fixed("Graph Viewer", 2),
                                               Fixed("Comm. Data View", 2)}};
// Group captions, indexed by ButtonSpec::group.
constexpr std::array<const char*, 3> kGroupCaptions{"Setting", "Online", "Helper"};

// Sets the object name and returns the widget, so a widget can be named where it is made.
template <typename W>
W* Named(W* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

QLabel* NewLabel(const QString& name, const QString& caption, QWidget* parent) {
    return Named(new QLabel(caption, parent), name);
}

// A centred caption with no object name.
QLabel* NewCaption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A button at least as wide as each of the captions it shows, as its own font measures them,
// with a blank's width of room inside its frame on either side. The style's own minimum width
// for every button together makes the bar wider than a 1024-pixel screen.
void FitCaptions(QPushButton* button, const StateCaptions& captions) {
    const QFontMetrics metrics = button->fontMetrics();
    const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    int widest = 0;
    for (const bool state : {false, true}) {
        // The mnemonic ampersand is not drawn, so it is removed before measuring: "&Start Graph"
        // is measured as "Start Graph".
        const QString shown = captions.For(state).remove(QLatin1Char('&'));
        widest = std::max(widest, metrics.horizontalAdvance(shown));
    }
    // Example: a widest caption of 80 pixels, a frame of 2 and a blank of 4 give a minimum width
    // of 80 + 2 × (2 + 4) = 92.
    button->setMinimumWidth(widest + 2 * (frame + metrics.horizontalAdvance(QLatin1Char(' '))));
}

}  // namespace

// Every menu item runs its handler through here; the handler is skipped while the window is behind
// a modal dialog.
QAction* frmZQ7_Main::AddMenuItem(QMenu* menu, const char* name, const QString& caption,
                                  Handler handler, const QKeySequence& shortcut) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    // The shortcut works anywhere in this window, not only while the menu is open.
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [this, handler] {
        if (!IsBehindModal(*this)) (this->*handler)();
    });
    return action;
}

void frmZQ7_Main::BuildMenus() {
    QMenu* set = Named(menuBar()->addMenu(QStringLiteral("&Setting")), QStringLiteral("mSet"));
    // Separators are kept even where two follow each other, as before Quit.
    set->setSeparatorsCollapsible(false);
    mSetMulti = AddMenuItem(set, "mSetMulti", QStringLiteral("Usable &Meter"),
                            &frmZQ7_Main::mSetMulti_Click);
    mSetDSave = AddMenuItem(set, "mSetDSave", QStringLiteral("&Data Save Setting"),
                            &frmZQ7_Main::mSetDSave_Click);
    mSetPort =
        AddMenuItem(set, "mSetPort", QStringLiteral("&Port Setting"), &frmZQ7_Main::mSetPort_Click);
    set->addSeparator();
    // Starts with the unlocked caption; ShowLockState sets the caption for the actual state once
    // the window is built.
    mSetLock =
        AddMenuItem(set, "mSetLock", kLockMenuCaptions.For(false), &frmZQ7_Main::mSetLock_Click);
    mSetPass = AddMenuItem(set, "mSetPass", QStringLiteral("&Change Password"),
                           &frmZQ7_Main::mSetPass_Click);
    set->addSeparator();
    set->addSeparator();
    mSetExit = AddMenuItem(set, "mSetExit", QStringLiteral("&Quit"), &frmZQ7_Main::mSetExit_Click);

    QMenu* online = Named(menuBar()->addMenu(QStringLiteral("&Online")), QStringLiteral("mOnline"));
    online->setSeparatorsCollapsible(false);
    // Starts with the closed-port caption; ShowPortOpen changes it as the port opens and closes.
    mOnlinePortOpen = AddMenuItem(online, "mOnlinePortOpen", kPortOpenCaptions.For(false),
                                  &frmZQ7_Main::mOnlinePortOpen_Click, QKeySequence(Qt::Key_F5));
    online->addSeparator();
    mOnlineMonitoring =
        AddMenuItem(online, "mOnlineMonitoring", QStringLiteral("&Multi-Monitoring"),
                    &frmZQ7_Main::mOnlineMonitoring_Click, QKeySequence(Qt::Key_F6));
    mOnlinePrmt = AddMenuItem(online, "mOnlinePrmt", QStringLiteral("&Parameter"),
                              &frmZQ7_Main::mOnlinePrmt_Click, QKeySequence(Qt::Key_F8));

    QMenu* help = Named(menuBar()->addMenu(QStringLiteral("&Helper")), QStringLiteral("mHelp"));
    help->setSeparatorsCollapsible(false);
    mHelpAbout =
        AddMenuItem(help, "mHelpAbout", QStringLiteral("&About"), &frmZQ7_Main::mHelpAbout_Click);
    help->addSeparator();
    mHelpHelp = AddMenuItem(help, "mHelpHelp", QStringLiteral("&Help"),
                            &frmZQ7_Main::mHelpHelp_Click, QKeySequence(Qt::Key_F1));
    mHelpZQ7_M = AddMenuItem(help, "mHelpZQ7_M", QStringLiteral("&ZQ7 Manual"),
                             &frmZQ7_Main::mHelpZQ7_M_Click, QKeySequence(Qt::Key_F2));
    help->addSeparator();
    mHelpGView = AddMenuItem(help, "mHelpGView", QStringLiteral("&Graph Viewer"),
                             &frmZQ7_Main::mHelpGView_Click, QKeySequence(Qt::Key_F9));
    help->addSeparator();
    mHelpCommDataView =
        AddMenuItem(help, "mHelpCommDataView", QStringLiteral("&Comm. Data View"),
                    &frmZQ7_Main::mHelpCommDataView_Click, QKeySequence(Qt::Key_F12));
}

QWidget* frmZQ7_Main::BuildButtonBar() {
    auto* bar = Named(new QWidget(this), QStringLiteral("picMenu"));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    // One row of buttons per group, each under its sunken group caption.
    std::array<QHBoxLayout*, 3> rows{};
    for (int group = 0; group < 3; ++group) {
        auto* column = new QVBoxLayout;
        column->setSpacing(2);
        lblMenu[group] = NewLabel(QStringLiteral("lblMenu_%1").arg(group),
                                  QString::fromLatin1(kGroupCaptions[group]), bar);
        lblMenu[group]->setAlignment(Qt::AlignCenter);
        lblMenu[group]->setFrameShape(QFrame::Panel);
        lblMenu[group]->setFrameShadow(QFrame::Sunken);
        column->addWidget(lblMenu[group]);
        rows[group] = new QHBoxLayout;
        rows[group]->setSpacing(2);
        column->addLayout(rows[group]);
        layout->addLayout(column);
    }
    for (int i = 0; i < int(kButtons.size()); ++i) {
        btnMenu[i] = Named(new QPushButton(kButtons[i].captions.For(false), bar),
                           QStringLiteral("btnMenu_%1").arg(i));
        // The bar's buttons take no focus, so a click leaves keyboard focus where it was.
        btnMenu[i]->setFocusPolicy(Qt::NoFocus);
        btnMenu[i]->setMinimumHeight(40);
        // Expanding width with FitCaptions' minimum: the buttons share spare width but never cut a
        // caption.
        btnMenu[i]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        FitCaptions(btnMenu[i], kButtons[i].captions);
        SetButtonBackColor(btnMenu[i], kMenuButtonBack);
        // Each button goes into its group's row, so within a row the order is kButtons order.
        rows[kButtons[i].group]->addWidget(btnMenu[i]);
        // i is captured by value, so each button reports its own index.
        connect(btnMenu[i], &QPushButton::clicked, this, [this, i] { btnMenu_Click(i); });
    }
    // The stretch pushes the lock button to the right edge, aligned with the bottom of the button
    // rows.
    layout->addStretch();
    btnLock =
        Named(new QPushButton(kLockButtonCaptions.For(false), bar), QStringLiteral("btnLock"));
    btnLock->setFocusPolicy(Qt::NoFocus);
    btnLock->setMinimumHeight(60);
    FitCaptions(btnLock, kLockButtonCaptions);
    layout->addWidget(btnLock, 0, Qt::AlignBottom);
    // The lock button is guarded against modal dialogs as the menu items are, and skips
    // btnMenu_Click.
    connect(btnLock, &QPushButton::clicked, this, [this] {
        if (!IsBehindModal(*this)) mSetLock_Click();
    });
    return bar;
}

// The meter list with the "Data Save" frame under it: the save settings and Save Start show
// whether the port is open or not.
QWidget* frmZQ7_Main::BuildSelectMeterFrame() {
    auto* column = new QWidget(this);
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    auto* frame =
        Named(new QGroupBox(QStringLiteral("Select Meter"), column), QStringLiteral("Frame2"));
    auto* layout = new QVBoxLayout(frame);
    lblMC_No = NewLabel(QStringLiteral("lblMC_No"), QString(), frame);
    lblMC_No->setAlignment(Qt::AlignCenter);
    lblMC_No->setMinimumHeight(36);
    lblMC_No->setStyleSheet(QStringLiteral(
        "QLabel { color: white; font-size: 18pt; font-weight: bold; border: 1px solid #404040;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #4060C0, stop:1 #102060);"
        " }"));
    layout->addWidget(lblMC_No);
    // The view keeps a reference to the session's grid; the window's destructor removes the
    // central widget before the session goes.
    sprdStatus = Named(new GridView(grids_.sprdStatus, frame), QStringLiteral("sprdStatus"));
    sprdStatus->verticalHeader()->hide();
    sprdStatus->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // No selection and no editing: a click only reports its cell through CellClicked.
    sprdStatus->setSelectionMode(QAbstractItemView::NoSelection);
    sprdStatus->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(sprdStatus);
    connect(sprdStatus, &GridView::CellClicked, this,
            [this](int col, int row) { sprdStatus_Click(col, row); });
    columnLayout->addWidget(frame, 1);
    QGroupBox* dataSave = BuildDataSaveFrame();
    columnLayout->addWidget(dataSave);
    // As wide as the "Data Save" frame needs, and the meter list as wide.
    column->setFixedWidth(dataSave->sizeHint().width());
    return column;
}

QWidget* frmZQ7_Main::BuildLampRow() {
    auto* row = new QWidget(picSingle);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Each lamp is centred above its caption; ShowSelectedMeter later sets which are opaque.
    const auto addLamp = [&](const char* name, const char* caption) {
        auto* lamp = Named(new Lamp(Lamp::Shape::Rectangle, kLampRed, false, row),
                           QString::fromLatin1(name));
        lamp->setFixedSize(48, 22);
        auto* label = NewCaption(QString::fromLatin1(caption), row);
        auto* cell = new QVBoxLayout;
        cell->addWidget(lamp, 0, Qt::AlignHCenter);
        cell->addWidget(label);
        layout->addLayout(cell);
        return lamp;
    };
    // Built in the order ShowSelectedMeter's lamp array expects: HI, GO, LO, ERROR.
    shpHI = addLamp("shpHI", "HI");
    shpGO = addLamp("shpGO", "GO");
    shpLO = addLamp("shpLO", "LO");
    shpErr = addLamp("shpErr", "ERROR");
    layout->addStretch();
    return row;
}

QWidget* frmZQ7_Main::BuildGraphControls() {
    auto* row = new QWidget(picSingle);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    btnStart = Named(new QPushButton(kGraphCaptions.For(false), row), QStringLiteral("btnStart"));
    FitCaptions(btnStart, kGraphCaptions);
    // The interval starts at 1, right-aligned in a narrow field; txtGrpInterval_Change corrects it
    // when editing ends.
    txtGrpInterval =
        Named(new QLineEdit(QStringLiteral("1"), row), QStringLiteral("txtGrpInterval"));
    txtGrpInterval->setAlignment(Qt::AlignRight);
    txtGrpInterval->setFixedWidth(48);
    chb3D = Named(new QCheckBox(QStringLiteral("3D"), row), QStringLiteral("chb3D"));
    // Starts checked; BuildSinglePanel sets the chart from it once the chart exists.
    chb3D->setChecked(true);
    chbScroll =
        Named(new QCheckBox(QStringLiteral("Scroll Bar"), row), QStringLiteral("chbScroll"));
    layout->addWidget(btnStart);
    layout->addSpacing(12);
    layout->addWidget(new QLabel(QStringLiteral("Interval"), row));
    layout->addWidget(txtGrpInterval);
    layout->addWidget(new QLabel(QStringLiteral("sec"), row));
    layout->addSpacing(12);
    layout->addWidget(chb3D);
    layout->addWidget(chbScroll);
    layout->addStretch();
    connect(btnStart, &QPushButton::clicked, this, [this] { btnStart_Click(); });
    // editingFinished, not textChanged: the interval is corrected once Enter is pressed or the
    // field loses focus, not on each key.
    connect(txtGrpInterval, &QLineEdit::editingFinished, this, [this] { txtGrpInterval_Change(); });
    connect(chb3D, &QCheckBox::clicked, this, [this] { chb3D_Click(); });
    connect(chbScroll, &QCheckBox::clicked, this, [this] { chbScroll_Click(); });
    return row;
}

QGroupBox* frmZQ7_Main::BuildDataSaveFrame() {
    auto* frame =
        Named(new QGroupBox(QStringLiteral("Data Save"), this), QStringLiteral("fraDSave"));
    auto* layout = new QGridLayout(frame);
    // Each value is a sunken, centred label at least 44 pixels wide; these first texts show until
    // ShowSaveSettings replaces them at load.
    const auto value = [&](const char* name, const char* caption) {
        auto* label = NewLabel(QString::fromLatin1(name), QString::fromLatin1(caption), frame);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumWidth(44);
        return label;
    };
    lblDSave_Enable = value("lblDSave_Enable", "No");
    lblDSave_Intv = value("lblDSave_Intv", "1");
    lblDSave_Unit = value("lblDSave_Unit", "min");
    lblDateSave_Enable = value("lblDateSave_Enable", "Yes");
    layout->addWidget(new QLabel(QStringLiteral("Save Enable"), frame), 0, 0);
    layout->addWidget(lblDSave_Enable, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Interval"), frame), 1, 0);
    layout->addWidget(lblDSave_Intv, 1, 1);
    layout->addWidget(lblDSave_Unit, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Save by Day"), frame), 2, 0);
    layout->addWidget(lblDateSave_Enable, 2, 1);
    btnDSave_Start =
        Named(new QPushButton(kSaveCaptions.For(false), frame), QStringLiteral("btnDSave_Start"));
    btnDSave_Start->setMinimumHeight(36);
    FitCaptions(btnDSave_Start, kSaveCaptions);
    // Save Start spans all three columns under the settings rows.
    layout->addWidget(btnDSave_Start, 3, 0, 1, 3);
    connect(btnDSave_Start, &QPushButton::clicked, this, [this] { btnDSave_Start_Click(); });
    return frame;
}

QWidget* frmZQ7_Main::BuildSinglePanel() {
    picSingle = Named(new QFrame(this), QStringLiteral("picSingle"));
    picSingle->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QGridLayout(picSingle);

    auto* pvCaption = NewCaption(QStringLiteral("PV"), picSingle);
    pvCaption->setStyleSheet(QStringLiteral("QLabel { font-size: 20pt; font-weight: bold; }"));
    lblPV = NewLabel(QStringLiteral("lblPV"), QStringLiteral("0"), picSingle);
    lblPV->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblPV->setMinimumSize(320, 90);
    lblPV->setStyleSheet(QStringLiteral(
        "QLabel { color: #FF0000; font-size: 48pt; font-weight: bold; padding-right: 12px;"
        " border: 1px solid #404040;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #303030, stop:1 #000000);"
        " }"));
    lblUnit = NewLabel(QStringLiteral("lblUnit"), QStringLiteral("V"), picSingle);
    lblUnit->setMinimumWidth(70);
    lblUnit->setStyleSheet(QStringLiteral("QLabel { font-size: 28pt; font-weight: bold; }"));

    auto* display = new QHBoxLayout;
    display->addWidget(pvCaption);
    display->addWidget(lblPV, 1);
    display->addWidget(lblUnit);
    layout->addLayout(display, 0, 0);
    layout->addWidget(BuildLampRow(), 1, 0);
    layout->addWidget(BuildGraphControls(), 2, 0);
    // Built after BuildGraphControls, since Set3D reads chb3D's starting state.
    Chart1 = Named(new ChartWidget(picSingle), QStringLiteral("Chart1"));
    Chart1->setMinimumHeight(160);
    Chart1->Set3D(chb3D->isChecked());
    layout->addWidget(Chart1, 3, 0);
    // The chart row takes all spare height of the panel.
    layout->setRowStretch(3, 1);
    // While the panel is hidden (offline) its place stays empty, and the meter list keeps to the
    // left edge.
    auto* place = new QWidget(this);
    auto* placeLayout = new QVBoxLayout(place);
    placeLayout->setContentsMargins(0, 0, 0, 0);
    placeLayout->addWidget(picSingle);
    return place;
}

QWidget* frmZQ7_Main::BuildCommPanel() {
    picComm = Named(new QFrame(this), QStringLiteral("picComm"));
    picComm->setFrameShape(QFrame::StyledPanel);
    // Fixed at 200 pixels; showing it takes that height from the middle row, which holds the
    // layout's stretch.
    picComm->setFixedHeight(200);
    auto* layout = new QHBoxLayout(picComm);
    // Shows the session's comm data grid, held as sprdCommDGrid_.
    sprdCommD = Named(new GridView(sprdCommDGrid_, picComm), QStringLiteral("sprdCommD"));
    sprdCommD->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sprdCommD->horizontalHeader()->setDefaultSectionSize(36);
    layout->addWidget(sprdCommD, 1);

    auto* side = new QVBoxLayout;
    sprdCommCNT = Named(new GridView(grids_.sprdCommCNT, picComm), QStringLiteral("sprdCommCNT"));
    sprdCommCNT->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sprdCommCNT->setFixedWidth(250);
    sprdCommCNT->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    side->addWidget(sprdCommCNT, 1);
    auto* bottom = new QHBoxLayout;
    btnCountClear = Named(new QPushButton(QStringLiteral("Count Clear"), picComm),
                          QStringLiteral("btnCountClear"));
    connect(btnCountClear, &QPushButton::clicked, this, [this] { btnCountClear_Click(); });
    bottom->addWidget(btnCountClear);
    auto* picCommSTS = Named(new QFrame(picComm), QStringLiteral("picCommSTS"));
    picCommSTS->setFrameShape(QFrame::StyledPanel);
    auto* lamps = new QHBoxLayout(picCommSTS);
    lamps->setContentsMargins(6, 2, 6, 2);
    // Both traffic lamps start black; LightSendLamp and LightRecvLamp light them and their timers
    // turn them back.
    shpSend = Named(new Lamp(Lamp::Shape::Circle, kRgbBlack, true, picCommSTS),
                    QStringLiteral("shpSend"));
    shpRecv = Named(new Lamp(Lamp::Shape::Circle, kRgbBlack, true, picCommSTS),
                    QStringLiteral("shpRecv"));
    lamps->addWidget(shpSend);
    lamps->addWidget(new QLabel(QStringLiteral("SEND"), picCommSTS));
    lamps->addSpacing(8);
    lamps->addWidget(shpRecv);
    lamps->addWidget(new QLabel(QStringLiteral("RECV"), picCommSTS));
    bottom->addWidget(picCommSTS);
    side->addLayout(bottom);
    layout->addLayout(side);
    return picComm;
}

QWidget* frmZQ7_Main::BuildAlerts() {
    // Their own lines above the status bar: however long, they never move its panels.
    picAlerts = Named(new QFrame(this), QStringLiteral("picAlerts"));
    picAlerts->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(picAlerts);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(2);
    const auto alert = [&](const char* name) {
        auto* label = NewLabel(QString::fromLatin1(name), QString(), picAlerts);
        label->setTextFormat(Qt::PlainText);
        label->setStyleSheet(QStringLiteral("color: #C00000; font-weight: bold;"));
        // A long file name is cut at the window's edge, never widening the window; the tool tip
        // holds it whole.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        label->hide();
        layout->addWidget(label);
        return label;
    };
    // The device-lost line is added first, so it sits above the log-failure line whenever both
    // show.
    lblDeviceLost = alert("lblDeviceLost");
    lblLogFailure = alert("lblLogFailure");
    // The frame starts hidden; ShowAlert shows it while either line has text.
    picAlerts->hide();
    return picAlerts;
}

void frmZQ7_Main::BuildStatusBar() {
    auto* bar = Named(new QStatusBar(this), QStringLiteral("StatusBar1"));
    // No size grip, so nothing is drawn in the bar's corner.
    bar->setSizeGripEnabled(false);
    // Widths in pixels of panels 1 to 5, the numbers SetStatusPanel takes; zero marks panel 4, the
    // one that stretches.
    constexpr std::array<int, 5> kWidths{80, 110, 70, 0, 150};
    for (int i = 0; i < 5; ++i) {
        statusPanels_[i] =
            NewLabel(QStringLiteral("StatusBar1_Panel%1").arg(i + 1), QString(), bar);
        statusPanels_[i]->setFrameShape(QFrame::Panel);
        statusPanels_[i]->setFrameShadow(QFrame::Sunken);
        if (kWidths[i] > 0) statusPanels_[i]->setFixedWidth(kWidths[i]);
        // The message panel takes the room left; a long message never pushes the others.
        if (kWidths[i] == 0)
            statusPanels_[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // Stretch 1 only for the zero-width panel, so the fixed panels keep their widths.
        bar->addWidget(statusPanels_[i], kWidths[i] > 0 ? 0 : 1);
    }
    setStatusBar(bar);
}

}  // namespace zq7
