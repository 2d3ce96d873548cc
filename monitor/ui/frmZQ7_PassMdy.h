#pragma once

#include "common/files/ProgramFolder.h"
#include "monitor/core/PasswordStore.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zq7 {

// "Password Change": the old password (or the master password) and the new one twice. OK saves
// the new password and closes; a refused entry or a failed save shows a message and the dialog
// stays open with its entries. Cancel saves nothing.
class frmZQ7_PassMdy : public QDialog {
    Q_OBJECT

public:
    explicit frmZQ7_PassMdy(ProgramFolder folder, QWidget* parent = nullptr);

private:
    void btnOK_Click();

    PasswordStore store_;
    QLabel* MyLabel1;
    QLineEdit* txtPass;
    QLabel* MyLabel2;
    QLineEdit* txtPassNew;
    QLabel* MyLabel3;
    QLineEdit* txtPassNew2;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};

}  // namespace zq7
