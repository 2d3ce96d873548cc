#include "monitor/ui/frmZQ7_P_InputBox.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/text/NumberText.h"
#include "common/ui/DialogFlags.h"
#include "monitor/core/MonitorState.h"
#include "monitor/core/RegisterEdit.h"
#include "monitor/core/RegisterTable.h"
#include "monitor/ui/PasswordEntry.h"

namespace zq7 {
namespace {

QLabel* NewLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

frmZQ7_P_InputBox::frmZQ7_P_InputBox(MonitorState& state, QWidget* parent)
    : QDialog(parent, FixedDialogFlags()),
      state_(state),
      lblInRangeDesc(NewLabel(QStringLiteral("lblInRangeDesc"), this)),
      lblPName(NewLabel(QStringLiteral("lblPName"), this)),
      txtPVal(new QLineEdit(this)),
      btnOK(new QPushButton(QStringLiteral("&OK"), this)),
      btnCancel(new QPushButton(QStringLiteral("&Cancel"), this)) {
    setObjectName(QStringLiteral("frmZQ7_P_InputBox"));
    setWindowTitle(QStringLiteral("Data Input"));
    txtPVal->setObjectName(QStringLiteral("txtPVal"));
    txtPVal->setAlignment(Qt::AlignRight);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnOK->setDefault(true);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Input Range"), this), 0, 0);
    fields->addWidget(lblInRangeDesc, 0, 1);
    fields->addWidget(lblPName, 1, 0);
    fields->addWidget(txtPVal, 1, 1);
    fields->setColumnMinimumWidth(0, 150);
    fields->setColumnMinimumWidth(1, 120);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(fields);
    layout->addWidget(line);
    layout->addLayout(buttons);

    Form_Load();

    connect(txtPVal, &QLineEdit::editingFinished, this, &frmZQ7_P_InputBox::txtPVal_Change);
    connect(btnOK, &QPushButton::clicked, this, &frmZQ7_P_InputBox::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmZQ7_P_InputBox::Form_Load() {
    if (const std::optional<NumericRegister> reg = NumericRegisterOf(state_.ParamRow)) {
        numeric_ = true;
        lblPName->setText(reg->name);
        lblInRangeDesc->setText(reg->rangeText);
        InputMin = reg->min;
        InputMax = reg->max;
    }
    txtPVal->setText(NumberText(state_.ParamValue));
    // The box shows from the start what OK would write: a present value out of range is
    // already held to the bounds.
    txtPVal_Change();
}

void frmZQ7_P_InputBox::txtPVal_Change() {
    const QString clamped = ClampEntryText(txtPVal->text(), InputMin, InputMax);
    if (clamped != txtPVal->text()) txtPVal->setText(clamped);
}

void frmZQ7_P_InputBox::btnOK_Click() {
    // OK ends the editing, however the operator reached it: no value past the bounds is sent.
    txtPVal_Change();
    if (numeric_) QueueRegisterWrite(state_, state_.ParamRow, EntryValue(txtPVal->text()));
    accept();
}

}  // namespace zq7
