#pragma once

// Helpers for tests that drive dialogs: answering the message boxes they raise and finding their
// named controls.
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace zq7::test {

// Answers every message box that opens while `action` runs with OK and returns their texts; a box
// with a title of its own or with more than an OK button is marked "not plain: ".
inline QStringList AnswerMessageBoxes(const std::function<void()>& action) {
    QStringList texts;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&texts] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box == nullptr || !box->isVisible()) continue;
            const bool plain =
                box->standardButtons() == QMessageBox::Ok && box->windowTitle().isEmpty();
            texts.append(plain ? box->text() : "not plain: " + box->text());
            box->done(QMessageBox::Ok);
        }
    });
    answerer.start(10);
    action();
    return texts;
}

template <typename T>
T* Child(QWidget& parent, const char* name) {
    T* child = parent.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}

}  // namespace zq7::test
