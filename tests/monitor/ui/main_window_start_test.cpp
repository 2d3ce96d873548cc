/*
 * Checks the main window's start-up state, built on a fresh temporary program folder and a manual
 * clock: its captions and status panels, the default meter grids, which menus and buttons are
 * enabled, which CFG files get written, and how it fits a 1024 x 768 screen. Further checks cover
 * alert lines, the About box's placement, a SaveData.INI shown in the data save frame, Port Open
 * with no usable meter, and the quit confirmation. Each check starts a window with Start() and
 * ends it with Quit(), which clears LockOn before answering the quit box with Yes. BoxAnswerer
 * stands in for the operator whenever a modal message box must be answered from inside its own
 * event loop.
 */
#include "monitor/ui/frmZQ7_Main.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "common/time/ManualClock.h"
#include "monitor/core/PollingEngine.h"
#include "monitor/serial/QtSerialLink.h"
#include "tests/support/QuitMonitor.h"
#include "tests/support/TestFiles.h"

namespace zq7 {
namespace {

// Answers each message box that opens while it lives with `button`, keeping what it showed.
class BoxAnswerer {
public:
    // What one answered box showed, taken before it is dismissed; defaultButton holds the
    // StandardButton of the box's default push button rather than the widget itself.
    struct Seen {
        QString title, text;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton;
        QMessageBox::Icon icon;
    };

    // The timer keeps running inside a message box's modal loop, so a click that opens a box
    // returns only after a tick has answered it. A tick with no active modal widget, or with a
    // modal widget that is not a QMessageBox, does nothing.
    explicit BoxAnswerer(QMessageBox::StandardButton button) : button_(button) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            seen.push_back({box->windowTitle(), box->text(), box->standardButtons(),
                            box->standardButton(box->defaultButton()), box->icon()});
            // Ends the box's exec with button_ as its result, as if that button had been pressed,
            // so the code under test takes the same branch it would take for the operator.
            box->done(button_);
        });
        timer_.start(10);
    }

    // Filled in the order the boxes were answered. The checks read it after the call that opened
    // the boxes has returned.
    std::vector<Seen> seen;

private:
    QMessageBox::StandardButton button_;
    // Owned by the answerer, so answering stops when the answerer leaves its scope. That keeps a
    // later, unrelated box from being answered by mistake.
    QTimer timer_;
};

// Each check gets its own empty temporary folder, so the window's loaders find no CFG files unless
// the check writes them before Start().
class MainWindowStartTest : public ::testing::Test {
protected:
    // The manual clock serves all three time services and link_ is the serial link. Both belong to
    // the fixture, so they outlive the window that the check holds in a local.
    std::unique_ptr<frmZQ7_Main> Start() {
        auto window = std::make_unique<frmZQ7_Main>(
            ProgramFolder(dir_.path()), frmZQ7_Main::Services{clock_, clock_, clock_, link_});
        window->show();
        return window;
    }

    // A locked window refuses to close without asking (see
    // QuitIsRefusedWhileLockedAndAskedOtherwise), so LockOn is cleared first; otherwise the Yes
    // answer would never be needed and the window would stay open.
    static void Quit(frmZQ7_Main& window) {
        window.Session().State().LockOn = false;
        test::QuitWithYes(window);
    }

