/*
 * Tests the data save settings dialog through its named child widgets, without reading its code.
 * Each test starts from a temporary program folder with an existing "data" subfolder and an
 * in-memory MonitorState holding known values. It opens the dialog with a folder chooser stub that
 * records its calls, then types, clicks and reads widgets. Buttons are clicked inside
 * AnswerMessageBoxes, so every message box is recorded and closed. The results checked are those
 * messages, the bytes of the settings file and the fields of state_. state_ must be set before
 * Open, because the dialog is given it when built.
 */
#include "monitor/ui/frmZQ7_SetDSave.h"

#include "common/ui/DialogParts.h"
#include "monitor/core/SaveSettings.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include "support/DialogTesting.h"
#include "support/TypeText.h"

namespace zq7 {
namespace {

using test::ReadBytes;

using test::AnswerMessageBoxes;
using test::Child;

// Fixture whose SetUp values are the baseline that Cancel and refusal tests compare against, e.g.
// SaveEnable stays "No" and SaveFileName stays "ZQ7" when nothing is saved.
class DSaveDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ASSERT inside SetUp aborts the test, so no later step runs without a config folder to
        // write into.
        ASSERT_TRUE(folder_.EnsureCfgFolder());
        state_.SaveEnable = "No";
        state_.SaveInterval = 5;
        state_.SaveUnit = "sec";
        // The folder points at a directory created below, so an OK that leaves the folder
        // unchanged has nothing to create and can succeed.
        state_.SaveFolder = Path("data");
        state_.SaveFileName = "ZQ7";
        // SaveByDate starts true, which is why the example labels carry "_YYYYMMDD" until the box
        // is unchecked.
        state_.SaveByDate = true;
        ASSERT_TRUE(QDir(dir_.path()).mkdir("data"));
    }

    // Native separators match what the dialog puts in lblFolder, so a chooser answer given with
    // "/" still compares equal to Path(name).
    QString Path(const QString& name) const {
        return QDir::toNativeSeparators(dir_.filePath(name));
    }
    // Path of the settings file that OK writes; tests check that it is absent to prove that
    // nothing was saved.
    QString File() const { return SaveSettingsFile(folder_); }

    // Opens the dialog with a chooser that answers `chosen`.
    std::unique_ptr<frmZQ7_SetDSave> Open(const QString& chosen = {}) {
        auto dialog = std::make_unique<frmZQ7_SetDSave>(folder_, state_);
        // The stub appends " without owner" when the owner is null, so an expected entry of plain
        // "Select Folder" also proves the dialog passed itself as owner. The default empty answer
        // is treated by the chooser test as a cancelled choice.
        dialog->SetFolderChooser([this, chosen](QWidget* owner, const QString& title) {
            chooserCalls_.append(title + (owner == nullptr ? " without owner" : ""));
            return chosen;
        });
        // Shown so that mouse clicks reach the widgets and isVisible() tells whether OK or Cancel
        // closed the dialog.
        dialog->show();
        return dialog;
    }
    // Combos are tried first, so an editable combo is set through setCurrentText; any other name
    // must be a QLineEdit, or Child fails the test.
    static void SetText(QWidget& dialog, const char* name, const QString& text) {
        if (auto* combo = dialog.findChild<QComboBox*>(name)) {
            combo->setCurrentText(text);
        } else {
            Child<QLineEdit>(dialog, name)->setText(text);
        }
    }
    // Lookup order is combo, then label, then line edit, so one table can read editors, lblFolder
    // and the example labels alike.
    static QString Text(QWidget& dialog, const char* name) {
        if (auto* combo = dialog.findChild<QComboBox*>(name)) return combo->currentText();
        if (auto* label = dialog.findChild<QLabel*>(name)) return label->text();
        return Child<QLineEdit>(dialog, name)->text();
    }
    // Returns the texts of all message boxes shown during the click; an empty list means the click
    // raised none.
    static QStringList Click(QWidget& dialog, const char* button) {
        return AnswerMessageBoxes([&] { Child<QPushButton>(dialog, button)->click(); });
    }
    static void ClickFolder(QWidget& dialog) {
        // A real mouse click is used because the folder label, not a button, opens the chooser.
        QTest::mouseClick(Child<QLabel>(dialog, "lblFolder"), Qt::LeftButton);
    }

