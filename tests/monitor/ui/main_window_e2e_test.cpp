/*
 * Drives the real main window against a separate meter-simulator process and checks what an
 * operator would see. Each test starts the simulator in a temporary folder with a one-meter bank,
 * builds and shows the window on that folder, then clicks its buttons and waits on its labels,
 * grids and the simulator's request log. Dialogs the window opens are modal, so a click on the
 * button that opens one does not return until the dialog closes. Repeating QTimers therefore
 * answer or reject each dialog from inside its event loop. TearDown closes the port while the
 * window and the simulator both still exist, since members are destroyed in reverse order.
 */
#include "monitor/ui/frmZQ7_Main.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "common/ui/GridView.h"
#include "monitor/core/MeterGrids.h"
#include "monitor/core/PollingEngine.h"
#include "monitor/ui/frmZQ7_P_Main.h"
#include "tests/support/MeterSimProcess.h"
#include "tests/support/QuitMonitor.h"

namespace zq7 {
namespace {

constexpr int kWaitMs = 15000;  // bound for phases that normally take a second or two

// One meter, number 1, answering a constant 1234; the tests expect the window to show it as
// "12.34" with unit "V".
const QByteArray kBank = R"({"meters":[{"number":1,"inputType":0,"range":1,"decimalCode":"1",
    "value":{"shape":"constant","value":1234},"registers":{}}]})";

// Requests the simulator received whose bytes contain `text`.
int RequestsWith(const test::MeterSimProcess& sim, const QByteArray& text) {
    // Counts matching log lines rather than occurrences, so a request containing `text` twice adds
    // one.
    int count = 0;
    for (const QString& line : sim.LogLines()) {
        const QStringList parts = line.split(' ');
        // Only lines whose second token is RECV and that carry at least one byte token are
        // requests; every other log line is skipped.
        if (parts.size() < 3 || parts[1] != "RECV") continue;
        // The byte tokens are hex and are joined before decoding, so "30 31" becomes "3031", which
        // decodes to "01".
        if (QByteArray::fromHex(parts.mid(2).join("").toLatin1()).contains(text)) ++count;
    }
    return count;
}

class MainWindowE2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        QString error;
        ASSERT_TRUE(sim_.Start(dir_.path(), 1, kBank, &error)) << error.toStdString();
        window_ = std::make_unique<frmZQ7_Main>(ProgramFolder(dir_.path()));
        window_->show();
    }

    void TearDown() override {
        window_->Session().State().LockOn = false;
        window_->Session().CloseCommPort();
    }

    // A missing child records a non-fatal failure naming it, and the test goes on.
    template <typename T>
    T* Find(const char* name) {
        T* child = window_->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    // picSingle is hidden while offline, so waiting for online=true ends once it shows; returns
    // false after kWaitMs.
    bool WaitOnline(bool online) {
        auto* picSingle = Find<QFrame>("picSingle");
        return QTest::qWaitFor([&] { return picSingle->isHidden() != online; }, kWaitMs);
    }

    bool WaitText(const char* label, const QString& text) {
        auto* widget = Find<QLabel>(label);
        return QTest::qWaitFor([&] { return widget->text() == text; }, kWaitMs);
    }

    QTemporaryDir dir_;
    test::MeterSimProcess sim_;
    std::unique_ptr<frmZQ7_Main> window_;
};

