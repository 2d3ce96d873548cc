/*
 * Drives the main window through its menu actions, shortcut keys and numbered menu buttons, and
 * checks what each command does. The fixture writes a port file under CFG/ports naming a device
 * that does not exist. It builds the window with one ManualClock for three services and a
 * QtSerialLink, then shows and activates it. ModalAnswerer polls every 10 ms for the active modal
 * window, records it and closes it, so commands that open dialogs return inside the test.
 * Time-driven behaviour is advanced through clock_.AdvanceMs instead of real waiting. TearDown
 * unlocks the session before quitting.
 */
#include "monitor/ui/frmZQ7_Main.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include "common/shell/ShellBackend.h"
#include "common/time/ManualClock.h"
#include "common/ui/GridView.h"
#include "common/ui/Lamp.h"
#include "monitor/core/PollingEngine.h"
#include "monitor/serial/QtSerialLink.h"
#include "support/QuitMonitor.h"
#include "support/monitor/RecordingShell.h"

namespace zq7 {
namespace {

// Answers every modal window that opens while it lives: records the text of a message box (or
// the object name of another dialog) and closes it by `answer`, which defaults to No/OK/Cancel.
class ModalAnswerer {
public:
    using Answer = std::function<void(QWidget*)>;

    // Polling every 10 ms also works inside a modal dialog's nested event loop, so the answerer
    // can close the dialog that is blocking the call under test.
    explicit ModalAnswerer(Answer answer = {}) : answer_(std::move(answer)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start(10);
    }

    // Public so a test can read the record after the command returns.
    QStringList seen;

private:
    // A window still open after being answered is recorded again on the next tick.
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) return;
        auto* box = qobject_cast<QMessageBox*>(modal);
        seen.append(box ? box->text() : modal->objectName());
        if (answer_) {
            answer_(modal);
        } else if (box) {
            // A box offering No is answered No, so a "Quit?" question leaves the window open; any
            // other box is closed with Ok.
            box->done(box->standardButtons() & QMessageBox::No ? QMessageBox::No : QMessageBox::Ok);
        } else {
            qobject_cast<QDialog*>(modal)->reject();
        }
    }

    Answer answer_;
    QTimer timer_;
};

// dir_ comes before link_ and window_, so the folder exists when both are built, and window_ is
// destroyed before the clock and link it was given.
class MainWindowCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // COM1 names a device that does not exist, so Port Open fails the same way everywhere.
        ASSERT_TRUE(QDir(dir_.path()).mkpath("CFG/ports"));
        // The port file's single line is the path of a device that does not exist, so opening the
        // port fails.
        QFile port(dir_.path() + "/CFG/ports/COM1");
        ASSERT_TRUE(port.open(QIODevice::WriteOnly));
        port.write(QByteArray(dir_.path().toLocal8Bit()) + "/no-such-device\n");
        port.close();
        // clock_ is passed three times, so all time services the window uses follow one manual
        // clock.
        window_ = std::make_unique<frmZQ7_Main>(
            ProgramFolder(dir_.path()), frmZQ7_Main::Services{clock_, clock_, clock_, link_});
        window_->show();
        // The window must be active for shortcut keys to reach it.
        QApplication::setActiveWindow(window_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }

    void TearDown() override {
        // Exit is barred while locked, so the lock is cleared first to let QuitWithYes close the
        // window.
        window_->Session().State().LockOn = false;
        test::QuitWithYes(*window_);
    }

    template <typename T>
    T* Find(const char* name) {
        // EXPECT rather than ASSERT, so a missing child fails the test but still returns null to
        // the caller.
        T* child = window_->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    QPushButton* Button(int index) {
        // Menu buttons are named btnMenu_ followed by their index, e.g. btnMenu_3 is Port Open.
        return Find<QPushButton>(QStringLiteral("btnMenu_%1").arg(index).toLatin1().constData());
    }

    // Built with "/" because the shell records the paths it opens in that form.
    QString Path(const QString& name) const { return dir_.path() + "/" + name; }

    QTemporaryDir dir_;
    ManualClock clock_{45000.0};
    QtSerialLink link_{dir_.path()};
    std::unique_ptr<frmZQ7_Main> window_;
};

