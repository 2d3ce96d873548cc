#pragma once

#include "viewer/core/DatePicker.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace zq7 {

class ClickLabel;
class Clock;
class Timer;
class TimerFactory;

// "Date Select": the X-axis Scale dialog's calendar. It opens on the month of the date handed in
// (or today's month), and a click on a day writes that date into the start or the end date label
// and closes it. Close changes nothing.
class frmGV_SelectDate : public QDialog {
    Q_OBJECT

public:
    // startDate and endDate: the labels a picked date goes to.
    frmGV_SelectDate(QLabel& startDate, QLabel& endDate, const Clock& clock, TimerFactory& timers,
                     QWidget* parent = nullptr);
    ~frmGV_SelectDate() override;

    // "0" picks the start date, "1" the end date; any other index picks nothing.
    void SetIndex(const QString& index);
    // The date the calendar opens on, "YYYY-MM-DD", or empty for today's month.
    void SetRecvDate(const QString& date);

    // Writes the date of that day of the shown month into the label of the index.
    void SetPickedDate(std::int32_t day);

private:
    void BuildLayout();
    void Form_Load();
    void tmrRecv_Timer();
    void DrawMonth();  // the Timer handler of tmrRefresh
    void VScroll1_Change(int value);
    void picDay_Click(int i);
    MonthFields Fields() const;
    void ShowFields(const MonthFields& fields);
    QColor ToColor(Rgb color) const;

    QLabel& startDate_;
    QLabel& endDate_;
    const Clock& clock_;
    std::unique_ptr<Timer> tmrRecv_;
    std::unique_ptr<Timer> tmrRefresh_;

    QScrollBar* VScroll1;
    QLineEdit* txtYear;
    QComboBox* cmbMonth;
    std::array<ClickLabel*, kMonthCells> picDay{};
    std::array<ClickLabel*, kMonthCells> lblDay{};
    QLabel* lblCurrDate;
    QPushButton* btnClose;
    QLabel* lblRecvDate;
    QLabel* lblIndex;
};

}  // namespace zq7
