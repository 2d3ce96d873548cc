#pragma once

#include "common/files/ProgramFolder.h"
#include "monitor/core/PasswordStore.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zq7 {

// "Check User": asks for the password that switches the lock off. exec() returns Accepted only
// after a right password; the caller then switches the lock off. A wrong password is ignored
// silently and the dialog stays open; Cancel rejects.
class frmZQ7_PassChk : public QDialog {
    Q_OBJECT

public:
    explicit frmZQ7_PassChk(ProgramFolder folder, QWidget* parent = nullptr);

private:
    void btnOK_Click();

    PasswordStore store_;
    QLabel* MyLabel1;
    QLineEdit* txtPass;
    QLabel* Label1;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};

}  // namespace zq7
