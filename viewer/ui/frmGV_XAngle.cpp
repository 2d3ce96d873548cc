/*
 * Dialog that edits the X-axis label angle and previews it on a sample chart. Form_Load shows the
 * stored angle and previews it, and each finished edit previews AngleOfText of the field. OK runs
 * StoreXLabelAngle on the text and gives the main chart the value it stored.
 */
#include "viewer/ui/frmGV_XAngle.h"

#include "common/text/NumberText.h"
#include "common/ui/ChartWidget.h"
#include "viewer/core/ChartSettingsEdits.h"
#include "viewer/ui/DialogParts.h"
#include "viewer/ui/EntryShape.h"
#include "viewer/ui/ViewerChart.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zq7 {

frmGV_XAngle::frmGV_XAngle(ChartSettings& settings, ChartWidget& chart, QWidget* parent)
    : QDialog(parent, FixedDialogFlags()),
      settings_(settings),
      mainChart_(chart),
      Chart1(new ChartWidget(this)),
      txtAngle(NewEntry("txtAngle", this)),
      btnOK(NewButton("btnOK", QStringLiteral("&OK"), this)),
      btnCancel(NewButton("btnCancel", QStringLiteral("&Cancel"), this)) {
    setObjectName(QStringLiteral("frmGV_XAngle"));
    setWindowTitle(QStringLiteral("X Label Angle"));
    Chart1->setObjectName(QStringLiteral("Chart1"));
    ShowSampleChart(*Chart1);
    Chart1->setFixedSize(360, 240);
    txtAngle->setAlignment(Qt::AlignCenter);
    // Input is limited to what AngleFieldPattern allows.
    TakeOnly(*txtAngle, AngleFieldPattern());
    txtAngle->setMaximumWidth(60);

    auto* field = new QVBoxLayout;
    field->addStretch();
    field->addWidget(new QLabel(QStringLiteral("Angle"), this), 0, Qt::AlignHCenter);
    field->addWidget(txtAngle);
    field->addStretch();
    LayOutPreviewDialog(*this, field, Chart1, btnOK, btnCancel);

    Form_Load();

    connect(txtAngle, &QLineEdit::editingFinished, this, &frmGV_XAngle::txtAngle_Change);
    connect(btnOK, &QPushButton::clicked, this, &frmGV_XAngle::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmGV_XAngle::Form_Load() {
    ShowFromStart(*txtAngle, NumberText(settings_.XLabelAngle));
    // Called directly, since a programmatic text change does not emit editingFinished and the
    // connection is not made yet.
    txtAngle_Change();
}

void frmGV_XAngle::txtAngle_Change() {
    Chart1->SetXLabelAngle(AngleOfText(txtAngle->text()));
}

void frmGV_XAngle::btnOK_Click() {
    StoreXLabelAngle(settings_, txtAngle->text());
    // Reads the stored setting rather than the field, so the chart gets the angle as
    // StoreXLabelAngle kept it.
    mainChart_.SetXLabelAngle(settings_.XLabelAngle);
    accept();
}

}  // namespace zq7
