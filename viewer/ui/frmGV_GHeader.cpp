/*
 * Edits the chart title in a field laid over a sample chart, so the text stands where the title
 * will appear; the field starts with the main chart's current title. OK ignores the click while
 * another modal window is in front. It then stores the text through StoreTitle and passes the
 * title to the main chart only when that store succeeds.
 */
#include "viewer/ui/frmGV_GHeader.h"

#include "common/ui/ChartWidget.h"
#include "common/ui/FieldRules.h"
#include "common/ui/MessageBoxes.h"
#include "viewer/core/ChartSettingsEdits.h"
#include "viewer/ui/DialogParts.h"
#include "viewer/ui/ViewerChart.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zq7 {

frmGV_GHeader::frmGV_GHeader(ChartSettings& settings, ChartWidget& chart, QWidget* parent)
    : QDialog(parent, FixedDialogFlags()),
      settings_(settings),
      mainChart_(chart),
      sample_(new ChartWidget(this)),
      txtTitle(NewEntry("txtTitle", this)),
      btnOK(NewButton("btnOK", QStringLiteral("&OK"), this)),
      btnCancel(NewButton("btnCancel", QStringLiteral("&Cancel"), this)) {
    setObjectName(QStringLiteral("frmGV_GHeader"));
    setWindowTitle(QStringLiteral("Graph Title Setup"));
    txtTitle->setAlignment(Qt::AlignCenter);
    ApplyTextRule(txtTitle, TextRule::AnyLine);
    txtTitle->setMinimumWidth(280);
    ShowSampleChart(*sample_);
    sample_->setFixedSize(400, 260);

    // The title field lies over the top of the sample chart, where the title stands.
    auto* sampleArea = new QGridLayout;
    sampleArea->addWidget(sample_, 0, 0);
    sampleArea->addWidget(txtTitle, 0, 0, Qt::AlignTop | Qt::AlignHCenter);
    // The field shares the chart's grid cell, and raise keeps it drawn above the chart so the
    // chart does not cover it.
    txtTitle->raise();
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(sampleArea);
    layout->addLayout(ButtonRow(btnOK, btnCancel));
    btnOK->setDefault(true);

    Form_Load();

    connect(btnOK, &QPushButton::clicked, this, &frmGV_GHeader::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmGV_GHeader::Form_Load() {
    txtTitle->setText(mainChart_.Title());
}

void frmGV_GHeader::btnOK_Click() {
    // A click that arrives while IsBehindModal reports another modal window in front of this one
    // does nothing.
    if (IsBehindModal(*this)) return;
    const WriteResult saved = StoreTitle(settings_, txtTitle->text());
    if (!saved.ok) {
        // A title that held only until the next start would be lost unnoticed.
        ShowMessage(QStringLiteral("The graph title could not be saved. %1").arg(saved.error));
        return;
    }
    // The chart changes only after a successful store, so the shown title and the stored title
    // cannot differ.
    mainChart_.SetTitle(txtTitle->text());
    accept();
}

}  // namespace zq7