    // A missing child records a failure that names it, and the pointer findChild returned is
    // passed on to the caller.
    template <typename T>
    static T* Find(QWidget& window, const char* name) {
        T* child = window.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    QTemporaryDir dir_;
    ManualClock clock_{45000.0};
    QtSerialLink link_{dir_.path()};
};

TEST_F(MainWindowStartTest, EmptyFolderStartsOfflineWithEveryDefault) {
    auto window = Start();
    EXPECT_EQ(window->windowTitle(), "ZQ7 VK2.0.0");
    EXPECT_EQ(window->pos(), QPoint(0, 0));
    EXPECT_EQ(Find<QLabel>(*window, "StatusBar1_Panel1")->text(), "COM1");
    EXPECT_EQ(Find<QLabel>(*window, "StatusBar1_Panel2")->text(), "9600,N,8,1");
    EXPECT_EQ(Find<QLabel>(*window, "StatusBar1_Panel5")->text(), "RTS Control : ON");

    // With no SetMeter.INI the list holds meter 1 alone: one status row, one comm count row and
    // MeterNumbers {1}.
    const Grid& status = window->Session().Grids().sprdStatus;
    ASSERT_EQ(status.MaxRows(), 1);
    EXPECT_EQ(status.Text(1, 1), "1");
    EXPECT_TRUE(status.IsColHidden(2));
    EXPECT_EQ(window->Session().Grids().sprdCommCNT.Text(0, 1), "1");
    EXPECT_EQ(window->Session().State().MeterNumbers, std::vector<std::int32_t>{1});

    // Offline, port closed, unlocked.
    EXPECT_FALSE(link_.IsOpen());
    EXPECT_FALSE(window->Session().State().LockOn);
    EXPECT_EQ(Find<QAction>(*window, "mOnlinePortOpen")->text(), "Port Open");
    EXPECT_EQ(Find<QPushButton>(*window, "btnMenu_3")->text(), "Port Open");
    EXPECT_TRUE(Find<QFrame>(*window, "picSingle")->isHidden());
    EXPECT_FALSE(Find<QPushButton>(*window, "btnDSave_Start")->isEnabled());
    for (const char* name : {"mOnlineMonitoring", "mOnlinePrmt"}) {
        EXPECT_FALSE(Find<QAction>(*window, name)->isEnabled()) << name;
    }
    for (const char* name : {"mSetMulti", "mSetPort", "mSetDSave"}) {
        EXPECT_TRUE(Find<QAction>(*window, name)->isEnabled()) << name;
    }
    EXPECT_FALSE(Find<QPushButton>(*window, "btnMenu_4")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(*window, "btnMenu_5")->isEnabled());
    EXPECT_TRUE(Find<QPushButton>(*window, "btnMenu_0")->isEnabled());
    EXPECT_TRUE(Find<QPushButton>(*window, "btnMenu_2")->isEnabled());
    EXPECT_FALSE(window->Session().tmrRefresh().IsActive());
    EXPECT_FALSE(window->Session().Engine().tmrSend().IsActive());

    EXPECT_EQ(Find<QLabel>(*window, "lblPV")->text(), "0");
    EXPECT_EQ(Find<QLabel>(*window, "lblUnit")->text(), "V");
    EXPECT_EQ(Find<QLabel>(*window, "lblDSave_Enable")->text(), "No");
    EXPECT_EQ(Find<QLabel>(*window, "lblDSave_Intv")->text(), "1");
    EXPECT_EQ(Find<QLabel>(*window, "lblDSave_Unit")->text(), "min");
    EXPECT_EQ(Find<QLabel>(*window, "lblDateSave_Enable")->text(), "Yes");

    const auto alternate = window->Session().CommData().AlternateRowColors();
    ASSERT_TRUE(alternate.has_value());
    EXPECT_EQ(*alternate, (Grid::AlternateColors{0xC0FFC0, 0, 0xFFFFFF, 0}));

    // The loaders create CFG; only the graph's window length is written back, as 120.
    EXPECT_TRUE(QDir(dir_.path() + "/CFG").exists());
    // Only the graph's window length is written back. The check after Quit shows that closing the
    // window adds no other file to CFG.
    const QStringList written{"GrpMaxX.CFG"};
    EXPECT_EQ(QDir(dir_.path() + "/CFG").entryList(QDir::Files), written);
    EXPECT_EQ(window->Session().Graph().GraphMaxPoints, 120);

    Quit(*window);
    EXPECT_EQ(QDir(dir_.path() + "/CFG").entryList(QDir::Files), written);
}

TEST_F(MainWindowStartTest, TheDataSaveFrameShowsWhileOffline) {
    auto window = Start();
    ASSERT_TRUE(Find<QFrame>(*window, "picSingle")->isHidden());
    EXPECT_TRUE(Find<QGroupBox>(*window, "fraDSave")->isVisible());
    for (const char* name :
         {"lblDSave_Enable", "lblDSave_Intv", "lblDSave_Unit", "lblDateSave_Enable"}) {
        EXPECT_TRUE(Find<QLabel>(*window, name)->isVisible()) << name;
    }
    auto* saveStart = Find<QPushButton>(*window, "btnDSave_Start");
    EXPECT_TRUE(saveStart->isVisible());
    EXPECT_EQ(saveStart->text(), "Save Start");
    Quit(*window);
}

// The window opens within a 1024 x 768 screen (the tests' virtual screen); at its narrowest every
// button still shows each of its captions whole.
TEST_F(MainWindowStartTest, FitsA1024By768ScreenWithEveryCaptionWhole) {
    // The screen's size is asserted first, because the fit checks that follow only mean something
    // on the 1024 x 768 screen.
    auto window = Start();
    const QRect screen = window->screen()->availableGeometry();
    ASSERT_EQ(screen, QRect(0, 0, 1024, 768));
    EXPECT_TRUE(screen.contains(window->frameGeometry()))
        << window->width() << " x " << window->height();
    EXPECT_EQ(window->frameGeometry().topLeft(), screen.topLeft());
    // With the comm data view shown as well.
    Find<QAction>(*window, "mHelpCommDataView")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(screen.contains(window->frameGeometry())) << window->height();

    // Shrinking to the minimum size hint gives the narrowest layout. Its width must still stay
    // under 1000 for the caption checks to test a window narrower than the screen.
    window->resize(window->minimumSizeHint());
    QApplication::processEvents();
    EXPECT_LT(window->width(), 1000);
    // A caption counts as whole when the button is at least as wide as the caption's text advance
    // plus the style's frame width on both sides. The '&' mnemonic marker is removed first because
    // it is not drawn.
    const auto expectCaptionsWhole = [&](const QString& why) {
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            if (!button->isVisible()) continue;
            const QString caption = QString(button->text()).remove('&');
            const int frame =
                button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
            EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(caption) + 2 * frame)
                << why.toStdString() << ": " << caption.toStdString();
        }
    };
    expectCaptionsWhole("at start");
    // The captions of the other states.
    window->ShowPortOpen(true);
    Find<QPushButton>(*window, "btnLock")->click();
    QApplication::processEvents();
    expectCaptionsWhole("port open and locked");
    Quit(*window);
}

