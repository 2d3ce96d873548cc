// The main window's chart area, message label and status bar, and where they stand.
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

#include <algorithm>

#include "common/ui/ChartWidget.h"
#include "viewer/core/ChartResize.h"
#include "viewer/ui/frmGV_Main.h"

namespace zq7 {
namespace {

// The chart's top left corner in the client area (below the menu bar), in twips.
constexpr int kChartLeft = 120;
constexpr int kChartTop = 720;

constexpr int Pixels(int twips) {
    return twips / kTwipsPerPixel;
}

}  // namespace

void frmGV_Main::BuildChartArea() {
    auto* area = new QWidget(this);
    Chart1 = new ChartWidget(area);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->Set3D(mGraph3D->isChecked());
    Chart1->SetCluster(mGraphCluster->isChecked());
    connect(Chart1, &ChartWidget::PointerMoved, this, &frmGV_Main::Chart1_PointerMoved);
    connect(Chart1, &ChartWidget::PointerLeft, this, &frmGV_Main::Chart1_PointerLeft);

    lblMSG = new QLabel(QStringLiteral("Data Loading ..."), area);
    lblMSG->setObjectName(QStringLiteral("lblMSG"));
    lblMSG->setAlignment(Qt::AlignCenter);
    lblMSG->setFrameShape(QFrame::Box);
    lblMSG->setAutoFillBackground(true);
    lblMSG->setStyleSheet(QStringLiteral(
        "QLabel { background: #FFFFC0; color: #000080; font-size: 14pt; font-weight: bold; }"));
    lblMSG->resize(360, 60);
    lblMSG->hide();
    setCentralWidget(area);
}

void frmGV_Main::BuildStatusBar() {
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    // Panel 1 takes the room that the others leave.
    constexpr std::array<int, 8> kWidths{0, 40, 20, 150, 20, 90, 40, 90};
    for (std::size_t i = 0; i < statusPanels_.size(); ++i) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("StatusBar1_Panel%1").arg(i + 1));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        if (kWidths[i] > 0) panel->setFixedWidth(kWidths[i]);
        bar->addWidget(panel, kWidths[i] > 0 ? 0 : 1);
        statusPanels_[i] = panel;
    }
    statusPanels_[2]->setText(QStringLiteral("X"));
    statusPanels_[4]->setText(QStringLiteral("Y"));
    statusPanels_[2]->setAlignment(Qt::AlignCenter);
    statusPanels_[4]->setAlignment(Qt::AlignCenter);
    setStatusBar(bar);
}

void frmGV_Main::PlaceControls() {
    QWidget* area = centralWidget();
    const QSize outer = frameGeometry().size();
    const TwipsSize chart =
        ChartSizeAfterResize({outer.width() * kTwipsPerPixel, outer.height() * kTwipsPerPixel},
                             {Chart1->width() * kTwipsPerPixel, Chart1->height() * kTwipsPerPixel});
    Chart1->resize(Pixels(chart.width), Pixels(chart.height));
    // The client area begins under the menu bar; the toolbar stands in it above the chart.
    // Not isVisible(): while the window is being shown its menu bar is not visible yet.
    const int clientTop = menuBar()->isHidden() ? 0 : menuBar()->height();
    const QPoint topLeft(Pixels(kChartLeft), Pixels(kChartTop) + clientTop - area->y());
    Chart1->move(topLeft.x(), std::max(topLeft.y(), 0));
    lblMSG->move((area->width() - lblMSG->width()) / 2, (area->height() - lblMSG->height()) / 2);
    lblMSG->raise();
}

}  // namespace zq7
