/*
 * Tests the date-picking calendar against a manual clock, so its timed steps, first filling in the
 * year and month and then drawing the day cells, happen only when a test advances the clock. Two
 * labels stand for the start and end date fields the calendar writes into, and the index handed in
 * decides which one a day click fills. The checks read the year and month shown, the day cells'
 * visibility, positions and colours, and the year spinner.
 */
#include "viewer/ui/frmGV_SelectDate.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "common/time/ManualClock.h"
#include "support/DialogTesting.h"

namespace zq7 {
namespace {

using test::Child;

// Today is 2023-03-15, a Wednesday.
constexpr SerialTime kToday = 45000.5;

// Both clock arguments get the same ManualClock, so the tests move the calendar on only through
// AdvanceMs.
class SelectDateTest : public ::testing::Test {
protected:
    // The calendar as the X-axis Scale dialog opens it, after its timers have run.
    std::unique_ptr<frmGV_SelectDate> Open(const QString& index, const QString& date) {
        auto calendar = std::make_unique<frmGV_SelectDate>(start_, end_, clock_, clock_);
        calendar->SetIndex(index);
        calendar->SetRecvDate(date);
        calendar->show();
        // 100 ms covers both timed steps: the year and month show after 50 ms, the day cells after
        // another 50.
        clock_.AdvanceMs(100);
        return calendar;
    }

    static QString Year(QWidget& calendar) { return Child<QLineEdit>(calendar, "txtYear")->text(); }
    static QString Month(QWidget& calendar) {
        return Child<QComboBox>(calendar, "cmbMonth")->currentText();
    }
    // picDay_i is the cell for day i + 1; cells for days the month lacks are hidden.
    static QLabel* DayCell(QWidget& calendar, int i) {
        return Child<QLabel>(calendar, ("picDay_" + std::to_string(i)).c_str());
    }
    static int VisibleDays(QWidget& calendar) {
        int days = 0;
        for (int i = 0; i < 31; ++i)
            days += DayCell(calendar, i)->isVisible() ? 1 : 0;
        return days;
    }
    // Day labels are numbered from 0, so day 9 is lblDay_8.
    static void ClickDay(QWidget& calendar, int day) {
        QTest::mouseClick(Child<QLabel>(calendar, ("lblDay_" + std::to_string(day - 1)).c_str()),
                          Qt::LeftButton);
    }

