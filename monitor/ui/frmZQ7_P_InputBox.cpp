#include "monitor/ui/frmZQ7_P_InputBox.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "common/text/NumberText.h"
#include "common/ui/DialogParts.h"
#include "common/ui/EntryFixUp.h"
#include "common/ui/FieldRules.h"
#include "monitor/core/MonitorState.h"
#include "monitor/core/RegisterEdit.h"
#include "monitor/core/RegisterTable.h"

namespace zq7 {
namespace {

// The meters take a sign and at most six digits.
constexpr int kValueFieldDigits = 6;

// The digits of the wider bound: the box takes no number longer than the range allows.
int EntryDigits(std::int32_t min, std::int32_t max) {
    const qsizetype widest = std::max(NumberText(std::abs(double(min))).size(),
                                      NumberText(std::abs(double(max))).size());
    return int(std::min<qsizetype>(widest, kValueFieldDigits));
}

}  // namespace

frmZQ7_P_InputBox::frmZQ7_P_InputBox(MonitorState& state, QWidget* parent)
    : QDialog(parent, FixedDialogFlags()),
      state_(state),
      lblInRangeDesc(NewLabel("lblInRangeDesc", this)),
      lblPName(NewLabel("lblPName", this)),
      txtPVal(NewEntry("txtPVal", this)),
      btnOK(NewButton("btnOK", QStringLiteral("&OK"), this, EnterKey::PressesFocused)),
      btnCancel(NewButton("btnCancel", QStringLiteral("&Cancel"), this, EnterKey::PressesFocused)) {
    setObjectName(QStringLiteral("frmZQ7_P_InputBox"));
    setWindowTitle(QStringLiteral("Data Input"));
    txtPVal->setAlignment(Qt::AlignRight);
    btnOK->setDefault(true);

    auto* fields = new QGridLayout;
    AddFieldRow(fields, 0, new QLabel(QStringLiteral("Input Range"), this), lblInRangeDesc);
    AddFieldRow(fields, 1, lblPName, txtPVal);
    fields->setColumnMinimumWidth(0, 150);
    fields->setColumnMinimumWidth(1, 120);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(fields);
    layout->addWidget(line);
    layout->addLayout(ButtonRow(btnOK, btnCancel));

    Form_Load();

    fixUp_ =
        new EntryFixUp(txtPVal, btnOK, [this](const QString& text) { return FixedEntry(text); });
    connect(btnOK, &QPushButton::clicked, this, &frmZQ7_P_InputBox::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmZQ7_P_InputBox::~frmZQ7_P_InputBox() {
    // The fix-up reads this window's bounds: it may not run on the focus change of its teardown.
    delete fixUp_;
}

void frmZQ7_P_InputBox::Form_Load() {
    if (const std::optional<NumericRegister> reg = NumericRegisterOf(state_.ParamRow)) {
        numeric_ = true;
        lblPName->setText(reg->name);
        lblInRangeDesc->setText(reg->rangeText);
        InputMin = reg->min;
        InputMax = reg->max;
    }
    ApplyWholeNumberRule(txtPVal, EntryDigits(InputMin, InputMax));
    // The box shows from the start what OK would write: a present value out of range is
    // already held to the bounds.
    txtPVal->setText(FixedEntry(NumberText(state_.ParamValue)));
}

QString frmZQ7_P_InputBox::FixedEntry(const QString& text) const {
    // A box left empty or with a lone sign holds no number yet: it stands for 0, and shows it,
    // before the bounds hold it.
    QString entry = text;
    txtPVal->validator()->fixup(entry);
    return ClampEntryText(entry, InputMin, InputMax);
}

void frmZQ7_P_InputBox::btnOK_Click() {
    if (!fixUp_->Apply()) return;
    if (numeric_) QueueRegisterWrite(state_, state_.ParamRow, EntryValue(txtPVal->text()));
    accept();
}

}  // namespace zq7