// Red lines above the status bar, each while its fault lasts; however long, they leave the
// panels and the window's width as they were.
TEST_F(MainWindowStartTest, AlertsShowAboveTheStatusBarWithoutMovingItsPanels) {
    auto window = Start();
    QApplication::processEvents();
    // Reads the geometry of StatusBar1_Panel1 to Panel5, so each case can be compared with the
    // places taken before any alert was shown.
    const auto panelPlaces = [&] {
        std::array<QRect, 5> places;
        for (int i = 0; i < 5; ++i) {
            const QByteArray name = "StatusBar1_Panel" + QByteArray::number(i + 1);
            places[i] = Find<QLabel>(*window, name.constData())->geometry();
        }
        return places;
    };
    const std::array<QRect, 5> panels = panelPlaces();
    const int width = window->width();
    // A file name of over 400 characters, used to check that a long alert neither widens the
    // window nor moves the panels.
    const QString longFile = "/data/" + QString(400, 'x') + ".ZQ7: Permission denied";
    // An empty failureText or lostText means that line must be hidden; a lost of nullopt reports
    // no device loss.
    struct Case {
        LogFailure failure;
        std::optional<QString> lost;
        QString failureText;  // empty: hidden
        QString lostText;
    };
    // The cases run from one failed file, to several failed files where only the first is quoted,
    // to both alerts, to device loss alone, and finally to no fault, which must hide both lines
    // again.
    const Case cases[] = {
        {{1, "/d/LOG_01.ZQ7: Permission denied"},
         {},
         "Data save failed: /d/LOG_01.ZQ7: Permission denied",
         {}},
        {{3, longFile}, {}, "Data save failed for 3 files; the first: " + longFile, {}},
        {{2, "/d/LOG_02.ZQ7: No space left on device"},
         QString("The serial device COM1 was lost."),
         "Data save failed for 2 files; the first: /d/LOG_02.ZQ7: No space left on device",
         "The serial device COM1 was lost. Polling and data save stopped until Port Open."},
        {{},
         QString("The serial device COM1 was lost."),
         {},
         "The serial device COM1 was lost. Polling and data save stopped until Port Open."},
        {{}, {}, {}, {}},
    };
    auto* failure = Find<QLabel>(*window, "lblLogFailure");
    auto* lost = Find<QLabel>(*window, "lblDeviceLost");
    // The cases are applied one after another on the same window, so each one also checks that the
    // lines left by the previous case are replaced or hidden.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failure.files);
        window->ShowLogFailure(c.failure);
        window->ShowDeviceLost(c.lost);
        QApplication::processEvents();
        EXPECT_EQ(failure->isVisible(), !c.failureText.isEmpty());
        EXPECT_EQ(lost->isVisible(), !c.lostText.isEmpty());
        EXPECT_EQ(failure->text(), c.failureText);
        EXPECT_EQ(lost->text(), c.lostText);
        // The frame holding the alert lines shows exactly when at least one of its lines does.
        EXPECT_EQ(Find<QFrame>(*window, "picAlerts")->isVisible(),
                  !c.failureText.isEmpty() || !c.lostText.isEmpty());
        EXPECT_EQ(panelPlaces(), panels);
        EXPECT_EQ(window->width(), width);
    }
    Quit(*window);
}

// The About box opens centred on the main window.
TEST_F(MainWindowStartTest, TheAboutBoxOpensCentredOnTheWindow) {
    auto window = Start();
    // The window is made active first so that the About box opens over it and becomes the active
    // modal widget.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QRect about;
    // The queued call runs inside the About box's modal loop: it records the box's frame and
    // closes it. When no modal widget is found, about stays invalid and the ASSERT below fails.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr) return;
        about = box->frameGeometry();
        box->close();
    });
    Find<QAction>(*window, "mHelpAbout")->trigger();
    ASSERT_TRUE(about.isValid());
    // A centre offset of up to one pixel is allowed, to cover rounding when the two sizes differ
    // by an odd number.
    const QPoint offset = about.center() - window->frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 1) << offset.x() << ", " << offset.y();
    Quit(*window);
}

