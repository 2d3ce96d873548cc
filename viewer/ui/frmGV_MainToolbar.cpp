// The main window's toolbar: 29 positions of buttons and separators, then the line-width buttons
// at its right end.
#include <QAction>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QToolBar>

#include "viewer/ui/ToolbarIcons.h"
#include "viewer/ui/frmGV_Main.h"

namespace zq7 {

// Each table position is added to Toolbar1 in order and also kept in toolbarPositions_, separators
// included, so that list lines up with the table. The table has 9 separators, 16 plain buttons and
// 4 toggles.
void frmGV_Main::BuildToolbar() {
    enum class Style { Separator, Button, Toggle };
    // A Button uses handler. A Toggle uses switchHandler and leaves handler null. A Separator uses
    // neither.
    struct Position {
        Style style;
        const char* key;
        const char* toolTip;
        Handler handler;
        SwitchHandler switchHandler = nullptr;
    };
    static const Position kSeparator{Style::Separator, nullptr, nullptr, nullptr, nullptr};
    // The count must match the entries. More entries fail to compile. Fewer leave
    // value-initialized positions whose style is Separator, the enum's first value, so they would
    // be added as separators.
    static const std::array<Position, 29> kPositions{{
        {Style::Button, "FL", "File Open", &frmGV_Main::mFileLoad_Click},
        kSeparator,
        {Style::Button, "FT", "Save to Text", &frmGV_Main::mFileSaveText_Click},
        {Style::Button, "FE", "Save to Excel", &frmGV_Main::mFileSaveExcel_Click},
        kSeparator,
        {Style::Button, "FG", "Save Graph", &frmGV_Main::mFileSaveGraph_Click},
        kSeparator,
        {Style::Button, "GE", "Display Enable", &frmGV_Main::mGraphEnable_Click},
        {Style::Button, "GC", "Line Color", &frmGV_Main::mGraphLineColor_Click},
        kSeparator,
        {Style::Toggle, "GZ", "Zoom", nullptr, &frmGV_Main::mGraphZoom_Click},
        {Style::Toggle, "GD", "3D", nullptr, &frmGV_Main::mGraph3D_Click},
        {Style::Toggle, "GA", "Cluster(Z Axis)", nullptr, &frmGV_Main::mGraphCluster_Click},
        {Style::Toggle, "GS", "Scroll Bar", nullptr, &frmGV_Main::mGraphScrollBar_Click},
        kSeparator,
        {Style::Button, "GL", "X Label Angle", &frmGV_Main::mGraphXLabelAngle_Click},
        {Style::Button, "GY", "Y-axis Scale", &frmGV_Main::mGraphYScale_Click},
        {Style::Button, "GX", "X-axis Scale", &frmGV_Main::mGraphXScale_Click},
        {Style::Button, "GR", "Y1-axis Resolve", &frmGV_Main::mGraphYResolve_Click},
        {Style::Button, "GH", "Graph Title", &frmGV_Main::mGraphHeader_Click},
        kSeparator,
        {Style::Button, "GV", "Data List", &frmGV_Main::mGraphDataList_Click},
        kSeparator,
        {Style::Button, "PM", "Print Margin", &frmGV_Main::mPrintMargin_Click},
        {Style::Button, "PP", "Print", &frmGV_Main::mPrintRun_Click},
        kSeparator,
        {Style::Button, "HA", "About", &frmGV_Main::mHelperAbout_Click},
        kSeparator,
        {Style::Button, "HH", "Help", &frmGV_Main::mHelperHelp_Click},
    }};

    // The bar cannot be moved or floated, has no right-click menu, and its show/hide action is
    // hidden, so the user cannot hide it.
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setIconSize(QSize(24, 24));
    Toolbar1->setContextMenuPolicy(Qt::PreventContextMenu);
    Toolbar1->toggleViewAction()->setVisible(false);
    for (const Position& position : kPositions) {
        if (position.style == Style::Separator) {
            toolbarPositions_.push_back(Toolbar1->addSeparator());
            continue;
        }
        const QString key = QString::fromLatin1(position.key);
        const QString toolTip = QString::fromLatin1(position.toolTip);
        // The key is both the action's text and its object name. The tooltip carries the readable
        // caption.
        QAction* button = Toolbar1->addAction(ToolbarIcon(key), key);
        button->setObjectName(key);
        button->setToolTip(toolTip);
        // A screen reader says what the button does, not its key.
        Toolbar1->widgetForAction(button)->setAccessibleName(toolTip);
        toolbarPositions_.push_back(button);
        if (position.style == Style::Toggle) {
            // Their menu items are checked or unchecked likewise.
            button->setCheckable(true);
            // Checked is set before toggled is connected, so the starting state runs no handler.
            // GD and GA start on, like the 3D and Cluster menu items.
            button->setChecked(key == QLatin1String("GD") || key == QLatin1String("GA"));
            const SwitchHandler handler = position.switchHandler;
            connect(button, &QAction::toggled, this,
                    [this, handler](bool on) { (this->*handler)(on); });
            continue;
        }
        // A plain button passes only its key to Toolbar1_ButtonClick, run inside RunCommand.
        // Toggles skip this and call their handler directly with the new state.
        connect(button, &QAction::triggered, this,
                [this, key] { RunCommand([this, key] { Toolbar1_ButtonClick(key); }); });
        // Records each plain button's key with its handler, in table order. Toggles are never
        // recorded here.
        buttonHandlers_.emplace_back(key, position.handler);
    }
    // Their menu items are disabled likewise.
    ToolButton("FT")->setEnabled(false);
    ToolButton("FE")->setEnabled(false);
    // Added after the loop, so the line-width group comes after HH.
    BuildLineWidthButtons(Toolbar1);
}

// The expanding spacer takes the toolbar's free width, which pushes the radio box to the right
// end. One radio button is made for each optThick slot. For i = 0 the name is optThick_0, the icon
// and tooltip say width 1, and the button starts checked.
void frmGV_Main::BuildLineWidthButtons(QToolBar* toolbar) {
    auto* spacer = new QWidget(toolbar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolbar->addWidget(spacer);
    auto* box = new QWidget(toolbar);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(4, 0, 4, 0);
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < int(optThick.size()); ++i) {
        auto* option = new QRadioButton(box);
        option->setObjectName(QStringLiteral("optThick_%1").arg(i));
        option->setIcon(LineWidthIcon(i + 1));
        const QString name = QStringLiteral("Line Width %1").arg(i + 1);
        option->setToolTip(name);
        option->setAccessibleName(name);
        option->setFocusPolicy(Qt::NoFocus);
        // The check is set before the connect below, so no optThick_Click runs at start.
        option->setChecked(i == 0);
        // The group makes the buttons exclusive, with ids equal to the indices 0 to n-1.
        group->addButton(option, i);
        layout->addWidget(option);
        // toggled fires for the button turned off as well as the one turned on. Only the on side
        // calls optThick_Click, so one switch gives one call, with the new index.
        connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) optThick_Click(i);
        });
        optThick[std::size_t(i)] = option;
    }
    toolbar->addWidget(box);
}

// Searches by object name and returns the first match. Separators have empty names, and an unknown
// key gives nullptr.
QAction* frmGV_Main::ToolButton(const char* key) const {
    for (QAction* position : toolbarPositions_) {
        if (position->objectName() == QLatin1String(key)) return position;
    }
    return nullptr;
}

}  // namespace zq7
