#include "monitor/ui/frmZQ7_SetPort.h"

#include "common/text/NumberText.h"
#include "common/ui/DialogParts.h"
#include "common/ui/FieldRules.h"
#include "common/ui/GradientLabel.h"
#include "common/ui/MessageBoxes.h"
#include "monitor/core/PortProbe.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zq7 {
namespace {

constexpr int kPortCount = 16;
constexpr Rgb kMsgLeftColor = 0xE0E0E0;
constexpr Rgb kMsgRightColor = 0xFFFFFF;

// The edit field of a combo: each setting is one line of the file.
QLineEdit* NewLineEdit(QComboBox* combo) {
    auto* edit = new QLineEdit(combo);
    ApplyTextRule(edit, TextRule::SettingsLine);
    return edit;
}

QStringList PortItems() {
    QStringList items;
    for (int n = 1; n <= kPortCount; ++n)
        items.append(QStringLiteral("COM") + NumberText(n));
    return items;
}

}  // namespace

frmZQ7_SetPort::frmZQ7_SetPort(ProgramFolder folder, const PortSettings& current,
                               SerialLink& probeLink, QWidget* parent)
    : QDialog(parent, FixedDialogFlags()),
      folder_(std::move(folder)),
      probeLink_(probeLink),
      result_(current),
      cmbPort(NewCombo("cmbPort", PortItems(), current.PortName)),
      cmbBaud(NewCombo("cmbBaud", {"2400", "4800", "9600", "19200", "38400"}, current.PortBaud)),
      cmbParity(NewCombo("cmbParity", {"N", "E", "O"}, current.PortParity)),
      cmbData(NewCombo("cmbData", {"5", "6", "7", "8"}, current.PortDataBits)),
      cmbStop(NewCombo("cmbStop", {"1", "2"}, current.PortStopBits)),
      cmbRTS(NewCombo("cmbRTS", {"OFF", "ON"}, current.PortRTSControl)),
      cmbProtocol(NewCombo("cmbProtocol", {}, current.PortProtocol)),
      lblProtocol(new QLabel(QStringLiteral("프로토콜"), this)),
      lblMsg(new GradientLabel(kMsgLeftColor, kMsgRightColor, this)),
      btnOK(NewButton("btnOK", QStringLiteral("&OK"), this, EnterKey::PressesFocused)),
      btnCancel(NewButton("btnCancel", QStringLiteral("&Cancel"), this, EnterKey::PressesFocused)) {
    setObjectName(QStringLiteral("frmZQ7_SetPort"));
    setWindowTitle(QStringLiteral("Port Setting"));
    lblMsg->setObjectName(QStringLiteral("lblMsg"));

    // Parity, data bits, stop bits and the protocol keep the values they came with.
    cmbParity->setEnabled(false);
    cmbData->setEnabled(false);
    cmbStop->setEnabled(false);
    cmbProtocol->setEnabled(false);
    cmbProtocol->hide();
    lblProtocol->hide();

    QFont bold = lblMsg->font();
    bold.setBold(true);
    lblMsg->setFont(bold);
    lblMsg->setAlignment(Qt::AlignCenter);
    lblMsg->setMinimumHeight(lblMsg->fontMetrics().height() + 8);

    GuardPortTyping();
    btnOK->setDefault(true);
    connect(cmbPort, &QComboBox::activated, this, &frmZQ7_SetPort::cmbPort_Click);
    connect(btnOK, &QPushButton::clicked, this, &frmZQ7_SetPort::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    QGridLayout* layout = FixedGrid(*this);
    const std::pair<const char*, QComboBox*> rows[] = {
        {"Port", cmbPort},     {"Baudrate", cmbBaud}, {"Parity Bit", cmbParity},
        {"Data Bit", cmbData}, {"Stop Bit", cmbStop}, {"RTS Control", cmbRTS}};
    int row = 0;
    for (const auto& [caption, combo] : rows)
        AddFieldRow(layout, row++, QString::fromLatin1(caption), combo);
    AddFieldRow(layout, row++, lblProtocol, cmbProtocol);
    layout->addWidget(lblMsg, row++, 0, 1, 2);
    layout->addLayout(ButtonRow(btnOK, btnCancel), row, 0, 1, 2);

    ShowProbe(ProbePortName(probeLink_, cmbPort->currentText()));
}

QComboBox* frmZQ7_SetPort::NewCombo(const char* name, const QStringList& items,
                                    const QString& text) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setLineEdit(NewLineEdit(combo));
    // Typed text is a setting as it stands: it is neither added to the list nor completed.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
    return combo;
}

void frmZQ7_SetPort::GuardPortTyping() {
    // Typing that ends (Return, leaving the field) on a text of the list makes the combo report
    // that item as activated from inside the edit's signals, yet only a pick from the list probes.
    // A fresh edit marks those signals before the combo's handlers run and clears the mark after.
    const QString text = cmbPort->currentText();
    auto* edit = NewLineEdit(cmbPort);
    const auto endsTyping = {&QLineEdit::returnPressed, &QLineEdit::editingFinished};
    for (const auto signal : endsTyping)
        connect(edit, signal, this, [this] { typing_ = true; });
    cmbPort->setLineEdit(edit);
    for (const auto signal : endsTyping)
        connect(edit, signal, this, [this] { typing_ = false; });
    cmbPort->setCompleter(nullptr);
    cmbPort->setEditText(text);
}

void frmZQ7_SetPort::cmbPort_Click(int index) {
    if (typing_) return;
    ShowProbe(ProbePort(probeLink_, index + 1));
}

void frmZQ7_SetPort::ShowProbe(const std::optional<QString>& caption) {
    if (caption) lblMsg->setText(*caption);
}

void frmZQ7_SetPort::btnOK_Click() {
    if (IsBehindModal(*this)) return;
    const PortSettings chosen{cmbPort->currentText(),   cmbBaud->currentText(),
                              cmbParity->currentText(), cmbData->currentText(),
                              cmbStop->currentText(),   cmbProtocol->currentText(),
                              cmbRTS->currentText()};
    const WriteResult saved = SavePortSettings(folder_, chosen);
    if (!saved.ok) {
        // Settings that hold only until the next start would be lost unnoticed: the dialog
        // stays with the operator's choices.
        const QString path = QDir::toNativeSeparators(PortSettingsFile(folder_));
        ShowMessage(QStringLiteral("The port settings could not be saved to %1: %2")
                        .arg(path, saved.error));
        return;
    }
    result_ = chosen;
    accept();
}

}  // namespace zq7