    // dir_ is declared before folder_, so it is built first and folder_ can take its path.
    QTemporaryDir dir_;
    ProgramFolder folder_{dir_.path()};
    MonitorState state_;
    // Titles passed to the chooser, in call order, for tests that count or compare the calls.
    QStringList chooserCalls_;
};

TEST_F(DSaveDialogTest, ShowsTheValuesInMemoryNotTheFile) {
    // The texts are in file order: enable, interval, unit, folder, file name, by-date flag, hour,
    // minute, the same order as the bytes checked after OK.
    ASSERT_TRUE(
        SaveDSaveSettings(folder_, {"yes", "07.4", "min", Path("data"), "LOG", "0", "06", "30"})
            .ok);
    // The file is parsed into state_ first; the dialog then shows state_'s converted values, e.g.
    // "07.4" shows as "7" and "06" as "6".
    LoadSaveSettings(folder_, state_);
    const auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), "Data Save Setting");
    const std::pair<const char*, QString> shown[] = {
        {"cmbSave", "yes"},
        {"txtSaveInterval", "7"},
        {"cmbUnit", "min"},
        {"lblFolder", Path("data")},
        {"txtFName", "LOG"},
        {"txtDayHH", "6"},
        {"txtDayMM", "30"},
        {"Label1", "EX) Create filename "},
        {"lblMSG", "-. DEVICE = 1 :  _01.ZQ7"},
        {"lblMSG2", "-. DEVICE = 99 :  _99.ZQ7"},
    };
    // The widget name is streamed into each failure, so a mismatch names the field.
    for (const auto& [name, text] : shown)
        EXPECT_EQ(Text(*dialog, name), text) << name;
    auto* byDate = Child<QCheckBox>(*dialog, "chbDSaveF");
    EXPECT_EQ(byDate->text(), "Save by Date");
    // Unchecked because the loaded flag text was "0".
    EXPECT_FALSE(byDate->isChecked());
    auto* save = Child<QComboBox>(*dialog, "cmbSave");
    auto* unit = Child<QComboBox>(*dialog, "cmbUnit");
    // Editable, which is how "yes" is shown even though the list item is "Yes".
    EXPECT_TRUE(save->isEditable());
    EXPECT_EQ(
        QStringList({save->itemText(0), save->itemText(1), unit->itemText(0), unit->itemText(1)}),
        (QStringList{"Yes", "No", "sec", "min"}));
    EXPECT_EQ(save->count(), 2);
    EXPECT_EQ(Child<QPushButton>(*dialog, "btnOK")->text(), "&OK");
    EXPECT_EQ(Child<QPushButton>(*dialog, "btnCancel")->text(), "&Cancel");
    // Exactly one group box is expected, and the hour field must sit inside it.
    const auto panels = dialog->findChildren<QGroupBox*>();
    ASSERT_EQ(panels.size(), 1);
    EXPECT_EQ(panels[0]->title(), "Time:");
    EXPECT_EQ(panels[0]->findChild<QLineEdit*>("txtDayHH")->text(), "6");
}

TEST_F(DSaveDialogTest, ExampleLinesFollowTheSaveByDateBox) {
    const auto dialog = Open();
    auto* byDate = Child<QCheckBox>(*dialog, "chbDSaveF");
    EXPECT_EQ(Text(*dialog, "lblMSG"), "-. DEVICE = 1 :  _01_YYYYMMDD.ZQ7");
    EXPECT_EQ(Text(*dialog, "lblMSG2"), "-. DEVICE = 99 :  _99_YYYYMMDD.ZQ7");
    // Each click flips the box, so the example labels switch to the form without a date and then
    // back.
    QTest::mouseClick(byDate, Qt::LeftButton);
    EXPECT_EQ(Text(*dialog, "lblMSG"), "-. DEVICE = 1 :  _01.ZQ7");
    EXPECT_EQ(Text(*dialog, "lblMSG2"), "-. DEVICE = 99 :  _99.ZQ7");
    QTest::mouseClick(byDate, Qt::LeftButton);
    EXPECT_EQ(Text(*dialog, "lblMSG"), "-. DEVICE = 1 :  _01_YYYYMMDD.ZQ7");
    EXPECT_EQ(Text(*dialog, "lblMSG2"), "-. DEVICE = 99 :  _99_YYYYMMDD.ZQ7");
}

