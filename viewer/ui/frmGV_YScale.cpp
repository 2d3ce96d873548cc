/*
 * Dialog that edits the PV/SV bounds of the Y axis beside a sample chart preview. Form_Load shows
 * the main chart's current bounds and sets the preview to them. Each finished edit moves one end
 * of the preview. OK passes the four field texts to StoreYScale and applies its min and max to the
 * main chart through ApplyScaleTitle.
 */
#include "viewer/ui/frmGV_YScale.h"

#include "common/text/NumberText.h"
#include "common/ui/ChartWidget.h"
#include "viewer/core/ChartSettingsEdits.h"
#include "viewer/ui/DialogParts.h"
#include "viewer/ui/EntryShape.h"
#include "viewer/ui/ViewerChart.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zq7 {
namespace {

// Indices into the txtPSV and txtMV pairs.
constexpr int kMin = 0;
constexpr int kMax = 1;

}  // namespace

frmGV_YScale::frmGV_YScale(ChartSettings& settings, ChartWidget& chart, QWidget* parent)
    : QDialog(parent, FixedDialogFlags()),
      settings_(settings),
      mainChart_(chart),
      Chart1(new ChartWidget(this)),
      txtPSV{NewEntry("txtPSV_0", this), NewEntry("txtPSV_1", this)},
      lblMV(new QLabel(QStringLiteral("MV"), this)),
      txtMV{NewEntry("txtMV_0", this), NewEntry("txtMV_1", this)},
      btnOK(NewButton("btnOK", QStringLiteral("&OK"), this)),
      btnCancel(NewButton("btnCancel", QStringLiteral("&Cancel"), this)) {
    setObjectName(QStringLiteral("frmGV_YScale"));
    setWindowTitle(QStringLiteral("Y-axis Scale"));
    Chart1->setObjectName(QStringLiteral("Chart1"));
    lblMV->setObjectName(QStringLiteral("lblMV"));
    ShowSampleChart(*Chart1);
    Chart1->setFixedSize(360, 240);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("PV / SV"), this), 0, 0, Qt::AlignHCenter);
    // Max sits above min, with row 2 stretching between them.
    fields->addWidget(txtPSV[kMax], 1, 0);
    fields->addWidget(txtPSV[kMin], 3, 0);
    fields->setRowStretch(2, 1);
    fields->addWidget(lblMV, 0, 1, Qt::AlignHCenter);
    fields->addWidget(txtMV[kMax], 1, 1);
    fields->addWidget(txtMV[kMin], 3, 1);
    // The MV fields stay hidden, but OK still passes their texts to StoreYScale.
    for (QWidget* hidden : {static_cast<QWidget*>(lblMV), static_cast<QWidget*>(txtMV[kMin]),
                            static_cast<QWidget*>(txtMV[kMax])}) {
        hidden->setVisible(false);
    }
    for (QLineEdit* entry : txtPSV) {
        entry->setAlignment(Qt::AlignRight);
        // The accepted input follows the main chart's current decimals.
        TakeOnly(*entry, YBoundFieldPattern(mainChart_.YDecimals()));
        entry->setMaximumWidth(90);
    }
    LayOutPreviewDialog(*this, fields, Chart1, btnOK, btnCancel);

    Form_Load();

    // Connected after Form_Load, so filling the fields does not count as an edit.
    for (int index : {kMin, kMax}) {
        connect(txtPSV[std::size_t(index)], &QLineEdit::editingFinished, this,
                [this, index] { txtPSV_Change(index); });
    }
    connect(btnOK, &QPushButton::clicked, this, &frmGV_YScale::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmGV_YScale::Form_Load() {
    // The bounds as the axis labels them, also when the axis was fitted to the data.
    ShowFromStart(*txtPSV[kMin], YBoundText(mainChart_.YMin(), mainChart_.YDecimals()));
    ShowFromStart(*txtPSV[kMax], YBoundText(mainChart_.YMax(), mainChart_.YDecimals()));
    // The preview shows what the fields hold.
    Chart1->SetYRange(NumberPrefix(txtPSV[kMin]->text()), NumberPrefix(txtPSV[kMax]->text()));
}

// Changes only the edited end; the other end is kept from the preview's current range.
void frmGV_YScale::txtPSV_Change(int index) {
    const double value = NumberPrefix(txtPSV[std::size_t(index)]->text());
    if (index == kMin) {
        Chart1->SetYRange(value, Chart1->YMax());
    } else {
        Chart1->SetYRange(Chart1->YMin(), value);
    }
}

void frmGV_YScale::btnOK_Click() {
    const YScaleResult stored = StoreYScale(settings_, {txtPSV[kMin]->text(), txtPSV[kMax]->text(),
                                                        txtMV[kMin]->text(), txtMV[kMax]->text()});
    // Only min and max are set on the ScaleTitle; its other members keep their defaults.
    ScaleTitle scale;
    scale.min = stored.min;
    scale.max = stored.max;
    ApplyScaleTitle(mainChart_, scale);
    accept();
}

}  // namespace zq7