TEST_F(MainWindowE2eTest, PollsTheSimulatorFollowsItsValuesAndStopsOnPortClose) {
    auto* portButton = Find<QPushButton>("btnMenu_3");
    portButton->click();
    EXPECT_EQ(portButton->text(), "Port Close");
    EXPECT_EQ(Find<QLabel>("StatusBar1_Panel3")->text(), "OPEN");
    // During the scan the port settings stay reachable, the meter list does not.
    EXPECT_TRUE(Find<QPushButton>("btnMenu_2")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("btnMenu_0")->isEnabled());
    EXPECT_FALSE(Find<QAction>("mSetMulti")->isEnabled());
    // Every later step needs the scan finished, so the test stops here if it never goes online.
    ASSERT_TRUE(WaitOnline(true));
    EXPECT_FALSE(Find<QPushButton>("btnMenu_0")->isEnabled());
    EXPECT_EQ(Find<QLabel>("lblMC_No")->text(), "1");
    EXPECT_TRUE(WaitText("lblPV", "12.34"));
    EXPECT_TRUE(WaitText("lblUnit", "V"));
    // Column 3 of sprdStatus is the STS column; row 1 is meter 1.
    const Grid& status = window_->Session().Grids().sprdStatus;
    EXPECT_TRUE(QTest::qWaitFor([&] { return status.Text(3, 1) == "OK"; }, kWaitMs));
    EXPECT_GT(window_->Session().CommData().MaxRows(), 0);

    // A new value set in the simulator must reach the label on a later poll, not from a cache.
    ASSERT_TRUE(sim_.Command("value 1 2000"));
    EXPECT_TRUE(WaitText("lblPV", "20.00"));

    // Selecting the meter asks for its input type again.
    const int inputTypeReads = RequestsWith(sim_, "01R19");
    emit Find<GridView>("sprdStatus")->CellClicked(1, 1);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return RequestsWith(sim_, "01R19") > inputTypeReads; }, kWaitMs));

    // The save settings and Save Start show online and offline alike.
    EXPECT_TRUE(Find<QGroupBox>("fraDSave")->isVisible());
    // A second click on the same button closes the port.
    portButton->click();
    ASSERT_TRUE(WaitOnline(false));
    EXPECT_TRUE(Find<QGroupBox>("fraDSave")->isVisible());
    EXPECT_TRUE(Find<QPushButton>("btnDSave_Start")->isVisible());
    EXPECT_EQ(portButton->text(), "Port Open");
    EXPECT_EQ(Find<QAction>("mOnlinePortOpen")->text(), "Port Open");
    EXPECT_EQ(Find<QLabel>("StatusBar1_Panel3")->text(), "CLOSE");
    // The send timer is stopped, so no further request leaves after Port Close.
    EXPECT_FALSE(window_->Session().Engine().tmrSend().IsActive());
    EXPECT_TRUE(Find<QPushButton>("btnMenu_0")->isEnabled());
    EXPECT_TRUE(Find<QAction>("mSetMulti")->isEnabled());
}

TEST_F(MainWindowE2eTest, OnlineWindowsOpenFromTheButtonBar) {
    Find<QPushButton>("btnMenu_3")->click();
    ASSERT_TRUE(WaitOnline(true));

    // The parameter editor sweeps the selected meter's registers and is refreshed with them.
    bool sweptWhileOpen = false;
    QTimer closer;
    // Every 20 ms: once the modal editor shows a value for the input-type register, it records
    // whether the session still marks the editor open, then rejects it.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* editor = qobject_cast<frmZQ7_P_Main*>(QApplication::activeModalWidget());
        if (editor == nullptr) return;
        if (!editor->Editor().ShownStoreText(InputTypeRegister).isEmpty()) {
            sweptWhileOpen = window_->Session().State().ParamEditorOpen;
            editor->reject();
        }
    });
    closer.start(20);
    // A single-shot guard that rejects any modal still up after kWaitMs, so a stuck editor ends
    // the test instead of hanging it.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            modal->reject();
    });
    giveUp.start(kWaitMs);
    // Returns only after the editor has been rejected.
    Find<QPushButton>("btnMenu_5")->click();
    EXPECT_TRUE(sweptWhileOpen);
    EXPECT_FALSE(window_->Session().State().ParamEditorOpen);

    QString seen;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            seen = modal->objectName();
            modal->reject();
        }
    });
    answerer.start(20);
    // The Multi window is modal too; the answerer records its object name and rejects it.
    Find<QPushButton>("btnMenu_4")->click();
    EXPECT_EQ(seen, "frmZQ7_Multi");
}

