/*
 * Dialog for the selected time range of the loaded data. Form_Load fills the loaded range, the
 * selected dates and times, and the one-day lock from XRangeDialogFields. Clicking a date opens
 * frmGV_SelectDate modally, which writes straight into the date labels. OK passes all four texts
 * to CheckXRange. On success it stores SelStartTime and SelEndTime, starts the shared
 * tmrApplyXScale and closes; otherwise it shows the message and stays open.
 */
#include "viewer/ui/frmGV_XScale.h"

#include "common/grid/RgbColor.h"
#include "common/time/Timer.h"
#include "common/ui/MessageBoxes.h"
#include "viewer/core/XRangeDialog.h"
#include "viewer/ui/DialogParts.h"
#include "viewer/ui/frmGV_SelectDate.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zq7 {
namespace {

// Green marks a date label that opens the calendar; grey marks one locked by OneDayLock.
constexpr Rgb kPickableGreen = 0xC0FFC0;
constexpr Rgb kLockedGrey = 0xC0C0C0;
// Time entries take at most nine characters.
constexpr int kTimeMaxLength = 9;

// Read-only display of the loaded range. PlainText keeps text from the file from being rendered as
// rich text.
QLabel* NewField(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

void SetBackColor(QLabel& label, Rgb color) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    label.setPalette(palette);
}

// autoFillBackground is needed for the Window palette colour set by SetBackColor to be painted.
void ShowDateLabel(ClickLabel& label, Rgb back, Qt::CursorShape cursor) {
    label.setAutoFillBackground(true);
    label.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label.setAlignment(Qt::AlignCenter);
    SetBackColor(label, back);
    label.setCursor(cursor);
}

}  // namespace

frmGV_XScale::frmGV_XScale(SampleState& state, Timer& tmrApplyXScale, const Clock& clock,
                           TimerFactory& timers, QWidget* parent)
    : QDialog(parent, FixedDialogFlags()),
      state_(state),
      tmrApplyXScale_(tmrApplyXScale),
      clock_(clock),
      timers_(timers),
      lblLoadSDate(NewField("lblLoadSDate", this)),
      lblLoadEDate(NewField("lblLoadEDate", this)),
      lblSelectSDate(new ClickLabel(QStringLiteral("lblSelectSDate"), this)),
      lblSelectEDate(new ClickLabel(QStringLiteral("lblSelectEDate"), this)),
      txtSelectSTime(NewEntry("txtSelectSTime", this)),
      txtSelectETime(NewEntry("txtSelectETime", this)),
      btnOK(NewButton("btnOK", QStringLiteral("&OK"), this)),
      btnClose(NewButton("btnClose", QStringLiteral("&Cancel"), this)) {
    setObjectName(QStringLiteral("frmGV_XScale"));
    setWindowTitle(QStringLiteral("X-axis Scale"));
    // Both dates start pickable; Form_Load repaints them grey if OneDayLock is set.
    for (ClickLabel* date : {lblSelectSDate, lblSelectEDate}) {
        ShowDateLabel(*date, kPickableGreen, Qt::WhatsThisCursor);
        date->setMinimumWidth(100);
    }
    for (QLineEdit* time : {txtSelectSTime, txtSelectETime}) {
        time->setMaxLength(kTimeMaxLength);
        time->setAlignment(Qt::AlignCenter);
        time->setMaximumWidth(80);
    }

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Start Date/Time"), this), 0, 0, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("End Date/Time"), this), 0, 3, 1, 2);
    fields->addWidget(lblLoadSDate, 1, 0, 1, 2);
    fields->addWidget(lblLoadEDate, 1, 3, 1, 2);
    fields->addWidget(lblSelectSDate, 2, 0);
    fields->addWidget(txtSelectSTime, 2, 1);
    fields->addWidget(new QLabel(QStringLiteral("~"), this), 2, 2);
    fields->addWidget(lblSelectEDate, 2, 3);
    fields->addWidget(txtSelectETime, 2, 4);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(fields);
    layout->addLayout(ButtonRow(btnOK, btnClose));
    // Enter presses OK.
    btnOK->setDefault(true);

    Form_Load();

    // Index "0" sends the picked date to the start label and "1" to the end label. The label's own
    // text becomes the calendar's starting date.
    connect(lblSelectSDate, &ClickLabel::Clicked, this,
            [this] { OpenCalendar(QStringLiteral("0"), *lblSelectSDate); });
    connect(lblSelectEDate, &ClickLabel::Clicked, this,
            [this] { OpenCalendar(QStringLiteral("1"), *lblSelectEDate); });
    connect(btnOK, &QPushButton::clicked, this, &frmGV_XScale::btnOK_Click);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void frmGV_XScale::Form_Load() {
    const XRangeFields fields = XRangeDialogFields(state_);
    lblLoadSDate->setText(fields.loadStart);
    lblLoadEDate->setText(fields.loadEnd);
    lblSelectSDate->setText(fields.startDate);
    lblSelectEDate->setText(fields.endDate);
    txtSelectSTime->setText(fields.startTime);
    txtSelectETime->setText(fields.endTime);
    OneDayLock = fields.oneDayLock;
    if (OneDayLock) {
        for (ClickLabel* date : {lblSelectSDate, lblSelectEDate}) {
            ShowDateLabel(*date, kLockedGrey, Qt::ArrowCursor);
        }
    }
}

// Does nothing while OneDayLock is set. The calendar lives on the stack for one modal exec and
// writes directly into lblSelectSDate or lblSelectEDate.
void frmGV_XScale::OpenCalendar(const QString& index, const QLabel& dateLabel) {
    if (OneDayLock) return;
    frmGV_SelectDate calendar(*lblSelectSDate, *lblSelectEDate, clock_, timers_);
    calendar.SetIndex(index);
    calendar.SetRecvDate(dateLabel.text());
    calendar.exec();
}

void frmGV_XScale::btnOK_Click() {
    // Ignores the click while IsBehindModal reports this dialog is behind a modal window.
    if (IsBehindModal(*this)) return;
    const XRangeVerdict verdict = CheckXRange({lblSelectSDate->text(), txtSelectSTime->text(),
                                               lblSelectEDate->text(), txtSelectETime->text()},
                                              state_.LoadStartTime, state_.LoadEndTime);
    // On rejection the dialog stays open, with focus on the time field the verdict names, if any.
    if (!verdict.accepted) {
        ShowMessage(verdict.message);
        if (verdict.focus == XRangeFocus::StartTime) txtSelectSTime->setFocus();
        if (verdict.focus == XRangeFocus::EndTime) txtSelectETime->setFocus();
        return;
    }
    state_.SelStartTime = verdict.selStart;
    state_.SelEndTime = verdict.selEnd;
    // The timer only starts here, so the cut and redraw run after the dialog has closed and the
    // selection is stored.
    tmrApplyXScale_.Start();
    accept();
}

}  // namespace zq7