TEST_F(MainWindowCommandsTest, LockBarsTheSameCommandsFromMenuShortcutAndButton) {
    test::RecordingShell shell;
    ScopedShellBackend scopedShell(shell);
    // The kind of outcome each command has: a modal window or message, a file opened through the
    // shell, or the communication view toggled.
    enum class Effect { Message, Shell, CommToggle };
    struct Case {
        const char* action;
        int button;  // -1: none
        int key;     // 0: none
        bool barred;
        Effect effect;
        QString expected;  // the message or modal seen, or the file opened
    };
    const QString dlgAbout = "frmZQ7_About";
    // Each command is run by every route it has, first unlocked, then locked; barred commands must
    // do nothing while locked, the others act the same either way.
    const Case cases[] = {
        {"mSetMulti", 0, 0, true, Effect::Message, "frmZQ7_SetMeter"},
        {"mSetDSave", 1, 0, true, Effect::Message, "frmZQ7_SetDSave"},
        {"mSetPort", 2, 0, true, Effect::Message, "frmZQ7_SetPort"},
        {"mOnlinePortOpen", 3, Qt::Key_F5, true, Effect::Message, "(any)"},
        {"mSetExit", -1, 0, true, Effect::Message, "Quit?"},
        {"mSetPass", -1, 0, false, Effect::Message, "frmZQ7_PassMdy"},
        {"mHelpAbout", 6, 0, false, Effect::Message, dlgAbout},
        {"mHelpHelp", 7, Qt::Key_F1, true, Effect::Shell, Path("Help/ZQ7VK.chm")},
        {"mHelpZQ7_M", 8, Qt::Key_F2, false, Effect::Shell, Path("ZQ7_ENG.pdf")},
        {"mHelpGView", 9, Qt::Key_F9, true, Effect::Shell, Path("ZQ7_GView")},
        {"mHelpCommDataView", 10, Qt::Key_F12, false, Effect::CommToggle, {}},
    };
    auto* picComm = Find<QFrame>("picComm");
    for (const bool locked : {false, true}) {
        for (const Case& c : cases) {
            auto* action = Find<QAction>(c.action);
            // Every command has a menu route; a shortcut and a button route are added only where
            // the table gives them.
            std::vector<std::pair<const char*, std::function<void()>>> routes{
                {"menu", [action] { action->trigger(); }}};
            if (c.key != 0) {
                routes.push_back({"shortcut", [this, c] {
                                      // A closed modal box leaves no window active.
                                      QApplication::setActiveWindow(window_.get());
                                      ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
                                      QTest::keyClick(window_.get(), Qt::Key(c.key));
                                  }});
            }
            if (c.button >= 0) {
                routes.push_back({"button", [this, c] { Button(c.button)->click(); }});
            }
            for (const auto& [route, run] : routes) {
                SCOPED_TRACE(std::string(c.action) + " by " + route +
                             (locked ? " locked" : " unlocked"));
                window_->Session().State().LockOn = locked;
                shell.opened.clear();
                // The view's state is read before the command, so a toggle is detected whichever
                // way it starts.
                const bool commHidden = picComm->isHidden();
                QStringList seen;
                {
                    ModalAnswerer answerer;
                    run();
                    // A 30 ms wait gives the 10 ms poll several ticks to catch and close a window
                    // that opens late.
                    QTest::qWait(30);
                    seen = answerer.seen;
                }
                // A command acts unless the session is locked and the command is barred.
                const bool runs = !(locked && c.barred);
                switch (c.effect) {
                    case Effect::Message:
                        EXPECT_EQ(seen.size(), runs ? 1 : 0) << seen.join("|").toStdString();
                        if (runs && c.expected != "(any)" && !seen.isEmpty()) {
                            EXPECT_EQ(seen.front(), c.expected);
                        }
                        break;
                    case Effect::Shell:
                        EXPECT_EQ(shell.opened, runs ? QStringList{c.expected} : QStringList{});
                        break;
                    case Effect::CommToggle:
                        EXPECT_EQ(picComm->isHidden(), !commHidden);
                        break;
                }
                EXPECT_TRUE(window_->isVisible());
                // The port never opens, because the device does not exist, so the action keeps its
                // "Port Open" caption after every command.
                EXPECT_EQ(Find<QAction>("mOnlinePortOpen")->text(), "Port Open");
            }
        }
    }
}

