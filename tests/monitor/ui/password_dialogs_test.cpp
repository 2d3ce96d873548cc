/*
 * Tests the password check and password change dialogs against a program folder inside a fresh
 * temporary directory, whose config folder SetUp creates. TryUnlock builds a new check dialog for
 * each attempt, so a password saved earlier by a change dialog decides later checks. TryChange
 * fills the three change entries and clicks OK inside AnswerMessageBoxes, which answers the
 * message boxes raised and returns their texts. The tests cover captions and masking, which
 * entries unlock, the two refusal messages, saving under the master password, a save that fails,
 * and which characters a password may hold.
 */
#include "monitor/ui/frmZQ7_PassChk.h"
#include "monitor/ui/frmZQ7_PassMdy.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include "support/DialogTesting.h"
#include "support/TypeText.h"

namespace zq7 {
namespace {

using test::AnswerMessageBoxes;
using test::Child;

class PasswordDialogsTest : public ::testing::Test {
protected:
    // ASSERT in SetUp stops the test when the config folder cannot be created.
    void SetUp() override { ASSERT_TRUE(folder_.EnsureCfgFolder()); }

    // Shows Check User, types the entry, clicks OK; true when the dialog accepted it.
    bool TryUnlock(const QString& entry) {
        frmZQ7_PassChk dialog(folder_);
        dialog.show();
        Child<QLineEdit>(dialog, "txtPass")->setText(entry);
        Child<QPushButton>(dialog, "btnOK")->click();
        // Acceptance means the dialog hid itself with result Accepted. A refused entry must leave
        // it open with the typed text untouched.
        const bool accepted = !dialog.isVisible() && dialog.result() == QDialog::Accepted;
        if (!accepted) {
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(Child<QLineEdit>(dialog, "txtPass")->text(), entry);
        }
        return accepted;
    }

    // Fills in Password Change and clicks OK; returns the messages shown.
    QStringList TryChange(frmZQ7_PassMdy& dialog, const QString& old, const QString& next,
                          const QString& confirm) {
        dialog.show();
        Child<QLineEdit>(dialog, "txtPass")->setText(old);
        Child<QLineEdit>(dialog, "txtPassNew")->setText(next);
        Child<QLineEdit>(dialog, "txtPassNew2")->setText(confirm);
        return AnswerMessageBoxes([&dialog] { Child<QPushButton>(dialog, "btnOK")->click(); });
    }