TEST_F(DSaveDialogTest, TheIntervalIsKeptWithinOneToSixtyWhenEditingEnds) {
    // Pairs of typed text and kept text: empty, zero, negative and non-numeric text become "1",
    // and text above 60 becomes "60". Text already in range, such as "2.5" or " 7 s", is left as
    // typed.
    const std::pair<QString, QString> cases[] = {
        {"0", "1"},     {"-4", "1"},   {"abc", "1"}, {"", "1"},      {"99", "60"},
        {"60.4", "60"}, {"1E9", "60"}, {"60", "60"}, {"2.5", "2.5"}, {" 7 s", " 7 s"},
    };
    const auto dialog = Open();
    auto* interval = Child<QLineEdit>(*dialog, "txtSaveInterval");
    for (const auto& [typed, kept] : cases) {
        interval->setText(typed);
        // setText does not emit editingFinished, so the signal is emitted directly to trigger the
        // clamp.
        emit interval->editingFinished();
        EXPECT_EQ(interval->text(), kept) << '"' << typed.toStdString() << '"';
    }
}

TEST_F(DSaveDialogTest, OkShowsAnIntervalItWouldChangeBeforeSavingIt) {
    // "5000" is expected to clamp to "60" and an empty field to "1".
    for (const auto& [typed, saved] : {std::pair<QString, QString>{"5000", "60"}, {"", "1"}}) {
        const auto dialog = Open();
        SetText(*dialog, "txtSaveInterval", typed);
        // The first OK only rewrites the interval; it raises no message, keeps the dialog open and
        // writes no file, so the user sees the change.
        EXPECT_EQ(Click(*dialog, "btnOK"), QStringList());
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(Text(*dialog, "txtSaveInterval"), saved);
        EXPECT_FALSE(QFileInfo::exists(File()));
        // The second OK finds the interval in range and saves and closes.
        EXPECT_EQ(Click(*dialog, "btnOK"), QStringList());
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(state_.SaveInterval, saved.toInt());
        // The file is removed so that the next case's "no file after first OK" check is
        // meaningful.
        ASSERT_TRUE(QFile::remove(File()));
    }
}

TEST_F(DSaveDialogTest, OkWritesTheTextsAsTypedAndReplacesTheValuesInMemory) {
    const auto dialog = Open(dir_.filePath("new"));
    SetText(*dialog, "cmbSave", "Yes");
    // "2.5" is written to the file as typed but stored in state_ as 2.
    SetText(*dialog, "txtSaveInterval", "2.5");
    SetText(*dialog, "cmbUnit", "min");
    ClickFolder(*dialog);
    SetText(*dialog, "txtFName", "LINE");
    Child<QCheckBox>(*dialog, "chbDSaveF")->setChecked(false);
    SetText(*dialog, "txtDayHH", "06");
    // An empty minute is written as an empty line and becomes 0 in state_.
    SetText(*dialog, "txtDayMM", "");
    // Set after opening, to show that OK leaves SaveActive as it was.
    state_.SaveActive = true;

    EXPECT_EQ(Click(*dialog, "btnOK"), QStringList());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // CRLF-terminated lines in file order; the by-date flag is written as "0" and the hour keeps
    // its leading zero.
    EXPECT_EQ(ReadBytes(File()),
              "Yes\r\n2.5\r\nmin\r\n" + Path("new").toLatin1() + "\r\nLINE\r\n0\r\n06\r\n\r\n");
    // The chosen folder does not exist before OK; saving creates it.
    EXPECT_TRUE(QFileInfo(Path("new")).isDir());
    EXPECT_EQ(state_.SaveEnable, "Yes");
    EXPECT_EQ(state_.SaveInterval, 2);
    EXPECT_EQ(state_.SaveUnit, "min");
    EXPECT_EQ(state_.SaveFolder, Path("new"));
    EXPECT_EQ(state_.SaveFileName, "LINE");
    EXPECT_FALSE(state_.SaveByDate);
    EXPECT_EQ(state_.DayChangeHour, 6);
    EXPECT_EQ(state_.DayChangeMinute, 0);
    EXPECT_TRUE(state_.SaveActive);
}