TEST_F(MainWindowStartTest, TheDataSaveFrameShowsTheSettingsFile) {
    ASSERT_TRUE(QDir(dir_.path()).mkpath("CFG/data"));
    // The file's interval is "2.5" and the check expects "2" on the label, so the shown interval
    // drops the fraction. DayChangeMinute takes the file's last value, 30.
    test::WriteBytes(dir_.path() + "/CFG/SaveData.INI",
                     "yes\r\n2.5\r\nsec\r\n" + QFile::encodeName(dir_.path()) +
                         "/CFG/data\r\nPlant\r\n0\r\n6\r\n30\r\n");
    auto window = Start();
    EXPECT_EQ(Find<QLabel>(*window, "lblDSave_Enable")->text(), "yes");
    EXPECT_EQ(Find<QLabel>(*window, "lblDSave_Intv")->text(), "2");
    EXPECT_EQ(Find<QLabel>(*window, "lblDSave_Unit")->text(), "sec");
    EXPECT_EQ(Find<QLabel>(*window, "lblDateSave_Enable")->text(), "No");
    EXPECT_EQ(window->Session().State().DayChangeMinute, 30);
    // Saving cannot start while the window is offline, even with saving enabled in the file.
    EXPECT_FALSE(Find<QPushButton>(*window, "btnDSave_Start")->isEnabled());
    Quit(*window);
}

TEST_F(MainWindowStartTest, PortOpenWithoutUsableMeterSaysSoAndOpensNothing) {
    ASSERT_TRUE(QDir(dir_.path()).mkpath("CFG"));
    QFile meters(dir_.path() + "/CFG/SetMeter.INI");
    ASSERT_TRUE(meters.open(QIODevice::WriteOnly));
    // Both meters are marked 0, so no meter is usable and the status grid starts with no rows.
    meters.write("0\tMeter 1\n0\tMeter 2\n");
    meters.close();

    auto window = Start();
    EXPECT_EQ(window->Session().Grids().sprdStatus.MaxRows(), 0);
    window->Session().State().PendingCommand = 119;
    {
        // Scoped so that it answers only the box that Port Open raises.
        BoxAnswerer ok(QMessageBox::Ok);
        Find<QPushButton>(*window, "btnMenu_3")->click();
        // Exactly one box appears, and after it the port stays closed, the send timer stays idle
        // and the menu item still offers Port Open.
        ASSERT_EQ(ok.seen.size(), 1u);
        EXPECT_EQ(ok.seen[0].text, "No usable meter.");
        EXPECT_EQ(ok.seen[0].buttons, QMessageBox::Ok);
    }
    EXPECT_FALSE(link_.IsOpen());
    EXPECT_FALSE(window->Session().Engine().tmrSend().IsActive());
    EXPECT_EQ(Find<QAction>(*window, "mOnlinePortOpen")->text(), "Port Open");
    Quit(*window);
}

TEST_F(MainWindowStartTest, QuitIsRefusedWhileLockedAndAskedOtherwise) {
    auto window = Start();
    window->Session().State().LockOn = true;
    {
        BoxAnswerer any(QMessageBox::Yes);
        // While locked, close() is refused without asking, so no box appears.
        EXPECT_FALSE(window->close());
        // Waits 30 ms so that the answerer's 10 ms timer gets several ticks in which a box would
        // have been seen.
        QTest::qWait(30);
        EXPECT_TRUE(any.seen.empty());
    }
    EXPECT_TRUE(window->isVisible());

    window->Session().State().LockOn = false;
    {
        // Answering No to the Quit? box must leave the window open; the fields of Seen pin down
        // the box's title, buttons, default button and icon.
        BoxAnswerer no(QMessageBox::No);
        Find<QAction>(*window, "mSetExit")->trigger();
        ASSERT_EQ(no.seen.size(), 1u);
        EXPECT_EQ(no.seen[0].title, "Confirm");
        EXPECT_EQ(no.seen[0].text, "Quit?");
        EXPECT_EQ(no.seen[0].buttons, QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(no.seen[0].defaultButton, QMessageBox::Yes);
        EXPECT_EQ(no.seen[0].icon, QMessageBox::NoIcon);
    }
    EXPECT_TRUE(window->isVisible());
    {
        BoxAnswerer yes(QMessageBox::Yes);
        Find<QAction>(*window, "mSetExit")->trigger();
    }
    EXPECT_FALSE(window->isVisible());
    // Once the window has closed, status panel 3 reads "CLOSE".
    EXPECT_EQ(Find<QLabel>(*window, "StatusBar1_Panel3")->text(), "CLOSE");
}

}  // namespace
}  // namespace zq7