    // dir_ is declared before folder_, so it is constructed first and its path is ready for
    // folder_.
    QTemporaryDir dir_;
    ProgramFolder folder_{dir_.path()};
};

TEST_F(PasswordDialogsTest, CheckUserShowsItsControls) {
    frmZQ7_PassChk dialog(folder_);
    EXPECT_EQ(dialog.windowTitle(), "Check User");
    EXPECT_EQ(Child<QLabel>(dialog, "MyLabel1")->text(), "PASSWORD");
    EXPECT_EQ(Child<QLabel>(dialog, "Label1")->text(), "First time PASSWORD : ZQ7");
    EXPECT_EQ(Child<QPushButton>(dialog, "btnOK")->text(), "&OK");
    EXPECT_EQ(Child<QPushButton>(dialog, "btnCancel")->text(), "&Cancel");
    auto* entry = Child<QLineEdit>(dialog, "txtPass");
    EXPECT_EQ(entry->echoMode(), QLineEdit::Password);
    // The style must mask each typed character as '*'.
    EXPECT_EQ(entry->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, entry),
              '*');
    EXPECT_TRUE(entry->alignment() & Qt::AlignHCenter);
    EXPECT_FALSE(dialog.windowFlags() &
                 (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

TEST_F(PasswordDialogsTest, CheckUserAcceptsOnlyARightPassword) {
    // Matching is exact: a lowercase entry or a trailing space is refused. With no saved file,
    // both the first-time password and the master password unlock.
    EXPECT_FALSE(TryUnlock("zq7"));
    EXPECT_FALSE(TryUnlock("ZQ7 "));
    EXPECT_TRUE(TryUnlock("ZQ7"));
    EXPECT_TRUE(TryUnlock("KB_WELT"));
}

TEST_F(PasswordDialogsTest, CheckUserReturnsAcceptedFromExecAndRejectedOnCancel) {
    frmZQ7_PassChk right(folder_);
    // The single shot runs once exec's event loop is going. done(-1) ends exec if the click did
    // not close the dialog, so a failure shows up as a wrong result instead of a hang.
    QTimer::singleShot(0, &right, [&right] {
        right.findChild<QLineEdit*>("txtPass")->setText("ZQ7");
        right.findChild<QPushButton*>("btnOK")->click();
        if (right.isVisible()) right.done(-1);
    });
    EXPECT_EQ(right.exec(), QDialog::Accepted);

    frmZQ7_PassChk cancelled(folder_);
    QTimer::singleShot(0, &cancelled, [&cancelled] {
        cancelled.findChild<QLineEdit*>("txtPass")->setText("ZQ7");
        cancelled.findChild<QPushButton*>("btnCancel")->click();
        if (cancelled.isVisible()) cancelled.done(-1);
    });
    EXPECT_EQ(cancelled.exec(), QDialog::Rejected);
}

TEST_F(PasswordDialogsTest, PasswordChangeShowsItsControls) {
    frmZQ7_PassMdy dialog(folder_);
    EXPECT_EQ(dialog.windowTitle(), "Password Change");
    EXPECT_EQ(Child<QLabel>(dialog, "MyLabel1")->text(), "Old PASSWORD");
    EXPECT_EQ(Child<QLabel>(dialog, "MyLabel2")->text(), "New PASSWORD");
    EXPECT_EQ(Child<QLabel>(dialog, "MyLabel3")->text(), "Confirm PASSWORD");
    EXPECT_EQ(Child<QPushButton>(dialog, "btnOK")->text(), "&OK");
    EXPECT_EQ(Child<QPushButton>(dialog, "btnCancel")->text(), "&Cancel");
    for (const char* name : {"txtPass", "txtPassNew", "txtPassNew2"}) {
        auto* entry = Child<QLineEdit>(dialog, name);
        EXPECT_EQ(entry->echoMode(), QLineEdit::Password) << name;
        EXPECT_EQ(entry->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, entry),
                  '*')
            << name;
    }
}

TEST_F(PasswordDialogsTest, PasswordChangeRefusesWithOneMessageAndStaysOpen) {
    struct Case {
        QString old, next, confirm, message;
    };
    // A wrong old password gives "PASSWORD fail.". A right old password with new entries that
    // differ gives "New PASSWORD fail.". Each case shows exactly one message.
    const Case cases[] = {
        {"wrong", "a", "b", "PASSWORD fail."},
        {"ZQ7", "a", "b", "New PASSWORD fail."},
    };
    for (const Case& c : cases) {
        frmZQ7_PassMdy dialog(folder_);
        EXPECT_EQ(TryChange(dialog, c.old, c.next, c.confirm), QStringList{c.message});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(Child<QLineEdit>(dialog, "txtPassNew2")->text(), c.confirm);
    }
    // Neither refusal creates the password file.
    EXPECT_FALSE(QFile::exists(folder_.CfgFilePath("ZQ7.PAS")));
}

TEST_F(PasswordDialogsTest, PasswordChangeWithTheMasterPasswordSavesTheNewOne) {
    frmZQ7_PassMdy dialog(folder_);
    // The master password works as the old one. After the save, both the new and the master
    // password unlock, but the first-time password no longer does.
    EXPECT_EQ(TryChange(dialog, "KB_WELT", "Neu 1", "Neu 1"), QStringList());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(TryUnlock("Neu 1"));
    EXPECT_TRUE(TryUnlock("KB_WELT"));
    EXPECT_FALSE(TryUnlock("ZQ7"));
}

TEST_F(PasswordDialogsTest, PasswordChangeThatCannotBeSavedSaysSoAndStaysOpen) {
    // A folder where the file should be: nothing can replace it, even for root.
    ASSERT_TRUE(QDir(folder_.CfgPath()).mkdir("ZQ7.PAS"));
    frmZQ7_PassMdy dialog(folder_);
    const QStringList messages = TryChange(dialog, "ZQ7", "neu", "neu");
    ASSERT_EQ(messages.size(), 1);
    // Only the start of the message is checked: the native path followed by a colon. The reason
    // after it is left open.
    EXPECT_TRUE(messages[0].startsWith("The password could not be saved to " +
                                       QDir::toNativeSeparators(folder_.CfgFilePath("ZQ7.PAS")) +
                                       ": "))
        << messages[0].toStdString();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Child<QLineEdit>(dialog, "txtPassNew")->text(), "neu");
    EXPECT_EQ(Child<QLineEdit>(dialog, "txtPassNew2")->text(), "neu");
}

TEST_F(PasswordDialogsTest, APasswordHoldsAnyCharacterButAControlCharacter) {
    frmZQ7_PassMdy dialog(folder_);
    dialog.show();
    auto* next = Child<QLineEdit>(dialog, "txtPassNew");
    test::TypeText(next, QStringLiteral("Tank 温度 °C"));
    EXPECT_EQ(next->text(), "Tank 温度 °C");
    // The whole insert is refused because it holds a tab, so the visible "1" is dropped as well.
    next->insert(QStringLiteral("\t1"));
    EXPECT_EQ(next->text(), "Tank 温度 °C");
    EXPECT_EQ(test::ShownHint(dialog),
              "Tabs, line breaks and other control characters cannot be used here.");

    EXPECT_EQ(TryChange(dialog, "ZQ7", "Tank 温度 °C", "Tank 温度 °C"), QStringList());
    EXPECT_TRUE(TryUnlock("Tank 温度 °C"));
    // The saved password keeps its non-ASCII characters, so replacing them with question marks
    // does not unlock.
    EXPECT_FALSE(TryUnlock("Tank ?? °C"));
}

}  // namespace
}  // namespace zq7
