/*
 * Tests the X-axis scale dialog, which picks a start and end date and time within the loaded
 * sample file. The fixture loads tab-separated samples into a started main window. It builds the
 * dialog on the window's samples, its apply timer and the test clock. OK is expected to refuse
 * incomplete, unreadable or out-of-file values with exactly one message box. Otherwise OK stores
 * the range in the samples and starts the timer, which narrows the chart once the clock moves.
 * Clicking a date label may open the calendar frmGV_SelectDate, which ClickDate answers from a
 * polling timer.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include "support/viewer/ViewerWindowFixture.h"
#include "support/DialogTesting.h"
#include "viewer/ui/frmGV_SelectDate.h"
#include "viewer/ui/frmGV_XScale.h"

namespace zq7 {
namespace {

using test::AnswerMessageBoxes;

// The label background that marks a date the calendar can change; kGrey marks one it cannot.
const QColor kGreen(0xC0, 0xFF, 0xC0);
const QColor kGrey(0xC0, 0xC0, 0xC0);

class XScaleDialogTest : public test::ViewerWindowTest {
protected:
    void SetUp() override {
        ViewerWindowTest::SetUp();
        window_ = Start();
    }

    // Every load writes data.ZQ7 again, so a later load replaces the earlier file.
    void Load(const QByteArray& lines) { Open(*window_, WriteFile("data.ZQ7", lines)); }
    void LoadTwoDays() {
        Load(
            "2024-01-05\t10:00:00\t1\tV\r\n"
            "2024-01-05\t18:00:00\t2\tV\r\n"
            "2024-01-06\t08:00:00\t3\tV\r\n"
            "2024-01-06\t12:30:00\t4\tV\r\n");
    }

    std::unique_ptr<frmGV_XScale> Show() {
        // clock_ fills two constructor parameters; the tests advance it to run the apply timer and
        // the calendar's timers.
        auto dialog = std::make_unique<frmGV_XScale>(window_->Samples(), window_->tmrApplyXScale(),
                                                     clock_, clock_);
        dialog->show();
        return dialog;
    }

    static QString Text(QWidget& dialog, const char* name) {
        // Some names are line edits and others labels, so a line edit is tried first and a label
        // is required otherwise.
        if (auto* entry = dialog.findChild<QLineEdit*>(name)) return entry->text();
        return Find<QLabel>(dialog, name)->text();
    }
    static void Type(QWidget& dialog, const char* name, const QString& text) {
        Find<QLineEdit>(dialog, name)->setText(text);
    }
    static QColor Back(QWidget& dialog, const char* name) {
        // The label's Window colour is the background the tests compare with kGreen and kGrey.
        return Find<QLabel>(dialog, name)->palette().color(QPalette::Window);
    }
    static QStringList ClickOk(QWidget& dialog) {
        // The result is empty when OK went through without any box.
        return AnswerMessageBoxes([&] { Find<QPushButton>(dialog, "btnOK")->click(); });
    }

    // Clicks the date label; every calendar that opens meanwhile is handed to `answer` after its
    // timers have run, and closed if `answer` left it open. Returns how many opened.
    int ClickDate(QWidget& dialog, const char* label,
                  const std::function<void(frmGV_SelectDate&)>& answer = {}) {
        int opened = 0;
        QTimer answerer;
        // The 10 ms timer can only fire while the click is still being handled in an event loop.
        // answerer is destroyed on return, so later calendars are left alone.
        QObject::connect(&answerer, &QTimer::timeout, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* calendar = qobject_cast<frmGV_SelectDate*>(widget);
                if (calendar == nullptr || !calendar->isVisible()) continue;
                ++opened;
                // Moving the clock 100 ms first lets the calendar's timers run before answer acts.
                clock_.AdvanceMs(100);
                if (answer) answer(*calendar);
                // reject closes a calendar that answer left open, so the click can return.
                if (calendar->isVisible()) calendar->reject();
            }
        });
        answerer.start(10);
        QTest::mouseClick(Find<QLabel>(dialog, label), Qt::LeftButton);
        return opened;
    }

    std::unique_ptr<frmGV_Main> window_;
};

TEST_F(XScaleDialogTest, ShowsTheFileAndTheSelectedRange) {
    LoadTwoDays();
    auto dialog = Show();

    EXPECT_EQ(dialog->windowTitle(), "X-axis Scale");
    // The load labels show the file's first and last samples; the select fields split the current
    // range into a date and a time.
    EXPECT_EQ(Text(*dialog, "lblLoadSDate"), "2024-01-05 10:00:00");
    EXPECT_EQ(Text(*dialog, "lblLoadEDate"), "2024-01-06 12:30:00");
    EXPECT_EQ(Text(*dialog, "lblSelectSDate"), "2024-01-05");
    EXPECT_EQ(Text(*dialog, "lblSelectEDate"), "2024-01-06");
    EXPECT_EQ(Text(*dialog, "txtSelectSTime"), "10:00:00");
    EXPECT_EQ(Text(*dialog, "txtSelectETime"), "12:30:00");
    EXPECT_EQ(Find<QLineEdit>(*dialog, "txtSelectSTime")->maxLength(), 9);
    EXPECT_EQ(Back(*dialog, "lblSelectSDate"), kGreen);
    EXPECT_EQ(Back(*dialog, "lblSelectEDate"), kGreen);
    // Here btnClose reads &Cancel.
    EXPECT_EQ(Find<QPushButton>(*dialog, "btnClose")->text(), "&Cancel");
}

TEST_F(XScaleDialogTest, OkRefusesWhatTheFileDoesNotCoverAndAppliesTheRest) {
    LoadTwoDays();
    auto dialog = Show();

    // Each entry gives the start and end times with the single message expected. 10:00:0 and 12:30
    // are incomplete. 09:59:59 and 12:30:01 lie one second outside the file's 10:00:00 to
    // 12:30:00, and 25:00:00 is no time.
    const std::pair<std::pair<const char*, const char*>, const char*> refused[] = {
        {{"10:00:0", "12:30:00"}, "Input Start Time."},
        {{"10:00:00", "12:30"}, "Input End Time."},
        {{"09:59:59", "12:30:00"}, "Range Over(Start Date/Time)"},
        {{"10:00:00", "12:30:01"}, "Range Over(End Date/Time)"},
        {{"25:00:00", "12:30:00"}, "Invalid Start Date/Time."},
    };
    for (const auto& [times, message] : refused) {
        Type(*dialog, "txtSelectSTime", times.first);
        Type(*dialog, "txtSelectETime", times.second);
        EXPECT_EQ(ClickOk(*dialog), QStringList{message});
        EXPECT_TRUE(dialog->isVisible()) << message;
        // A refusal leaves the typed text in place.
        EXPECT_EQ(Text(*dialog, "txtSelectSTime"), times.first);
    }
    EXPECT_EQ(window_->Samples().SelStartTime, "2024-01-05 10:00:00");
    // None of the refused OKs applied anything or started the timer.
    EXPECT_FALSE(window_->tmrApplyXScale().IsActive());

    // 18:00 on the 5th to 08:00 on the 6th covers the second and third samples.
    Type(*dialog, "txtSelectSTime", "18:00:00");
    Type(*dialog, "txtSelectETime", "08:00:00");
    EXPECT_TRUE(ClickOk(*dialog).isEmpty());

    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(window_->Samples().SelStartTime, "2024-01-05 18:00:00");
    EXPECT_EQ(window_->Samples().SelEndTime, "2024-01-06 08:00:00");
    EXPECT_TRUE(window_->tmrApplyXScale().IsActive());
    // The timer applies the range only once the clock moves.
    clock_.AdvanceMs(50);
    // The samples at 18:00 and 08:00 are the second and third lines, so the range is 2 to 3 and
    // the chart shows 2 points.
    EXPECT_EQ(window_->Samples().RangeFirst, 2);
    EXPECT_EQ(window_->Samples().RangeLast, 3);
    EXPECT_EQ(Chart(*window_).PointCount(), 2);

    // The next opening starts from the new range.
    auto again = Show();
    EXPECT_EQ(Text(*again, "txtSelectSTime"), "18:00:00");
    EXPECT_EQ(Text(*again, "txtSelectETime"), "08:00:00");
}

TEST_F(XScaleDialogTest, MissingDatesAreAskedFor) {
    LoadTwoDays();
    auto dialog = Show();
    Find<QLabel>(*dialog, "lblSelectEDate")->clear();
    // The dates are checked before the times, and the start before the end: only the end is
    // reported while the start still has a date.
    EXPECT_EQ(ClickOk(*dialog), QStringList{"Select End Date."});
    Find<QLabel>(*dialog, "lblSelectSDate")->clear();
    EXPECT_EQ(ClickOk(*dialog), QStringList{"Select Start Date."});

    Find<QPushButton>(*dialog, "btnClose")->click();
    EXPECT_FALSE(dialog->isVisible());
    // Close keeps the file's full range and does not start the timer.
    EXPECT_EQ(window_->Samples().SelEndTime, "2024-01-06 12:30:00");
    EXPECT_FALSE(window_->tmrApplyXScale().IsActive());
}

TEST_F(XScaleDialogTest, AFileOfOneDayKeepsTheCalendarShut) {
    Load("2024-01-05\t10:00:00\t1\tV\r\n2024-01-05\t18:00:00\t2\tV\r\n");
    auto dialog = Show();
    EXPECT_EQ(Text(*dialog, "lblSelectSDate"), "2024-01-05");
    EXPECT_EQ(Text(*dialog, "lblSelectEDate"), "2024-01-05");
    EXPECT_EQ(Back(*dialog, "lblSelectSDate"), kGrey);
    EXPECT_EQ(Back(*dialog, "lblSelectEDate"), kGrey);
    // The arrow cursor gives no hint that the grey labels can be clicked.
    EXPECT_EQ(Find<QLabel>(*dialog, "lblSelectSDate")->cursor().shape(), Qt::ArrowCursor);
    // No calendar opens for either label.
    EXPECT_EQ(ClickDate(*dialog, "lblSelectSDate"), 0);
    EXPECT_EQ(ClickDate(*dialog, "lblSelectEDate"), 0);

    // Only the times can change.
    Type(*dialog, "txtSelectSTime", "12:00:00");
    EXPECT_TRUE(ClickOk(*dialog).isEmpty());
    // Within the single day, only the time part of the range changes.
    EXPECT_EQ(window_->Samples().SelStartTime, "2024-01-05 12:00:00");

    // A file of two days loaded afterwards opens the calendar again.
    LoadTwoDays();
    auto twoDays = Show();
    EXPECT_EQ(Back(*twoDays, "lblSelectSDate"), kGreen);
    // With two days the label is green again and a click opens exactly one calendar.
    EXPECT_EQ(ClickDate(*twoDays, "lblSelectSDate"), 1);
}

TEST_F(XScaleDialogTest, TheCalendarPicksTheStartAndTheEndDate) {
    LoadTwoDays();
    auto dialog = Show();

    QString shownYear, shownMonth;
    EXPECT_EQ(ClickDate(*dialog, "lblSelectSDate",
                        [&](frmGV_SelectDate& calendar) {
                            shownYear = Find<QLineEdit>(calendar, "txtYear")->text();
                            shownMonth = Find<QComboBox>(calendar, "cmbMonth")->currentText();
                            QTest::mouseClick(Find<QLabel>(calendar, "lblDay_5"), Qt::LeftButton);
                        }),
              1);
    // The calendar opens on the year and month of the start date.
    EXPECT_EQ(shownYear, "2024");
    EXPECT_EQ(shownMonth, "01");
    // Clicking lblDay_5 sets the start date to 2024-01-06, and the end keeps its own date.
    EXPECT_EQ(Text(*dialog, "lblSelectSDate"), "2024-01-06");
    EXPECT_EQ(Text(*dialog, "lblSelectEDate"), "2024-01-06");

    ClickDate(*dialog, "lblSelectEDate", [](frmGV_SelectDate& calendar) {
        // A click on picDay_4 also picks a date; here the end becomes 2024-01-05.
        QTest::mouseClick(Find<QLabel>(calendar, "picDay_4"), Qt::LeftButton);
    });
    EXPECT_EQ(Text(*dialog, "lblSelectSDate"), "2024-01-06");
    EXPECT_EQ(Text(*dialog, "lblSelectEDate"), "2024-01-05");

    // Closing the calendar without a click changes nothing.
    ClickDate(*dialog, "lblSelectSDate",
              [](frmGV_SelectDate& calendar) { Find<QPushButton>(calendar, "btnClose")->click(); });
    EXPECT_EQ(Text(*dialog, "lblSelectSDate"), "2024-01-06");

    // A start after the end is the user's to choose.
    EXPECT_TRUE(ClickOk(*dialog).isEmpty());
    // Each date keeps its own time field: the start is 10:00:00 on the 6th and the end 12:30:00 on
    // the 5th.
    EXPECT_EQ(window_->Samples().SelStartTime, "2024-01-06 10:00:00");
    EXPECT_EQ(window_->Samples().SelEndTime, "2024-01-05 12:30:00");
}

TEST_F(XScaleDialogTest, OkPressedByAnAccessibilityClientTellsARefusalOnce) {
    LoadTwoDays();
    auto dialog = Show();
    QAccessibleActionInterface* actions =
        Accessible(*Find<QPushButton>(*dialog, "btnOK")).actionInterface();
    ASSERT_NE(actions, nullptr);
    // The press clicks a moment later.
    const auto press = [actions] {
        actions->doAction(QAccessibleActionInterface::pressAction());
        // The wait gives the delayed click, and any box it opens, time to happen within press.
        QTest::qWait(300);
    };

    Type(*dialog, "txtSelectSTime", "25:00:00");
    EXPECT_EQ(AnswerMessageBoxes(press), QStringList{"Invalid Start Date/Time."});

    // A press reaches OK even behind a modal box, as behind its own error box: it does nothing.
    Type(*dialog, "txtSelectSTime", "18:00:00");
    QMessageBox box(QMessageBox::NoIcon, QString(), QStringLiteral("in front"));
    // singleShot runs press inside box's own exec loop, so the press arrives behind a modal box;
    // done then ends that loop.
    QTimer::singleShot(0, [&] {
        press();
        box.done(QMessageBox::Ok);
    });
    box.exec();
    // The press behind the box did nothing, even though the times were now valid.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(window_->tmrApplyXScale().IsActive());

    // The same press with nothing in front applies the range and closes the dialog.
    press();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(window_->Samples().SelStartTime, "2024-01-05 18:00:00");
}

}  // namespace
}  // namespace zq7
