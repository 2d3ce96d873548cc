#include "monitor/ui/frmZQ7_PassChk.h"

#include "common/ui/DialogFlags.h"
#include "monitor/ui/PasswordEntry.h"

#include <QGridLayout>
#include <QHBoxLayout>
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
      btnOK(new QPushButton(QStringLiteral("&OK"), this)),
      btnCancel(new QPushButton(QStringLiteral("&Cancel"), this)) {
    setObjectName(QStringLiteral("frmZQ7_PassChk"));
    setWindowTitle(QStringLiteral("Check User"));
    MyLabel1->setObjectName(QStringLiteral("MyLabel1"));
    Label1->setObjectName(QStringLiteral("Label1"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    txtPass->setAlignment(Qt::AlignCenter);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &frmZQ7_PassChk::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(MyLabel1, 0, 0);
    layout->addWidget(txtPass, 0, 1);
    layout->addWidget(Label1, 1, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons, 2, 0, 1, 2);
}

void frmZQ7_PassChk::btnOK_Click() {
    if (store_.CheckPassword(txtPass->text())) accept();
}

}  // namespace zq7
