/*
 * Prompts for a password and checks it against the PasswordStore built on the given program
 * folder. OK accepts only when CheckPassword returns true; Cancel is wired straight to reject().
 */
#include "monitor/ui/frmZQ7_PassChk.h"

#include "common/ui/DialogParts.h"
#include "monitor/ui/PasswordEntry.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zq7 {

frmZQ7_PassChk::frmZQ7_PassChk(ProgramFolder folder, QWidget* parent)
    : QDialog(parent, FixedDialogFlags()),
      store_(std::move(folder)),
      MyLabel1(new QLabel(QStringLiteral("PASSWORD"), this)),
      txtPass(NewPasswordEntry(QStringLiteral("txtPass"), this)),
      Label1(new QLabel(QStringLiteral("First time PASSWORD : ZQ7"), this)),
      btnOK(NewButton("btnOK", QStringLiteral("&OK"), this, EnterKey::PressesFocused)),
      btnCancel(NewButton("btnCancel", QStringLiteral("&Cancel"), this, EnterKey::PressesFocused)) {
    setObjectName(QStringLiteral("frmZQ7_PassChk"));
    setWindowTitle(QStringLiteral("Check User"));
    MyLabel1->setObjectName(QStringLiteral("MyLabel1"));
    Label1->setObjectName(QStringLiteral("Label1"));
    txtPass->setAlignment(Qt::AlignCenter);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &frmZQ7_PassChk::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The caption and the entry share row 0; the hint line and the button row each span both
    // columns, in rows 1 and 2.
    QGridLayout* layout = FixedGrid(*this);
    AddFieldRow(layout, 0, MyLabel1, txtPass);
    layout->addWidget(Label1, 1, 0, 1, 2);
    layout->addLayout(ButtonRow(btnOK, btnCancel), 2, 0, 1, 2);
}

void frmZQ7_PassChk::btnOK_Click() {
    // A failed check leaves the typed text in place and shows no message.
    if (store_.CheckPassword(txtPass->text())) accept();
}

}  // namespace zq7
