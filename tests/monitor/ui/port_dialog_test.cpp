/*
 * Drives the port-setting dialog through its widgets as an operator would. The fixture builds a
 * program folder whose CFG/ports entries point COM5 at a missing device and COM6 at a plain file,
 * then opens the dialog over given settings with a QtSerialLink as the probe. The tests check what
 * the combos and message label show and when picking or typing a port probes it. They also check
 * what OK, Cancel and a failed write leave in CFG/CommPort.CFG and in Result(). Where a test needs
 * a usable port, the meter simulator is started on port 16.
 */
#include "monitor/ui/frmZQ7_SetPort.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include "common/ui/GradientLabel.h"
#include "monitor/serial/QtSerialLink.h"
#include "support/DialogTesting.h"
#include "support/MeterSimProcess.h"
#include "support/TestFiles.h"
#include "support/TypeText.h"

namespace zq7 {
namespace {

using test::AnswerMessageBoxes;
using test::Child;

// Returns the list texts in list order, so a test can compare a whole list with one QStringList
// equality.
QStringList Items(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    return items;
}

// Picks an item from the combo's drop-down list with the mouse, as the operator does.
void PickItem(QComboBox* combo, int index) {
    // The popup must be open before its view has items on screen, and scrollTo makes sure
    // visualRect gives a point inside the viewport even for an item far down the list, such as
    // index 15.
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    const QModelIndex item = view->model()->index(index, 0);
    view->scrollTo(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
}

// CFG/ports: COM5 names a device that does not exist, COM6 a plain file (no serial device).
class PortDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(dir_.path()).mkpath("CFG/ports"));
        test::WriteBytes(dir_.filePath("CFG/ports/COM5"), "/nonexistent/ttyZQ7\n");
        test::WriteBytes(dir_.filePath("plain"), "not a terminal");
        // A symbolic link, so COM6 resolves to a file that opens but is no serial device, and the
        // probe fails in a way other than a missing device.
        ASSERT_TRUE(QFile::link(dir_.filePath("plain"), dir_.filePath("CFG/ports/COM6")));
    }

    void StartSimulatorOn16() {
        // Runs the simulator in the test folder on port 16 with one meter numbered 1; a failed
        // start stops the test with the simulator's error.
        QString error;
        ASSERT_TRUE(simulator_.Start(dir_.path(), 16, R"({"meters":[{"number":1}]})", &error))
            << error.toStdString();
    }

    // Shows the dialog because several checks depend on visibility, such as the hidden protocol
    // combo and whether the dialog closes on OK.
    std::unique_ptr<frmZQ7_SetPort> Open(const PortSettings& current) {
        auto dialog = std::make_unique<frmZQ7_SetPort>(ProgramFolder(dir_.path()), current, probe_);
        dialog->show();
        return dialog;
    }

    QString CommPortPath() const { return dir_.filePath("CFG/CommPort.CFG"); }

    // Settings whose texts are partly not in the lists.
    const PortSettings loaded_{"COM5", "1200", "E", "7", "2", "XY", "on"};
    // Declared before probe_, which is built from its path; members start in this order and end in
    // the reverse one, so the folder outlives the link and the simulator.
    QTemporaryDir dir_;
    test::MeterSimProcess simulator_;
    QtSerialLink probe_{dir_.path()};
};

