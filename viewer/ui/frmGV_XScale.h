#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zq7 {

class ClickLabel;
class Clock;
class Timer;
class TimerFactory;
struct SampleState;

// "X-axis Scale": the start and end of the charted range, dates picked in the calendar and times
// typed. OK checks them against the loaded file, stores them as the selected range and starts
// tmrApplyXScale, which cuts and draws it; Cancel changes nothing. Opened only while a file is
// loaded.
class frmGV_XScale : public QDialog {
    Q_OBJECT

public:
    // clock gives the calendar today's date; timers make the calendar's timers.
    frmGV_XScale(SampleState& state, Timer& tmrApplyXScale, const Clock& clock,
                 TimerFactory& timers, QWidget* parent = nullptr);

private:
    void Form_Load();
    void OpenCalendar(const QString& index, const QLabel& dateLabel);
    void btnOK_Click();

    SampleState& state_;
    Timer& tmrApplyXScale_;
    const Clock& clock_;
    TimerFactory& timers_;
    // The file covers one day: its date is fixed and the calendar stays shut.
    bool OneDayLock = false;

    QLabel* lblLoadSDate;
    QLabel* lblLoadEDate;
    ClickLabel* lblSelectSDate;
    ClickLabel* lblSelectEDate;
    QLineEdit* txtSelectSTime;
    QLineEdit* txtSelectETime;
    QPushButton* btnOK;
    QPushButton* btnClose;
};

}  // namespace zq7
