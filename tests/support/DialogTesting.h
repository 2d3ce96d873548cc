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
#include <vector>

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

// A question box as the user meets it.
struct Question {
    QString title;
    QString text;
    bool yesNo = false;       // Yes and No, nothing else
    bool yesDefault = false;  // Enter answers Yes

    bool operator==(const Question&) const = default;
};

// Answers every message box that opens while action runs with `answer`; returns what was asked.
inline std::vector<Question> AnswerQuestions(QMessageBox::StandardButton answer,
                                             const std::function<void()>& action) {
    std::vector<Question> asked;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&asked, answer] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box == nullptr || !box->isVisible()) continue;
            asked.push_back({box->windowTitle(), box->text(),
                             box->standardButtons() == (QMessageBox::Yes | QMessageBox::No),
                             box->defaultButton() == box->button(QMessageBox::Yes)});
            box->done(answer);
        }
    });
    answerer.start(10);
    action();
    return asked;
}

template <typename T>
T* Child(QWidget& parent, const char* name) {
    T* child = parent.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}

}  // namespace zq7::test
