/*
 * Checks the message helpers by answering their boxes from a timer. ShowMessage must show its text
 * as plain text with no title. AskConfirm must show a "Confirm" box with Yes as the default and
 * return whether Yes was chosen.
 */
#include "common/ui/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace zq7 {
namespace {

// Runs `answer` on the first message box that opens while `action` runs.
void OnMessageBox(const std::function<void(QMessageBox&)>& answer,
                  const std::function<void()>& action) {
    // The timer can only fire while `action` runs an event loop, as a modal box does; it answers
    // the first visible box from inside that loop and stops, so `action` can return.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box == nullptr || !box->isVisible()) continue;
            poll.stop();
            answer(*box);
            return;
        }
    });
    poll.start(10);
    action();
}

TEST(MessageBoxes, AMessageShowsMarkupAsPlainText) {
    Qt::TextFormat format = Qt::AutoText;
    QString title = "unset";
    OnMessageBox(
        [&](QMessageBox& box) {
            format = box.textFormat();
            title = box.windowTitle();
            box.done(QMessageBox::Ok);
        },
        [] { ShowMessage("<b>/data/<i>tank</i>.ZQ7</b> could not be read."); });
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_TRUE(title.isEmpty());
}

TEST(MessageBoxes, ConfirmDefaultsToYesAndReportsTheAnswer) {
    // Both answers are tried to show that the result follows the button pressed.
    for (const auto answer : {QMessageBox::Yes, QMessageBox::No}) {
        QString title;
        bool yesIsDefault = false;
        bool confirmed = false;
        OnMessageBox(
            [&](QMessageBox& box) {
                title = box.windowTitle();
                yesIsDefault = box.defaultButton() == box.button(QMessageBox::Yes);
                box.done(answer);
            },
            [&] { confirmed = AskConfirm("Overwrite?"); });
        EXPECT_EQ(title, "Confirm");
        EXPECT_TRUE(yesIsDefault);
        EXPECT_EQ(confirmed, answer == QMessageBox::Yes);
    }
}

}  // namespace
}  // namespace zq7