TEST_F(DSaveDialogTest, OkOfAnUnchangedDialogKeepsTheTextsAndClampsTheInterval) {
    state_.SaveEnable = "yes";
    // The interval is clamped to 1 on OK even though the user never edited it, while the odd texts
    // "yes" and "hours" are written back unchanged.
    state_.SaveInterval = 0;  // only a hand-edited file gives this
    state_.SaveUnit = "hours";
    const auto dialog = Open();
    EXPECT_EQ(Click(*dialog, "btnOK"), QStringList());
    EXPECT_EQ(ReadBytes(File()),
              "yes\r\n1\r\nhours\r\n" + Path("data").toLatin1() + "\r\nZQ7\r\n1\r\n0\r\n0\r\n");
    EXPECT_EQ(state_.SaveEnable, "yes");
    EXPECT_EQ(state_.SaveInterval, 1);
}

TEST_F(DSaveDialogTest, TypedComboTextsAreNotCompletedToAListItem) {
    const auto dialog = Open();
    for (const char* name : {"cmbSave", "cmbUnit"}) {
        auto* combo = Child<QComboBox>(*dialog, name);
        combo->setFocus();
        // The line edits are cleared with focus on each combo so that the following keystrokes
        // type fresh text.
        combo->lineEdit()->clear();
    }
    QTest::keyClicks(Child<QComboBox>(*dialog, "cmbSave"), "yes");
    // Tab leaves the save combo, ending its edit, before the unit is typed.
    QTest::keyClick(Child<QComboBox>(*dialog, "cmbSave"), Qt::Key_Tab);
    QTest::keyClicks(Child<QComboBox>(*dialog, "cmbUnit"), "Min");
    // Return reaches the default button, OK.
    EXPECT_EQ(AnswerMessageBoxes(
                  [&] { QTest::keyClick(Child<QComboBox>(*dialog, "cmbUnit"), Qt::Key_Return); }),
              QStringList());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // Splitting on '\r' leaves each later piece starting with "\n"; the interval is still the "5"
    // set in SetUp.
    EXPECT_EQ(ReadBytes(File()).split('\r').mid(0, 3), (QList<QByteArray>{"yes", "\n5", "\nMin"}));
    EXPECT_EQ(state_.SaveEnable, "yes");
    EXPECT_EQ(state_.SaveUnit, "Min");
}

// Cancel after edits and a folder choice must neither write the file, create the chosen folder nor
// touch state_.
TEST_F(DSaveDialogTest, CancelWritesAndChangesNothing) {
    const auto dialog = Open(dir_.filePath("other"));
    SetText(*dialog, "cmbSave", "Yes");
    SetText(*dialog, "txtFName", "X");
    ClickFolder(*dialog);
    EXPECT_EQ(Click(*dialog, "btnCancel"), QStringList());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(QFile::exists(File()));
    EXPECT_FALSE(QFile::exists(Path("other")));
    EXPECT_EQ(state_.SaveEnable, "No");
    EXPECT_EQ(state_.SaveFileName, "ZQ7");
    EXPECT_EQ(state_.SaveFolder, Path("data"));
}

