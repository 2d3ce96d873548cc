/*
 * Shows modal plain-text message boxes; each call blocks in exec until the box is closed.
 */
#include "common/ui/MessageBoxes.h"

#include <QMessageBox>

namespace zq7 {

void ShowMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool AskConfirm(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Confirm"), text,
                    QMessageBox::Yes | QMessageBox::No);
    box.setTextFormat(Qt::PlainText);
    // Enter answers Yes.
    box.setDefaultButton(QMessageBox::Yes);
    // Any answer but Yes gives false.
    return box.exec() == QMessageBox::Yes;
}

}  // namespace zq7