TEST_F(MainWindowE2eTest, AVanishedDeviceLeavesTheWindowOfflineAndResponsive) {
    Find<QPushButton>("btnMenu_3")->click();
    ASSERT_TRUE(WaitOnline(true));
    const Grid& status = window_->Session().Grids().sprdStatus;
    // Waits until meter 1 has answered once, so the vanish below cuts a working link.
    ASSERT_TRUE(QTest::qWaitFor([&] { return status.Text(kStatusStsCol, 1) == "OK"; }, kWaitMs));
    ASSERT_TRUE(sim_.Command("vanish"));
    ASSERT_TRUE(WaitOnline(false));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return Find<QPushButton>("btnMenu_3")->text() == "Port Open"; }, kWaitMs));
    // The loss stays in red until the next Port Open, and no meter reads as answering.
    auto* lost = Find<QLabel>("lblDeviceLost");
    EXPECT_TRUE(lost->isVisible());
    // Only the end of the message is fixed; its beginning names the lost device.
    EXPECT_TRUE(lost->text().endsWith(" was lost. Polling and data save stopped until Port Open."))
        << lost->text().toStdString();
    // The STS cell is emptied, not left at its last "OK".
    EXPECT_EQ(status.Text(kStatusStsCol, 1), "");
    EXPECT_FALSE(window_->Session().Engine().tmrSend().IsActive());
    // Still answering: the comm data view opens and closes.
    Find<QAction>("mHelpCommDataView")->trigger();
    EXPECT_FALSE(Find<QFrame>("picComm")->isHidden());
    // Gives the event loop time to process the menu action before checking the window is still
    // shown.
    QTest::qWait(200);
    EXPECT_TRUE(window_->isVisible());
    EXPECT_TRUE(lost->isVisible());

    // The simulator answers again, and a new Port Open clears the loss message.
    ASSERT_TRUE(sim_.Command("return"));
    Find<QPushButton>("btnMenu_3")->click();
    ASSERT_TRUE(WaitOnline(true));
    EXPECT_FALSE(lost->isVisible());
}

TEST_F(MainWindowE2eTest, NoToQuitKeepsPollingWhateverCloseArrivesMeanwhile) {
    Find<QPushButton>("btnMenu_3")->click();
    ASSERT_TRUE(WaitOnline(true));
    auto* quit = Find<QAction>("mSetExit");
    // Each way a second close reaches the window while "Quit?" shows.
    const std::pair<const char*, std::function<void()>> seconds[] = {
        {"close box", [&] { QApplication::postEvent(window_->windowHandle(), new QCloseEvent); }},
        {"close()", [&] { window_->close(); }},
        {"Quit again", [&] { quit->trigger(); }},
    };
    // A fresh answerer per route keeps each route's record separate.
    for (const auto& [route, second] : seconds) {
        SCOPED_TRACE(route);
        QStringList asked;
        QTimer answerer;
        bool sent = false;
        QObject::connect(&answerer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            // The first time a box is seen, the second close is sent while it is still modal and
            // left unanswered; from the next tick on, each box seen is recorded and answered No.
            if (!sent) {
                sent = true;
                second();
                return;
            }
            asked.append(box->text());
            box->done(QMessageBox::No);
        });
        answerer.start(20);
        quit->trigger();
        QTest::qWait(200);
        // Exactly one "Quit?" means the second close neither added a box nor closed the window.
        EXPECT_EQ(asked, QStringList{"Quit?"});
        EXPECT_TRUE(window_->isVisible());
        EXPECT_FALSE(QApplication::closingDown());
        // Polling continues after No: an R18 request arrives after this count.
        const int polled = RequestsWith(sim_, "R18");
        EXPECT_TRUE(QTest::qWaitFor([&] { return RequestsWith(sim_, "R18") > polled; }, kWaitMs));
        EXPECT_EQ(Find<QLabel>("StatusBar1_Panel3")->text(), "OPEN");
    }
    // The close box alone asks the same question, after its close was refused.
    {
        QStringList asked;
        QTimer answerer;
        QObject::connect(&answerer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            asked.append(box->text());
            box->done(QMessageBox::No);
        });
        answerer.start(20);
        // A close event posted to the native window behaves like clicking the window's close box.
        QApplication::postEvent(window_->windowHandle(), new QCloseEvent);
        QTest::qWait(200);
        EXPECT_EQ(asked, QStringList{"Quit?"});
        EXPECT_TRUE(window_->isVisible());
    }
    // Quit still works, and closes the port.
    test::QuitWithYes(*window_);
    EXPECT_FALSE(window_->isVisible());
    EXPECT_EQ(Find<QLabel>("StatusBar1_Panel3")->text(), "CLOSE");
}

}  // namespace
}  // namespace zq7
