#pragma once

// Typing as a keyboard or an input method does it: one key event per character, with the
// character as its text, so that it passes through the field's own input rules.
#include <QLabel>
#include <QString>
#include <QTest>
#include <QWidget>

#include "common/ui/FieldRules.h"

namespace zq7::test {

inline void TypeText(QWidget* field, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString key = text.mid(i, length);
        QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, key, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, field, Qt::Key_unknown, key, Qt::NoModifier);
        i += length - 1;
    }
}

// The hint that a window shows beside a field; empty while none shows.
inline QString ShownHint(QWidget& window) {
    const auto* hint =
        window.findChild<QLabel*>(QLatin1String(kFieldHintName), Qt::FindDirectChildrenOnly);
    return hint != nullptr && hint->isVisible() ? hint->text() : QString();
}

}  // namespace zq7::test