TEST_F(DSaveDialogTest, RefusedTextsShowOneMessageAndSaveNothing) {
    struct Case {
        // One row per refusal: folder, file name, hour and minute to enter, and the single message
        // expected.
        QString folder, fileName, hour, minute, message;
    };
    const Case cases[] = {
        {"", "", "0", "0", "Select Save Folder."},
        {"", "ZQ7", "0", "0", "Select Save Folder."},
        {Path("data"), "", "0", "0", "Input File Name."},
        {Path("data"), "ZQ7", "2147483648", "0", "Time out of range."},
        {Path("data"), "ZQ7", "0", "-1E12", "Time out of range."},
    };
    for (const Case& c : cases) {
        state_.SaveFolder = c.folder;
        const auto dialog = Open();
        SetText(*dialog, "txtFName", c.fileName);
        SetText(*dialog, "txtDayHH", c.hour);
        SetText(*dialog, "txtDayMM", c.minute);
        // The save combo is edited too, so the unchanged "No" in state_ proves nothing was
        // applied.
        SetText(*dialog, "cmbSave", "Yes");
        EXPECT_EQ(Click(*dialog, "btnOK"), QStringList{c.message});
        EXPECT_TRUE(dialog->isVisible()) << c.message.toStdString();
        EXPECT_FALSE(QFile::exists(File()));
        EXPECT_EQ(state_.SaveEnable, "No");
    }
}

TEST_F(DSaveDialogTest, TheFolderChooserFillsTheFolderOnlyWhenAFolderIsChosen) {
    const auto cancelled = Open();
    ClickFolder(*cancelled);
    // An empty answer counts as a cancelled choice: the chooser was called once, but the folder is
    // kept.
    EXPECT_EQ(chooserCalls_, QStringList{"Select Folder"});
    EXPECT_EQ(Text(*cancelled, "lblFolder"), Path("data"));

    const auto chosen = Open(dir_.path() + "/picked");
    // A right click does not open the chooser; the count stays at 1 from the first dialog.
    QTest::mouseClick(Child<QLabel>(*chosen, "lblFolder"), Qt::RightButton);
    EXPECT_EQ(chooserCalls_.size(), 1);
    ClickFolder(*chosen);
    EXPECT_EQ(chooserCalls_.size(), 2);
    EXPECT_EQ(Text(*chosen, "lblFolder"), Path("picked"));
    // Choosing a folder only fills the label; the folder is created only when OK saves.
    EXPECT_FALSE(QFile::exists(Path("picked")));  // created only by OK
}

// A click that reaches the folder behind a modal window, as an accessibility client's does, opens
// no folder chooser over it.
TEST_F(DSaveDialogTest, TheFolderBehindAModalWindowOpensNoChooser) {
    const auto dialog = Open(dir_.path() + "/picked");
    QMessageBox front(QMessageBox::NoIcon, QString(), QStringLiteral("in front"));
    // The zero-delay timer runs once front.exec() has started its loop, so Clicked is emitted
    // while the message box is modal, and done() then ends that loop.
    QTimer::singleShot(0, [&] {
        emit Child<ClickLabel>(*dialog, "lblFolder")->Clicked();
        front.done(QMessageBox::Ok);
    });
    front.exec();
    EXPECT_EQ(chooserCalls_, QStringList{});
    EXPECT_EQ(Text(*dialog, "lblFolder"), Path("data"));
}

// The chosen folder sits under a parent that does not exist, and the test expects its creation to
// fail.
TEST_F(DSaveDialogTest, AFolderThatCannotBeCreatedIsNamedAndTheDialogStays) {
    const auto dialog = Open(dir_.filePath("missing/data"));
    ClickFolder(*dialog);
    const QStringList messages = Click(*dialog, "btnOK");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(
        messages[0].startsWith("The folder " + Path("missing/data") + " could not be created: "))
        << messages[0].toStdString();
    // The message must go on past the prefix, so a reason follows the folder name.
    EXPECT_GT(messages[0].size(),
              QString("The folder " + Path("missing/data") + " could not be created: ").size());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(QFile::exists(File()));
    EXPECT_EQ(state_.SaveFolder, Path("data"));
}