TEST_F(MainWindowCommandsTest, SettingDialogsRefreshTheWindowOnOk) {
    {
        // The answerer fills the data save dialog and presses OK, so the window's labels must show
        // the new values when the call returns.
        ModalAnswerer ok([](QWidget* dialog) {
            dialog->findChild<QComboBox*>("cmbSave")->setEditText("Yes");
            dialog->findChild<QLineEdit*>("txtSaveInterval")->setText("5");
            dialog->findChild<QComboBox*>("cmbUnit")->setEditText("sec");
            dialog->findChild<QPushButton*>("btnOK")->click();
        });
        Button(1)->click();
        QTest::qWait(30);
        ASSERT_EQ(ok.seen, QStringList{"frmZQ7_SetDSave"});
    }
    EXPECT_EQ(Find<QLabel>("lblDSave_Enable")->text(), "Yes");
    EXPECT_EQ(Find<QLabel>("lblDSave_Intv")->text(), "5");
    EXPECT_EQ(Find<QLabel>("lblDSave_Unit")->text(), "sec");
    EXPECT_EQ(window_->Session().State().SaveInterval, 5);
    // Enabled by the new settings even while offline; the caption is left alone.
    EXPECT_TRUE(Find<QPushButton>("btnDSave_Start")->isEnabled());
    EXPECT_EQ(Find<QPushButton>("btnDSave_Start")->text(), "Save Start");

    {
        ModalAnswerer ok([](QWidget* dialog) {
            dialog->findChild<QComboBox*>("cmbPort")->setEditText("COM7");
            dialog->findChild<QComboBox*>("cmbBaud")->setEditText("19200");
            dialog->findChild<QComboBox*>("cmbRTS")->setEditText("OFF");
            dialog->findChild<QPushButton*>("btnOK")->click();
        });
        Button(2)->click();
        QTest::qWait(30);
        ASSERT_EQ(ok.seen, QStringList{"frmZQ7_SetPort"});
    }
    EXPECT_EQ(Find<QLabel>("StatusBar1_Panel1")->text(), "COM7");
    EXPECT_EQ(Find<QLabel>("StatusBar1_Panel2")->text(), "19200,N,8,1");
    EXPECT_EQ(Find<QLabel>("StatusBar1_Panel5")->text(), "RTS Control : OFF");
    EXPECT_EQ(window_->Session().State().Port.PortName, "COM7");
}

