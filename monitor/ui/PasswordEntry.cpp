#include "monitor/ui/PasswordEntry.h"

#include <QLineEdit>

namespace zq7 {

QLineEdit* NewPasswordEntry(const QString& name, QWidget* parent) {
    auto* entry = new QLineEdit(parent);
    entry->setObjectName(name);
    entry->setEchoMode(QLineEdit::Password);
    entry->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    return entry;
}

}  // namespace zq7