TEST_F(PortDialogTest, ShowsTheSettingsInMemoryAndProbesThePort) {
    auto dialog = Open(loaded_);
    EXPECT_EQ(dialog->windowTitle(), "Port Setting");

    struct Row {
        const char* name;
        QStringList items;
        QString text;
        bool enabled;
    };
    QStringList ports;
    for (int n = 1; n <= 16; ++n)
        ports.append("COM" + QString::number(n));
    // Texts outside a list, such as baud 1200 or RTS "on", still show as the current text because
    // every combo is editable.
    const Row rows[] = {
        {"cmbPort", ports, "COM5", true},
        {"cmbBaud", {"2400", "4800", "9600", "19200", "38400"}, "1200", true},
        {"cmbParity", {"N", "E", "O"}, "E", false},
        {"cmbData", {"5", "6", "7", "8"}, "7", false},
        {"cmbStop", {"1", "2"}, "2", false},
        {"cmbRTS", {"OFF", "ON"}, "on", true},
        {"cmbProtocol", {}, "XY", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* combo = Child<QComboBox>(*dialog, row.name);
        ASSERT_NE(combo, nullptr);
        EXPECT_TRUE(combo->isEditable());
        EXPECT_EQ(Items(combo), row.items);
        EXPECT_EQ(combo->currentText(), row.text);
        EXPECT_EQ(combo->isEnabled(), row.enabled);
    }
    EXPECT_FALSE(Child<QComboBox>(*dialog, "cmbProtocol")->isVisible());
    EXPECT_TRUE(Child<QComboBox>(*dialog, "cmbStop")->isVisible());

    auto* lblMsg = Child<GradientLabel>(*dialog, "lblMsg");
    // The probe at opening runs against COM5's entry, which names a device that does not exist.
    EXPECT_EQ(lblMsg->text(), "COM5 : impossible to use");
    EXPECT_EQ(lblMsg->LeftColor(), 0xE0E0E0u);
    EXPECT_EQ(lblMsg->RightColor(), 0xFFFFFFu);
    EXPECT_TRUE(lblMsg->font().bold());
    EXPECT_EQ(Child<QPushButton>(*dialog, "btnOK")->text(), "&OK");
    EXPECT_EQ(Child<QPushButton>(*dialog, "btnCancel")->text(), "&Cancel");
}

TEST_F(PortDialogTest, PortNameWithoutNumberProbesNothing) {
    PortSettings settings;
    // A name without a number gives no port to probe, so the label stays empty.
    settings.PortName = "CO";
    auto dialog = Open(settings);
    EXPECT_EQ(Child<QComboBox>(*dialog, "cmbPort")->currentText(), "CO");
    EXPECT_EQ(Child<QLabel>(*dialog, "lblMsg")->text(), "");
}

TEST_F(PortDialogTest, PickingAPortProbesItTypingDoesNot) {
    StartSimulatorOn16();
    auto dialog = Open(loaded_);
    auto* cmbPort = Child<QComboBox>(*dialog, "cmbPort");
    auto* lblMsg = Child<QLabel>(*dialog, "lblMsg");

    // A typed name probes nothing, also when it is one of the list.
    cmbPort->lineEdit()->selectAll();
    // Return in the edit must not trigger a probe, so the label keeps COM5's caption.
    QTest::keyClicks(cmbPort->lineEdit(), "COM16");
    QTest::keyClick(cmbPort->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(cmbPort->currentText(), "COM16");
    EXPECT_EQ(lblMsg->text(), "COM5 : impossible to use");

    // Index 15 is COM16, the simulator's port; after the probe the link is closed again.
    PickItem(cmbPort, 15);
    EXPECT_EQ(cmbPort->currentText(), "COM16");
    EXPECT_EQ(lblMsg->text(), "COM16 : possible to use");
    EXPECT_FALSE(probe_.IsOpen());

    // A port that fails otherwise leaves the caption of the port before.
    PickItem(cmbPort, 5);
    // Index 5 is COM6, the plain file; the list keeps its 16 items and gains no entry for the
    // choice.
    EXPECT_EQ(cmbPort->currentText(), "COM6");
    EXPECT_EQ(lblMsg->text(), "COM16 : possible to use");
    EXPECT_EQ(cmbPort->count(), 16);
}

TEST_F(PortDialogTest, PortOfTheMainWindowIsAlreadyInUse) {
    StartSimulatorOn16();
    QtSerialLink mainLink(dir_.path());
    // Holds port 16 open as the main window would, so the dialog's probe meets a busy port and
    // must leave this link open.
    ASSERT_TRUE(mainLink.Open(16, "9600,N,8,1").ok);
    PortSettings settings;
    settings.PortName = "COM16";
    auto dialog = Open(settings);
    EXPECT_EQ(Child<QLabel>(*dialog, "lblMsg")->text(), "COM16 : already in use");
    EXPECT_TRUE(mainLink.IsOpen());
}

TEST_F(PortDialogTest, OkSavesTheTextsAsTheyStand) {
    auto dialog = Open(loaded_);
    auto* cmbPort = Child<QComboBox>(*dialog, "cmbPort");
    cmbPort->lineEdit()->selectAll();
    QTest::keyClicks(cmbPort->lineEdit(), "COM20");
    // Index 3 of the baud list is 19200.
    PickItem(Child<QComboBox>(*dialog, "cmbBaud"), 3);
    auto* cmbRTS = Child<QComboBox>(*dialog, "cmbRTS");
    // A setting is one line of the file: a line break cannot go in.
    QApplication::clipboard()->setText("ON\r\nCOM7");
    cmbRTS->lineEdit()->selectAll();
    cmbRTS->lineEdit()->paste();
    // The paste is refused whole because of its line break, so the text stays as loaded.
    EXPECT_EQ(cmbRTS->currentText(), "on");
    PickItem(cmbRTS, 0);

    const QStringList messages =
        AnswerMessageBoxes([&] { Child<QPushButton>(*dialog, "btnOK")->click(); });
    EXPECT_EQ(messages, QStringList{});
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    // Seven CR LF lines in this order: port, baud, parity, data, stop, protocol, RTS; the typed
    // COM20 is saved although the list ends at COM16.
    EXPECT_EQ(test::ReadBytes(CommPortPath()), "COM20\r\n19200\r\nE\r\n7\r\n2\r\nXY\r\nOFF\r\n");
    const PortSettings& result = dialog->Result();
    EXPECT_EQ(result.PortName, "COM20");
    // Joins baud, parity, data bits and stop bits with commas.
    EXPECT_EQ(result.SettingsText(), "19200,E,7,2");
    EXPECT_EQ(result.PortProtocol, "XY");
    EXPECT_EQ(result.PortRTSControl, "OFF");
}

TEST_F(PortDialogTest, CancelChangesNothing) {
    test::WriteBytes(CommPortPath(), "COM5\r\n1200\r\nE\r\n7\r\n2\r\nXY\r\non\r\n");
    auto dialog = Open(loaded_);
    // Index 0 picks 2400, which Cancel must discard both from the file and from Result().
    PickItem(Child<QComboBox>(*dialog, "cmbBaud"), 0);
    Child<QPushButton>(*dialog, "btnCancel")->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(test::ReadBytes(CommPortPath()), "COM5\r\n1200\r\nE\r\n7\r\n2\r\nXY\r\non\r\n");
    EXPECT_EQ(dialog->Result().PortBaud, "1200");
}

TEST_F(PortDialogTest, AFailedWriteIsReportedAndTheDialogKeepsItsChoices) {
    // A folder with the settings file's name makes writing that file fail.
    ASSERT_TRUE(QDir(dir_.path()).mkpath("CFG/CommPort.CFG"));
    auto dialog = Open(loaded_);
    PickItem(Child<QComboBox>(*dialog, "cmbBaud"), 4);

    const QStringList messages =
        AnswerMessageBoxes([&] { Child<QPushButton>(*dialog, "btnOK")->click(); });
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(CommPortPath())))
        << messages[0].toStdString();
    // After a failed write the dialog stays open with the operator's choices, and Result() keeps
    // the settings it was opened with.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Child<QComboBox>(*dialog, "cmbBaud")->currentText(), "38400");
    EXPECT_EQ(dialog->Result().PortBaud, "1200");

    // Once the folder is gone, a second OK writes the file and takes the same choice of 38400.
    ASSERT_TRUE(QDir(dir_.path()).rmdir("CFG/CommPort.CFG"));
    EXPECT_EQ(AnswerMessageBoxes([&] { Child<QPushButton>(*dialog, "btnOK")->click(); }),
              QStringList{});
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->Result().PortBaud, "38400");
}

TEST_F(PortDialogTest, ATypedSettingTakesOnlyWhatTheFileCanStore) {
    auto dialog = Open(loaded_);
    QLineEdit* baud = Child<QComboBox>(*dialog, "cmbBaud")->lineEdit();
    baud->clear();
    // The character between the digits cannot go into the settings file, so the edit drops it and
    // shows a hint naming it.
    test::TypeText(baud, QStringLiteral("96温00"));
    EXPECT_EQ(baud->text(), "9600");
    EXPECT_TRUE(test::ShownHint(*dialog).startsWith("\"温\" (U+6E29) cannot be stored"));
}

}  // namespace
}  // namespace zq7
