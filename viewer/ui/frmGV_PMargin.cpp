/*
 * Lets the user edit the four print margins kept in ChartSettings and writes them back on OK. The
 * constructor creates the entries and lays out each one as a grid row of caption, entry and "mm".
 * It then fills the entries through Form_Load and only after that connects the buttons.
 * btnOK_Click passes the four texts to StorePrintMargins and accepts, and Close rejects. settings_
 * is a reference, so the ChartSettings passed in must outlive the dialog.
 */
#include "viewer/ui/frmGV_PMargin.h"

#include "viewer/core/ChartSettingsEdits.h"
#include "viewer/ui/DialogParts.h"
#include "viewer/ui/EntryShape.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zq7 {

frmGV_PMargin::frmGV_PMargin(ChartSettings& settings, QWidget* parent)
    : QDialog(parent, FixedDialogFlags()),
      settings_(settings),
      txtMarginT(NewEntry("txtMarginT", this)),
      txtMarginB(NewEntry("txtMarginB", this)),
      txtMarginL(NewEntry("txtMarginL", this)),
      txtMarginR(NewEntry("txtMarginR", this)),
      btnOK(NewButton("btnOK", QStringLiteral("&OK"), this)),
      btnClose(NewButton("btnClose", QStringLiteral("&Close"), this)) {
    setObjectName(QStringLiteral("frmGV_PMargin"));
    setWindowTitle(QStringLiteral("Print Margin Setup"));

    auto* fields = new QGridLayout;
    // The row order of top, bottom, left, right matches the order in which btnOK_Click passes the
    // texts.
    const std::pair<const char*, QLineEdit*> rows[] = {
        {"Top", txtMarginT}, {"Bottom", txtMarginB}, {"Left", txtMarginL}, {"Right", txtMarginR}};
    int row = 0;
    for (const auto& [caption, entry] : rows) {
        entry->setAlignment(Qt::AlignRight);
        TakeOnly(*entry, MarginFieldPattern());
        entry->setMaximumWidth(80);
        fields->addWidget(new QLabel(QLatin1String(caption), this), row, 0);
        fields->addWidget(entry, row, 1);
        fields->addWidget(new QLabel(QStringLiteral("mm"), this), row++, 2);
    }
    auto* layout = new QVBoxLayout(this);
    // The dialog always takes the layout's own size, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(fields);
    layout->addLayout(ButtonRow(btnOK, btnClose));
    btnOK->setDefault(true);

    // Runs before the buttons are connected, so filling the entries can trigger no handler.
    Form_Load();

    connect(btnOK, &QPushButton::clicked, this, &frmGV_PMargin::btnOK_Click);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void frmGV_PMargin::Form_Load() {
    const PrintMarginTexts margins = settings_.PrintMargins();
    ShowFromStart(*txtMarginT, margins.top);
    ShowFromStart(*txtMarginB, margins.bottom);
    ShowFromStart(*txtMarginL, margins.left);
    ShowFromStart(*txtMarginR, margins.right);
}

void frmGV_PMargin::btnOK_Click() {
    StorePrintMargins(settings_, {txtMarginT->text(), txtMarginB->text(), txtMarginL->text(),
                                  txtMarginR->text()});
    accept();
}

}  // namespace zq7