    ManualClock clock_{kToday};
    // Plain labels stand for the start and end date fields that receive a picked date.
    QLabel start_;
    QLabel end_;
};

TEST_F(SelectDateTest, OpensOnTheMonthOfTheDateHandedIn) {
    auto calendar = std::make_unique<frmGV_SelectDate>(start_, end_, clock_, clock_);
    calendar->SetRecvDate("2024-07-15");
    calendar->show();
    EXPECT_EQ(calendar->windowTitle(), "Date Select");
    EXPECT_EQ(Child<QLabel>(*calendar, "lblCurrDate")->text(), "2023-03-15");
    auto* month = Child<QComboBox>(*calendar, "cmbMonth");
    ASSERT_EQ(month->count(), 12);
    EXPECT_EQ(month->itemText(0), "01");
    EXPECT_EQ(month->itemText(11), "12");
    // Before the first timer step the year field is still empty.
    EXPECT_EQ(Year(*calendar), "");

    clock_.AdvanceMs(50);
    EXPECT_EQ(Year(*calendar), "2024");
    EXPECT_EQ(Month(*calendar), "07");
    clock_.AdvanceMs(50);
    EXPECT_EQ(VisibleDays(*calendar), 31);
    // July 2024 begins on a Monday: day 1 in the second column, day 7 opening the second row.
    EXPECT_EQ(DayCell(*calendar, 0)->pos(), QPoint((120 + 600) / 15, 960 / 15));
    // Positions are layout units divided by 15: columns start at 120 and lie 600 apart, rows start
    // at 960 and lie 480 apart.
    EXPECT_EQ(DayCell(*calendar, 6)->pos(), QPoint(120 / 15, (960 + 480) / 15));
    EXPECT_EQ(DayCell(*calendar, 0)->size(), QSize(615 / 15, 495 / 15));
    // Day 7, a Sunday in the first column, has its number drawn in red.
    EXPECT_EQ(Child<QLabel>(*calendar, "lblDay_6")->palette().color(QPalette::WindowText),
              QColor(Qt::red));
}

TEST_F(SelectDateTest, WithoutADateItOpensOnTodaysMonthWithTodayInGreen) {
    auto calendar = Open("0", "");
    EXPECT_EQ(Year(*calendar), "2023");
    EXPECT_EQ(Month(*calendar), "03");
    EXPECT_EQ(VisibleDays(*calendar), 31);
    // Only cell 14, the 15th, is pale green, since today is 2023-03-15.
    for (int i = 0; i < 31; ++i) {
        const QColor back = DayCell(*calendar, i)->palette().color(QPalette::Window);
        EXPECT_EQ(back == QColor(0xC0, 0xFF, 0xC0), i == 14) << i;
    }

    // Another year, same month: no green cell.
    auto* year = Child<QLineEdit>(*calendar, "txtYear");
    year->setText("2022");
    // A year change redraws the month only after the next 50 ms.
    emit year->editingFinished();
    clock_.AdvanceMs(50);
    EXPECT_NE(DayCell(*calendar, 14)->palette().color(QPalette::Window), QColor(0xC0, 0xFF, 0xC0));
}

TEST_F(SelectDateTest, TheMonthListAndTheYearRedrawTheMonth) {
    auto calendar = Open("0", "2000-01-10");
    auto* month = Child<QComboBox>(*calendar, "cmbMonth");
    month->setCurrentIndex(1);
    emit month->activated(1);
    EXPECT_EQ(VisibleDays(*calendar), 31);  // 50 ms later
    clock_.AdvanceMs(50);
    // February 2000 has 29 days, as 2000 is divisible by 400; 1900 is divisible by 100 but not
    // 400, so its February has 28.
    EXPECT_EQ(VisibleDays(*calendar), 29);

    auto* year = Child<QLineEdit>(*calendar, "txtYear");
    year->setText("1900");
    emit year->editingFinished();
    clock_.AdvanceMs(50);
    EXPECT_EQ(VisibleDays(*calendar), 28);

    // A year with letters shows no day to pick.
    year->setText("abc");
    emit year->editingFinished();
    clock_.AdvanceMs(50);
    EXPECT_EQ(VisibleDays(*calendar), 0);
}

TEST_F(SelectDateTest, TheSpinnerStepsTheYearAndRestsAt5000) {
    auto calendar = Open("0", "2024-02-01");
    auto* spinner = Child<QScrollBar>(*calendar, "VScroll1");
    EXPECT_EQ(spinner->value(), 5000);
    EXPECT_EQ(spinner->maximum(), 9999);

    // Each step moves the year by one in the arrow's direction and returns the bar to 5000, so it
    // can step on either way without end: 2024 goes up to 2025, then two steps down reach 2023.
    spinner->triggerAction(QAbstractSlider::SliderSingleStepSub);  // the up arrow
    EXPECT_EQ(Year(*calendar), "2025");
    EXPECT_EQ(spinner->value(), 5000);
    clock_.AdvanceMs(50);
    // February 2025 has 28 days.
    EXPECT_EQ(VisibleDays(*calendar), 28);

    spinner->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    spinner->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(Year(*calendar), "2023");
    EXPECT_EQ(spinner->value(), 5000);
}

TEST_F(SelectDateTest, ADayClickWritesTheDateOfItsIndexAndCloses) {
    start_.setText("start");
    end_.setText("end");
    const struct {
        const char* index;
        const char* start;
        const char* end;
    } cases[] = {{"0", "2024-07-09", "end"}, {"1", "start", "2024-07-09"}, {"2", "start", "end"}};
    // Index 0 writes the picked date to the start label, 1 to the end label and 2 to neither; each
    // click still closes the calendar.
    for (const auto& c : cases) {
        start_.setText("start");
        end_.setText("end");
        auto calendar = Open(c.index, "2024-07-15");
        ClickDay(*calendar, 9);
        EXPECT_FALSE(calendar->isVisible()) << c.index;
        EXPECT_EQ(start_.text(), c.start) << c.index;
        EXPECT_EQ(end_.text(), c.end) << c.index;
    }

    // The year goes in as typed.
    auto typed = Open("0", "2024-07-15");
    Child<QComboBox>(*typed, "cmbMonth")->setCurrentText("7");
    // SetPickedDate takes the day number directly and writes the year, month and day shown, here
    // 2024-07-31.
    typed->SetPickedDate(31);
    EXPECT_EQ(start_.text(), "2024-07-31");

    auto closed = Open("0", "2024-07-15");
    // Closing without a pick leaves the start label as the last pick set it.
    Child<QPushButton>(*closed, "btnClose")->click();
    EXPECT_FALSE(closed->isVisible());
    EXPECT_EQ(start_.text(), "2024-07-31");
}

}  // namespace
}  // namespace zq7