TEST_F(MainWindowCommandsTest, LockSwitchNeedsThePasswordToUnlock) {
    auto* btnLock = Find<QPushButton>("btnLock");
    auto* mSetLock = Find<QAction>("mSetLock");
    const auto expectLock = [&](bool on) {
        EXPECT_EQ(window_->Session().State().LockOn, on);
        // The lock state shows in three places: state, menu text and button text and colour.
        EXPECT_EQ(mSetLock->text(), on ? "&Lock OFF" : "&Lock ON");
        EXPECT_EQ(btnLock->text(), on ? "Lock OFF" : "Lock ON");
        EXPECT_EQ(btnLock->palette().color(QPalette::Button),
                  on ? QColor(0xFF, 0x80, 0x80) : QColor(0xC0, 0xFF, 0xC0));
    };
    expectLock(false);
    // Locking takes no password.
    btnLock->click();
    expectLock(true);

    const auto typePassword = [](const QString& entry) {
        return [entry](QWidget* dialog) {
            dialog->findChild<QLineEdit*>("txtPass")->setText(entry);
            dialog->findChild<QPushButton*>("btnOK")->click();
            // A wrong password leaves the dialog open, so it is rejected to end its modal loop.
            if (dialog->isVisible()) qobject_cast<QDialog*>(dialog)->reject();
        };
    };
    {
        ModalAnswerer cancel;
        btnLock->click();
        EXPECT_EQ(cancel.seen, QStringList{"frmZQ7_PassChk"});
    }
    expectLock(true);
    {
        ModalAnswerer wrong(typePassword("wrong"));
        mSetLock->trigger();
    }
    expectLock(true);
    {
        // "ZQ7" is the password the window accepts here; only it unlocks.
        ModalAnswerer right(typePassword("ZQ7"));
        btnLock->click();
    }
    expectLock(false);
}

TEST_F(MainWindowCommandsTest, PortOpenOnAMissingPortShowsOneMessageAndStartsNothing) {
    ModalAnswerer answerer;
    // Button 3 is Port Open; the missing device must give one message and start no timer.
    Button(3)->click();
    ASSERT_EQ(answerer.seen.size(), 1);
    EXPECT_FALSE(answerer.seen.front().isEmpty());
    EXPECT_EQ(Find<QAction>("mOnlinePortOpen")->text(), "Port Open");
    EXPECT_EQ(Button(3)->text(), "Port Open");
    EXPECT_FALSE(link_.IsOpen());
    EXPECT_FALSE(window_->Session().Engine().tmrSend().IsActive());
    EXPECT_FALSE(window_->Session().Engine().tmrRecvErr().IsActive());
    EXPECT_FALSE(window_->Session().tmrRefresh().IsActive());
    EXPECT_NE(Find<QLabel>("StatusBar1_Panel3")->text(), "OPEN");
    EXPECT_NE(Find<QLabel>("StatusBar1_Panel4")->text(), "Connection checking ...");
}

TEST_F(MainWindowCommandsTest, RefreshCopiesTheSelectedMetersRowToTheSingleView) {
    MonitorState& state = window_->Session().State();
    Grid& monitoring = window_->Session().Grids().sprdMonitoring;
    // Going online shows the single view.
    window_->Session().SetOnlineState(true);
    EXPECT_FALSE(Find<QFrame>("picSingle")->isHidden());
    state.SelectedMeterNo = 1;
    const QStringList row{"12.34", "1", "0", "", "2", "OK", "0", "V"};
    // The grid's columns are 1-based, so row[0] goes to column 1.
    for (int col = 1; col <= row.size(); ++col)
        monitoring.SetText(col, 1, row[col - 1]);

    // Advancing the manual clock by 50 ms fires the refresh; the label and lamp checks below
    // follow from column 2 being "1" and column 8 being "V".
    clock_.AdvanceMs(50);
    EXPECT_EQ(Find<QLabel>("lblPV")->text(), "12.34");
    EXPECT_EQ(Find<QLabel>("lblUnit")->text(), "V");
    EXPECT_TRUE(Find<Lamp>("shpHI")->IsOpaque());
    EXPECT_FALSE(Find<Lamp>("shpGO")->IsOpaque());
    EXPECT_FALSE(Find<Lamp>("shpLO")->IsOpaque());
    EXPECT_TRUE(Find<Lamp>("shpErr")->IsOpaque());
    EXPECT_TRUE(window_->Session().tmrRefresh().IsActive());

    // An input type outside 0 to 3 keeps the unit shown.
    monitoring.SetText(7, 1, "5");
    monitoring.SetText(8, 1, "mA");
    // Column 2 set to "x" turns the HI lamp dark on the next refresh.
    monitoring.SetText(2, 1, "x");
    clock_.AdvanceMs(50);
    EXPECT_EQ(Find<QLabel>("lblUnit")->text(), "V");
    EXPECT_FALSE(Find<Lamp>("shpHI")->IsOpaque());

    // A selected meter without a row stops the refresh.
    state.SelectedMeterNo = 42;
    // Meter 42 has no row, so this refresh stops the timer.
    clock_.AdvanceMs(50);
    EXPECT_FALSE(window_->Session().tmrRefresh().IsActive());

    window_->Session().SetOnlineState(false);
    EXPECT_TRUE(Find<QFrame>("picSingle")->isHidden());
    EXPECT_FALSE(Find<QPushButton>("btnDSave_Start")->isEnabled());
}

