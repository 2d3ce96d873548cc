/*
 * Changes the stored password through a PasswordStore on the given folder. The OK handler stops at
 * the first failure: the store validates the old, new and confirm texts together, then writes the
 * new one, and only a successful write accepts the dialog. Each failure is reported with
 * ShowMessage and returns, so all three entries keep what was typed.
 */
#include "monitor/ui/frmZQ7_PassMdy.h"

#include "common/ui/DialogParts.h"
#include "common/ui/MessageBoxes.h"
#include "monitor/ui/PasswordEntry.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zq7 {

frmZQ7_PassMdy::frmZQ7_PassMdy(ProgramFolder folder, QWidget* parent)
    : QDialog(parent, FixedDialogFlags()),
      store_(std::move(folder)),
      MyLabel1(new QLabel(QStringLiteral("Old PASSWORD"), this)),
      txtPass(NewPasswordEntry(QStringLiteral("txtPass"), this)),
      MyLabel2(new QLabel(QStringLiteral("New PASSWORD"), this)),
      txtPassNew(NewPasswordEntry(QStringLiteral("txtPassNew"), this)),
      MyLabel3(new QLabel(QStringLiteral("Confirm PASSWORD"), this)),
      txtPassNew2(NewPasswordEntry(QStringLiteral("txtPassNew2"), this)),
      btnOK(NewButton("btnOK", QStringLiteral("&OK"), this, EnterKey::PressesFocused)),
      btnCancel(NewButton("btnCancel", QStringLiteral("&Cancel"), this, EnterKey::PressesFocused)) {
    setObjectName(QStringLiteral("frmZQ7_PassMdy"));
    setWindowTitle(QStringLiteral("Password Change"));
    MyLabel1->setObjectName(QStringLiteral("MyLabel1"));
    MyLabel2->setObjectName(QStringLiteral("MyLabel2"));
    MyLabel3->setObjectName(QStringLiteral("MyLabel3"));
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &frmZQ7_PassMdy::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    QGridLayout* layout = FixedGrid(*this);
    AddFieldRow(layout, 0, MyLabel1, txtPass);
    AddFieldRow(layout, 1, MyLabel2, txtPassNew);
    AddFieldRow(layout, 2, MyLabel3, txtPassNew2);
    layout->addLayout(ButtonRow(btnOK, btnCancel), 3, 0, 1, 2);
}

void frmZQ7_PassMdy::btnOK_Click() {
    // Nothing is checked or saved while IsBehindModal reports this dialog as behind a modal
    // window.
    if (IsBehindModal(*this)) return;
    const PasswordChangeError refused =
        store_.ValidatePasswordChange(txtPass->text(), txtPassNew->text(), txtPassNew2->text());
    // Any value other than None is a refusal; PasswordChangeMessage gives its text and nothing is
    // written.
    if (refused != PasswordChangeError::None) {
        ShowMessage(PasswordChangeMessage(refused));
        return;
    }
    // The text of txtPassNew is what gets saved; the confirm entry only takes part in the
    // validation above.
    const WriteResult saved = store_.SavePassword(txtPassNew->text());
    if (!saved.ok) {
        ShowMessage(QStringLiteral("The password could not be saved to %1: %2")
                        .arg(QDir::toNativeSeparators(store_.PasswordFilePath()), saved.error));
        return;
    }
    accept();
}

}  // namespace zq7
