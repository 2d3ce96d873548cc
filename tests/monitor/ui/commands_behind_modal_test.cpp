// Accessibility clients (AT-SPI "Press") reach a widget even while a modal window blocks it. A
// command that opens a modal window does nothing then, so none stacks a second one.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "common/shell/ShellBackend.h"
#include "common/time/ManualClock.h"
#include "monitor/core/MeterGrids.h"
#include "monitor/core/MonitorState.h"
#include "monitor/core/UsableMeters.h"
#include "monitor/serial/QtSerialLink.h"
#include "monitor/ui/frmZQ7_Main.h"
#include "monitor/ui/frmZQ7_PassMdy.h"
#include "monitor/ui/frmZQ7_SetDSave.h"
#include "monitor/ui/frmZQ7_SetMeter.h"
#include "monitor/ui/frmZQ7_SetPort.h"
#include "support/DialogTesting.h"
#include "support/QuitMonitor.h"
#include "support/monitor/RecordingShell.h"

namespace zq7 {
namespace {

using test::Child;

// The client's Press on a button: it clicks a moment later.
void PressButton(QWidget& button) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&button);
    ASSERT_NE(face, nullptr) << button.objectName().toStdString();
    QAccessibleActionInterface* actions = face->actionInterface();
    ASSERT_NE(actions, nullptr) << button.objectName().toStdString();
    actions->doAction(QAccessibleActionInterface::pressAction());
}

// The client's Press on a menu item, found as the client finds it: among its menu's children.
void PressMenuItem(QMenu& menu, QAction& item) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&menu);
    ASSERT_NE(face, nullptr) << menu.objectName().toStdString();
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface* child = face->child(i);
        if (child == nullptr || child->object() != &item) continue;
        ASSERT_NE(child->actionInterface(), nullptr) << item.objectName().toStdString();
        child->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        return;
    }
    ADD_FAILURE() << "no accessible item " << item.objectName().toStdString();
}

// Runs `press`, with a message box of the test's own in front when `boxInFront`, and gives what
// it opened: a message box's text or another window's object name. Each is closed as it comes
// (No, OK or Cancel).
QStringList OpenedBy(const std::function<void()>& press, bool boxInFront) {
    QMessageBox front(QMessageBox::NoIcon, QString(), QStringLiteral("in front"));
    QStringList opened;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == &front) return;
        auto* box = qobject_cast<QMessageBox*>(modal);
        opened.append(box ? box->text() : modal->objectName());
        if (box) {
            box->done(box->standardButtons() & QMessageBox::No ? QMessageBox::No : QMessageBox::Ok);
        } else {
            qobject_cast<QDialog*>(modal)->reject();
        }
    });
    closer.start(10);
    const auto pressAndWait = [&] {
        press();
        QTest::qWait(300);
    };
    if (!boxInFront) {
        pressAndWait();
        return opened;
    }
    QTimer::singleShot(0, [&] {
        pressAndWait();
        front.done(QMessageBox::Ok);
    });
    front.exec();
    return opened;
}

class CommandsBehindModalTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.EnsureCfgFolder()); }

    QTemporaryDir dir_;
    ProgramFolder folder_{dir_.path()};
};