TEST_F(MainWindowCommandsTest, ClickOnAnAnsweringMetersRowSelectsIt) {
    MonitorState& state = window_->Session().State();
    auto* sprdStatus = Find<GridView>("sprdStatus");
    auto* lblMC_No = Find<QLabel>("lblMC_No");
    // Before any scan answer, a click neither selects a meter nor queues a command.
    emit sprdStatus->CellClicked(1, 1);
    EXPECT_EQ(lblMC_No->text(), "");  // no meter has answered a scan yet
    EXPECT_EQ(state.PendingCommand, 0);

    state.CommEstablished = true;
    for (const int row : {0, 2}) {
        // Once communication is established, rows 0 and 2 are still ignored.
        emit sprdStatus->CellClicked(1, row);
        EXPECT_EQ(state.PendingCommand, 0) << row;
    }
    state.MeterResponding[0] = false;
    // Meter 1's row is ignored while that meter is not responding.
    emit sprdStatus->CellClicked(1, 1);
    EXPECT_EQ(state.PendingCommand, 0);

    state.MeterResponding[0] = true;
    // Clicking column 3 of a responding meter's row selects it and queues command 119.
    emit sprdStatus->CellClicked(3, 1);
    EXPECT_EQ(lblMC_No->text(), "1");
    EXPECT_EQ(state.SelectedMeterNo, 1);
    EXPECT_EQ(state.PendingCommand, 119);
}

TEST_F(MainWindowCommandsTest, TrafficLampsGoDarkAfter100msAndCountClearEmptiesCounters) {
    auto* shpSend = Find<Lamp>("shpSend");
    auto* shpRecv = Find<Lamp>("shpRecv");
    window_->LightSendLamp();
    // The send lamp is lit at 0 ms and the receive lamp at 40 ms. At 100 ms only the send lamp is
    // dark; at 140 ms both are, so each goes dark 100 ms after its own lighting.
    clock_.AdvanceMs(40);
    window_->LightRecvLamp();
    EXPECT_EQ(shpSend->BackColor(), 0x0000FFu);
    EXPECT_EQ(shpRecv->BackColor(), 0x00FF00u);
    clock_.AdvanceMs(60);
    EXPECT_EQ(shpSend->BackColor(), 0u);
    EXPECT_EQ(shpRecv->BackColor(), 0x00FF00u);
    clock_.AdvanceMs(40);
    EXPECT_EQ(shpRecv->BackColor(), 0u);

    Grid& counts = window_->Session().Grids().sprdCommCNT;
    counts.SetText(1, 1, "15");
    counts.SetText(2, 1, "2");
    // The communication data view is shown before its Count Clear button is pressed.
    Find<QAction>("mHelpCommDataView")->trigger();
    Find<QPushButton>("btnCountClear")->click();
    for (int col = 1; col <= 3; ++col)
        EXPECT_EQ(counts.Text(col, 1), "");
    // Column 0 and row 0 keep their text; only the counter cells in columns 1 to 3 are emptied.
    EXPECT_EQ(counts.Text(0, 1), "1");
    EXPECT_EQ(counts.Text(1, 0), "OK");
}

}  // namespace
}  // namespace zq7
