/*
 * Shows the chart's series switches in an editable grid, filled from the settings when the dialog
 * opens. OK stores the grid back into the settings and passes the stored series choice on to the
 * chart, and Cancel only closes the dialog.
 */
#include "viewer/ui/frmGV_DispEnable.h"

#include "common/ui/ChartWidget.h"
#include "common/ui/GridView.h"
#include "viewer/core/ChartSettingsEdits.h"
#include "viewer/ui/DialogParts.h"
#include "viewer/ui/ViewerChart.h"

#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace zq7 {

frmGV_DispEnable::frmGV_DispEnable(ChartSettings& settings, ChartWidget& chart, QWidget* parent)
    : QDialog(parent, FixedDialogFlags()),
      settings_(settings),
      mainChart_(chart),
      grid_(0, 0),
      sprdDisp(new GridView(grid_, this)),
      btnOK(NewButton("btnOK", QStringLiteral("&OK"), this)),
      btnCancel(NewButton("btnCancel", QStringLiteral("&Cancel"), this)) {
    setObjectName(QStringLiteral("frmGV_DispEnable"));
    setWindowTitle(QStringLiteral("Display Enable Setup"));
    sprdDisp->setObjectName(QStringLiteral("sprdDisp"));
    // The grid starts as 0 by 0, so DesignDisplayEnable has to give it its rows and columns before
    // Form_Load can fill it.
    DesignDisplayEnable(grid_);
    sprdDisp->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    sprdDisp->setFixedSize(260, 70);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(sprdDisp);
    layout->addLayout(ButtonRow(btnOK, btnCancel));
    btnOK->setDefault(true);

    Form_Load();

    connect(btnOK, &QPushButton::clicked, this, &frmGV_DispEnable::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmGV_DispEnable::~frmGV_DispEnable() {
    // The view holds a reference to the grid, which goes before the dialog's children do.
    delete sprdDisp;
}

void frmGV_DispEnable::Form_Load() {
    LoadDisplayEnable(settings_, grid_);
}

void frmGV_DispEnable::btnOK_Click() {
    // StoreDisplayEnable writes the grid into the settings and returns what it stored; the chart
    // is set from that stored series part, not from the grid itself.
    ApplyDispEnable(mainChart_, StoreDisplayEnable(settings_, grid_).series);
    accept();
}

}  // namespace zq7