TEST_F(CommandsBehindModalTest, MainWindowCommandsPressedBehindAModalBoxOpenNothing) {
    ManualClock clock(45000.0);
    QtSerialLink link(dir_.path());
    frmZQ7_Main window(folder_, frmZQ7_Main::Services{clock, clock, clock, link});
    window.show();
    test::RecordingShell shell;
    ScopedShellBackend scopedShell(shell);
    MonitorState& state = window.Session().State();
    state.Port.PortName = "COM";  // Port Open tells it has no number

    struct Case {
        const char* control;  // a button of the bar, or a menu item
        const char* menu;     // the menu of the item; nullptr for a button
        bool online;          // its command is offered online only
        bool locked;
        QString opened;  // without a box in front: the window opened, or the file asked for
    };
    const QString missingChm = dir_.path() + "/Help/ZQ7VK.chm";
    const Case cases[] = {
        {"btnMenu_0", nullptr, false, false, "frmZQ7_SetMeter"},
        {"btnMenu_1", nullptr, false, false, "frmZQ7_SetDSave"},
        {"btnMenu_2", nullptr, false, false, "frmZQ7_SetPort"},
        {"btnMenu_3", nullptr, false, false, "Invalid port number"},
        {"btnMenu_4", nullptr, true, false, "frmZQ7_Multi"},
        {"btnMenu_5", nullptr, true, false, "frmZQ7_P_Main"},
        {"btnMenu_6", nullptr, false, false, "frmZQ7_About"},
        {"btnMenu_7", nullptr, false, false, missingChm},
        {"btnLock", nullptr, false, true, "frmZQ7_PassChk"},
        {"mSetMulti", "mSet", false, false, "frmZQ7_SetMeter"},
        {"mSetLock", "mSet", false, true, "frmZQ7_PassChk"},
        {"mSetPass", "mSet", false, false, "frmZQ7_PassMdy"},
        {"mSetExit", "mSet", false, false, "Quit?"},
        {"mOnlinePrmt", "mOnline", true, false, "frmZQ7_P_Main"},
        {"mHelpAbout", "mHelp", false, false, "frmZQ7_About"},
        {"mHelpHelp", "mHelp", false, false, missingChm},
    };
    for (const Case& c : cases) {
        window.Session().SetOnlineState(c.online);
        state.LockOn = c.locked;
        const auto press = [&] {
            if (c.menu == nullptr) {
                PressButton(*Child<QPushButton>(window, c.control));
            } else {
                PressMenuItem(*Child<QMenu>(window, c.menu), *Child<QAction>(window, c.control));
            }
        };
        for (const bool boxInFront : {true, false}) {
            SCOPED_TRACE(std::string(c.control) + (boxInFront ? " behind a box" : " alone"));
            shell.opened.clear();
            const QStringList seen = OpenedBy(press, boxInFront) + shell.opened;
            EXPECT_EQ(seen, boxInFront ? QStringList{} : QStringList{c.opened});
            EXPECT_EQ(state.LockOn, c.locked);
            EXPECT_TRUE(window.isVisible());
        }
    }
    window.Session().SetOnlineState(false);
    state.LockOn = false;
    test::QuitWithYes(window);
}

TEST_F(CommandsBehindModalTest, DialogOkPressedBehindAModalBoxTellsNothing) {
    MonitorState state;
    MeterGrids grids(state);
    BuildMeterList({1}, state, grids);
    state.SaveFolder = dir_.path();
    QtSerialLink probeLink(dir_.path());
    // A folder where each file should be: nothing can replace it, so OK is refused. Data save
    // refuses its empty file name before that.
    for (const char* file : {"CommPort.CFG", "SetMeter.INI", "ZQ7.PAS"})
        ASSERT_TRUE(QDir(folder_.CfgPath()).mkdir(file)) << file;
    const auto passwordChange = [&]() -> std::unique_ptr<QDialog> {
        auto dialog = std::make_unique<frmZQ7_PassMdy>(folder_);
        for (const char* entry : {"txtPass", "txtPassNew", "txtPassNew2"})
            Child<QLineEdit>(*dialog, entry)->setText("ZQ7");
        return dialog;
    };
    const std::pair<const char*, std::function<std::unique_ptr<QDialog>()>> dialogs[] = {
        {"The port settings could not be saved to ",
         [&] { return std::make_unique<frmZQ7_SetPort>(folder_, state.Port, probeLink); }},
        {"The usable meters could not be saved to ",
         [&] { return std::make_unique<frmZQ7_SetMeter>(folder_, state, grids); }},
        {"Input File Name.", [&] { return std::make_unique<frmZQ7_SetDSave>(folder_, state); }},
        {"The password could not be saved to ", passwordChange},
    };
    for (const auto& [refusal, open] : dialogs) {
        SCOPED_TRACE(refusal);
        const std::unique_ptr<QDialog> dialog = open();
        dialog->show();
        const auto press = [&] { PressButton(*Child<QPushButton>(*dialog, "btnOK")); };

        EXPECT_EQ(OpenedBy(press, true), QStringList{});
        EXPECT_TRUE(dialog->isVisible());

        const QStringList told = OpenedBy(press, false);
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told.front().startsWith(refusal)) << told.front().toStdString();
        EXPECT_TRUE(dialog->isVisible());
    }
}

}  // namespace
}  // namespace zq7
