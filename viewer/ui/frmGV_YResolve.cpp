/*
 * Dialog that picks how many decimals the Y-axis labels show, one radio button per decimal count
 * from 0 to 4. Form_Load checks the button for the stored decimals, or none. OK takes the first
 * checked button, or none, runs StoreYDecimals and gives the chart the stored decimals.
 */
#include "viewer/ui/frmGV_YResolve.h"

#include "common/ui/ChartWidget.h"
#include "viewer/core/ChartSettingsEdits.h"
#include "viewer/ui/DialogParts.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>

namespace zq7 {
namespace {

// Checked at construction; Form_Load then replaces this with the stored decimals.
constexpr int kDesignOption = 3;
// Four decimals can come from the file, but the dialog does not offer them.
constexpr int kHiddenOption = 4;

}  // namespace

frmGV_YResolve::frmGV_YResolve(ChartSettings& settings, ChartWidget& chart, QWidget* parent)
    : QDialog(parent, FixedDialogFlags()),
      settings_(settings),
      mainChart_(chart),
      options_(new QButtonGroup(this)),
      btnOK(NewButton("btnOK", QStringLiteral("&OK"), this)),
      btnCancel(NewButton("btnCancel", QStringLiteral("&Cancel"), this)) {
    setObjectName(QStringLiteral("frmGV_YResolve"));
    setWindowTitle(QStringLiteral("Y-axis Resolve"));
    // kResolveOptions must equal the size of optResolve, so every loop over the options stays in
    // range.
    static_assert(kResolveOptions == std::tuple_size_v<decltype(optResolve)>);
    const char* captions[] = {"  1234 (Decimal : 0)", " 123.4 (Decimal : 1)",
                              " 12.34 (Decimal : 2)", " 1.234 (Decimal : 3)",
                              "0.1234 (Decimal : 4)"};
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    for (int i = 0; i < kResolveOptions; ++i) {
        auto* option = new QRadioButton(QLatin1String(captions[i]), this);
        // Names run from "optResolve_0" to "optResolve_4". The button id equals its decimal count.
        option->setObjectName(QStringLiteral("optResolve_") + QChar(u'0' + i));
        options_->addButton(option, i);
        layout->addWidget(option);
        optResolve[std::size_t(i)] = option;
    }
    optResolve[kDesignOption]->setChecked(true);
    // Hidden but still in the group, so it can be checked from the settings and read by OK.
    optResolve[kHiddenOption]->setVisible(false);
    layout->addLayout(ButtonRow(btnOK, btnCancel));
    btnOK->setDefault(true);

    Form_Load();

    connect(btnOK, &QPushButton::clicked, this, &frmGV_YResolve::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmGV_YResolve::Form_Load() {
    // Decimals the dialog has no option for check none: OK without a choice keeps them.
    const std::optional<int> shown = ResolveOptionOf(settings_.YDecimals);
    // An exclusive group will not uncheck its checked button, so exclusivity is off while every
    // button is set. That lets all of them end up unchecked when shown is empty.
    options_->setExclusive(false);
    for (int i = 0; i < kResolveOptions; ++i) {
        optResolve[std::size_t(i)]->setChecked(shown == i);
    }
    options_->setExclusive(true);
}

void frmGV_YResolve::btnOK_Click() {
    std::optional<int> firstChecked;
    // Stops at the first checked button; with none checked, firstChecked stays empty for
    // StoreYDecimals.
    for (int i = 0; i < kResolveOptions && !firstChecked; ++i) {
        if (optResolve[std::size_t(i)]->isChecked()) firstChecked = i;
    }
    StoreYDecimals(settings_, firstChecked);
    mainChart_.SetYDecimals(settings_.YDecimals);
    accept();
}

}  // namespace zq7
