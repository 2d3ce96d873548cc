/*
 * Shapes line edits: a regular-expression validator owned by the entry, and text shown from its
 * first character.
 */
#include "viewer/ui/EntryShape.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace zq7 {

void TakeOnly(QLineEdit& entry, const QString& pattern) {
    entry.setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), &entry));
}

void ShowFromStart(QLineEdit& entry, const QString& text) {
    entry.setText(text);
    entry.setCursorPosition(0);
}

}  // namespace zq7