TEST_F(DSaveDialogTest, AFileThatCannotBeWrittenIsNamedAndTheDialogKeepsItsEdits) {
    // A folder where the file should be: nothing can replace it, even for root.
    ASSERT_TRUE(QDir(folder_.CfgPath()).mkdir("SaveData.INI"));
    const auto dialog = Open();
    SetText(*dialog, "cmbSave", "Yes");
    SetText(*dialog, "txtFName", "Tank");
    const QStringList messages = Click(*dialog, "btnOK");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("The data save settings could not be saved to " +
                                       QDir::toNativeSeparators(File()) + ": "))
        << messages[0].toStdString();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Text(*dialog, "cmbSave"), "Yes");
    EXPECT_EQ(Text(*dialog, "txtFName"), "Tank");
    EXPECT_EQ(state_.SaveEnable, "No");
    EXPECT_EQ(state_.SaveFileName, "ZQ7");

    // With the directory gone, the same edits save on a second OK, proving the dialog kept them
    // after the failure.
    ASSERT_TRUE(QDir(folder_.CfgPath()).rmdir("SaveData.INI"));
    EXPECT_EQ(Click(*dialog, "btnOK"), QStringList{});
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(state_.SaveEnable, "Yes");
    EXPECT_EQ(state_.SaveFileName, "Tank");
}

TEST_F(DSaveDialogTest, TextsTakeOnlyWhatTheFileCanStore) {
    // The chooser answer holds a character the file cannot store, for the folder check at the end.
    const auto dialog = Open(dir_.filePath("温度"));
    for (const char* name : {"txtFName", "cmbUnit", "txtSaveInterval"}) {
        auto* field = dialog->findChild<QLineEdit*>(name);
        if (field == nullptr) field = Child<QComboBox>(*dialog, name)->lineEdit();
        field->clear();
        // TypeText enters each character in turn; only "温" is refused, so "T°" remains, and the
        // hint names the refused character and its code point.
        test::TypeText(field, QStringLiteral("T温°"));
        EXPECT_EQ(field->text(), "T°") << name;
    }
    EXPECT_TRUE(test::ShownHint(*dialog).startsWith("\"温\" (U+6E29) cannot be stored"));

    // A folder whose name the file cannot hold is refused as well; the folder stays.
    ClickFolder(*dialog);
    // The refused folder leaves the label at its old value and shows the same kind of hint.
    EXPECT_EQ(Text(*dialog, "lblFolder"), Path("data"));
    EXPECT_TRUE(test::ShownHint(*dialog).startsWith("\"温\" (U+6E29) cannot be stored"));
}

// The prefix is part of each file's name: it cannot lead out of the chosen folder. The folder
// itself may be any.
TEST_F(DSaveDialogTest, TheFileNamePrefixTakesNoPathSeparator) {
    const auto dialog = Open(dir_.filePath("data"));
    auto* prefix = Child<QLineEdit>(*dialog, "txtFName");
    prefix->clear();
    // Both separators are dropped while typing; the hint names the last one refused, "\".
    test::TypeText(prefix, QStringLiteral("tmp/x\\ZQ7"));
    EXPECT_EQ(prefix->text(), "tmpxZQ7");
    EXPECT_EQ(test::ShownHint(*dialog),
              "\"\\\" cannot be used in a file name: the files stay in the chosen folder.");
    prefix->clear();
    // Inserted in one piece, text holding a separator is refused whole, leaving the field empty.
    prefix->insert(QStringLiteral("../ZQ7"));
    EXPECT_EQ(prefix->text(), "");
    // 256 characters are cut to 255, the field's limit, with a hint saying so.
    prefix->insert(QString(256, QLatin1Char('Z')));
    EXPECT_EQ(prefix->text(), QString(255, QLatin1Char('Z')));
    EXPECT_EQ(test::ShownHint(*dialog), "At most 255 characters fit here.");

    auto* hour = Child<QLineEdit>(*dialog, "txtDayHH");
    hour->clear();
    // The separator rule applies only to the prefix; the hour field accepts "/".
    test::TypeText(hour, QStringLiteral("1/2"));
    EXPECT_EQ(hour->text(), "1/2");
}

}  // namespace
}  // namespace zq7
