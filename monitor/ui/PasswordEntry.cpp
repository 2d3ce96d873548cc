#include "monitor/ui/PasswordEntry.h"

#include "common/ui/FieldRules.h"

#include <QLineEdit>

namespace zq7 {

QLineEdit* NewPasswordEntry(const QString& name, QWidget* parent) {
    auto* entry = new QLineEdit(parent);
    entry->setObjectName(name);
    entry->setEchoMode(QLineEdit::Password);
    entry->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    // The password is kept hashed from its UTF-8 form, so every character but a control
    // character, which no keyboard types again, can be part of it.
    ApplyTextRule(entry, TextRule::AnyLine);
    return entry;
}

}  // namespace zq7
