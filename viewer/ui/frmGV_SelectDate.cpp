/*
 * Calendar dialog that picks one date and writes it into the start or end date label handed to it.
 * BuildLayout places fixed-size day cells, and Form_Load fills the months and today's date, then
 * starts tmrRecv. When tmrRecv fires, it turns lblRecvDate and the fields into the year and month
 * shown, then starts tmrRefresh, whose handler DrawMonth moves, colours and hides the cells. Year
 * spins, year edits and month choices restart tmrRefresh. SetIndex and SetRecvDate only have an
 * effect when called before the event loop runs tmrRecv, for example before exec.
 */
#include "viewer/ui/frmGV_SelectDate.h"

#include "common/grid/RgbColor.h"
#include "common/text/NumberText.h"
#include "common/time/Clock.h"
#include "common/time/Timer.h"
#include "viewer/ui/DialogParts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace zq7 {
namespace {

// Each handler stops its own timer, so one Start gives one run after about 50 ms.
constexpr int kOneShotMs = 50;

// Positions and sizes in twips, as laid out at design.
constexpr int kDayWidth = 615;
constexpr int kDayHeight = 495;
constexpr int kHeadingTop = 600;
constexpr int kHeadingLeft = 120;
constexpr int kHeadingPitch = 600;
constexpr int kFormWidth = 4500;
constexpr int kFormHeight = 4560;

// Integer division drops any remainder smaller than kTwipsPerPixel.
constexpr int Px(int twips) {
    return twips / kTwipsPerPixel;
}

QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

// Builds an object name as the prefix, an underscore and NumberText of the index.
QString Cell(const char* name, int i) {
    return QLatin1String(name) + QLatin1Char('_') + NumberText(i);
}

}  // namespace

// The date labels and clock are held by reference and must outlive the dialog. BuildLayout runs
// before Form_Load because Form_Load fills cmbMonth and lblCurrDate.
frmGV_SelectDate::frmGV_SelectDate(QLabel& startDate, QLabel& endDate, const Clock& clock,
                                   TimerFactory& timers, QWidget* parent)
    : QDialog(parent, FixedDialogFlags()),
      startDate_(startDate),
      endDate_(endDate),
      clock_(clock),
      tmrRecv_(timers.CreateTimer(kOneShotMs)),
      tmrRefresh_(timers.CreateTimer(kOneShotMs)),
      VScroll1(new QScrollBar(Qt::Vertical, this)),
      txtYear(NewEntry("txtYear", this)),
      cmbMonth(new QComboBox(this)),
      lblCurrDate(new QLabel(this)),
      btnClose(NewButton("btnClose", QStringLiteral("&Close"), this)),
      lblRecvDate(new QLabel(this)),
      lblIndex(new QLabel(this)) {
    setObjectName(QStringLiteral("frmGV_SelectDate"));
    setWindowTitle(QStringLiteral("Date Select"));
    tmrRecv_->SetHandler([this] { tmrRecv_Timer(); });
    tmrRefresh_->SetHandler([this] { DrawMonth(); });
    BuildLayout();

    Form_Load();

    // Connected only after BuildLayout's setValue(kYearSpinRest), so that setup call does not spin
    // the year.
    connect(VScroll1, &QScrollBar::valueChanged, this, &frmGV_SelectDate::VScroll1_Change);
    connect(txtYear, &QLineEdit::editingFinished, this, [this] { tmrRefresh_->Start(); });
    connect(cmbMonth, &QComboBox::activated, this, [this] { tmrRefresh_->Start(); });
    for (int i = 0; i < kMonthCells; ++i) {
        // The day label covers its whole cell and would take its clicks, so both widgets report
        // the same index.
        connect(picDay[std::size_t(i)], &ClickLabel::Clicked, this, [this, i] { picDay_Click(i); });
        connect(lblDay[std::size_t(i)], &ClickLabel::Clicked, this, [this, i] { picDay_Click(i); });
    }
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

// The timer handlers capture this, so both timers are stopped before the dialog goes away.
frmGV_SelectDate::~frmGV_SelectDate() {
    tmrRecv_->Stop();
    tmrRefresh_->Stop();
}

void frmGV_SelectDate::BuildLayout() {
    setFixedSize(Px(kFormWidth), Px(kFormHeight));
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    // Each move of the bar is handed to SpinYear, then the bar is put back at kYearSpinRest, so
    // every click starts from the same value.
    VScroll1->setRange(0, 9999);
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(1);
    VScroll1->setValue(kYearSpinRest);
    cmbMonth->setObjectName(QStringLiteral("cmbMonth"));
    cmbMonth->setEditable(true);
    cmbMonth->setInsertPolicy(QComboBox::NoInsert);
    cmbMonth->setCompleter(nullptr);
    // Form_Load keeps this "1" as the month text after adding the month items.
    cmbMonth->setEditText(QStringLiteral("1"));
    txtYear->setGeometry(TwipsRect(120, 120, 780, 360));
    VScroll1->setGeometry(TwipsRect(900, 120, 255, 360));
    cmbMonth->setGeometry(TwipsRect(1320, 120, 900, 360));

    const char* weekdays[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
    for (int k = 0; k < 7; ++k) {
        auto* heading = new QLabel(QLatin1String(weekdays[k]), this);
        heading->setAlignment(Qt::AlignCenter);
        heading->setGeometry(
            TwipsRect(kHeadingLeft + kHeadingPitch * k, kHeadingTop, kHeadingPitch, 300));
    }
    // Day labels keep their texts "1" to kMonthCells. DrawMonth only moves, colours and shows or
    // hides the cells, and picDay_Click reads the day from this text.
    for (int i = 0; i < kMonthCells; ++i) {
        auto* cell = new ClickLabel(Cell("picDay", i), this);
        cell->setFrameShape(QFrame::Box);
        cell->setAutoFillBackground(true);
        cell->resize(Px(kDayWidth), Px(kDayHeight));
        auto* day = new ClickLabel(Cell("lblDay", i), cell);
        day->setText(NumberText(i + 1));
        day->setAlignment(Qt::AlignCenter);
        day->setGeometry(cell->rect());
        picDay[std::size_t(i)] = cell;
        lblDay[std::size_t(i)] = day;
    }

    auto* today = new QLabel(QStringLiteral("Today"), this);
    today->setGeometry(TwipsRect(120, 3960, 600, 360));
    lblCurrDate->setObjectName(QStringLiteral("lblCurrDate"));
    lblCurrDate->setGeometry(TwipsRect(720, 3960, 1500, 360));
    btnClose->setGeometry(TwipsRect(3000, 3930, 1320, 420));
    lblRecvDate->setObjectName(QStringLiteral("lblRecvDate"));
    lblIndex->setObjectName(QStringLiteral("lblIndex"));
    // Hidden labels that only hold the received date and the index for the other methods.
    lblRecvDate->hide();
    lblIndex->hide();
}

void frmGV_SelectDate::Form_Load() {
    // Adding the months leaves the month text as it was.
    const QString month = cmbMonth->currentText();
    // Adding the first item to the combo changes its edit text, so the saved text is written back
    // afterwards.
    for (int m = 1; m <= 12; ++m)
        cmbMonth->addItem(PadNumber(m, 2));
    cmbMonth->setEditText(month);
    lblCurrDate->setText(DateText(clock_.Now()));
    tmrRecv_->Start();
}

void frmGV_SelectDate::SetIndex(const QString& index) {
    lblIndex->setText(index);
}

void frmGV_SelectDate::SetRecvDate(const QString& date) {
    lblRecvDate->setText(date);
}

// Stops first so the handler runs once, then hands the shown month on to tmrRefresh.
void frmGV_SelectDate::tmrRecv_Timer() {
    tmrRecv_->Stop();
    ShowFields(ReceiveDate(lblRecvDate->text(), Fields()));
    tmrRefresh_->Start();
}

void frmGV_SelectDate::DrawMonth() {
    tmrRefresh_->Stop();
    // Qualified with zq7:: to reach the free function rather than this member. The cell size goes
    // in as twips, pixels times kTwipsPerPixel, to match the twip positions that come back.
    const MonthView view =
        zq7::DrawMonth(Fields(), clock_.Now(),
                       {picDay[0]->width() * kTwipsPerPixel, picDay[0]->height() * kTwipsPerPixel});
    ShowFields(view.fields);
    for (int i = 0; i < kMonthCells; ++i) {
        const DayCell& shown = view.cells[std::size_t(i)];
        ClickLabel* cell = picDay[std::size_t(i)];
        cell->move(Px(shown.left), Px(shown.top));
        QPalette back = cell->palette();
        back.setColor(QPalette::Window, ToColor(shown.back));
        cell->setPalette(back);
        QPalette fore = lblDay[std::size_t(i)]->palette();
        fore.setColor(QPalette::WindowText, ToColor(shown.fore));
        lblDay[std::size_t(i)]->setPalette(fore);
        cell->setVisible(shown.visible);
    }
}

void frmGV_SelectDate::VScroll1_Change(int value) {
    txtYear->setText(SpinYear(txtYear->text(), value));
    VScroll1->setValue(kYearSpinRest);
    tmrRefresh_->Start();
}

void frmGV_SelectDate::picDay_Click(int i) {
    // A label text that does not parse counts as day 0. The dialog closes either way.
    SetPickedDate(ReadInt32(lblDay[std::size_t(i)]->text()).value_or(0));
    accept();
}

void frmGV_SelectDate::SetPickedDate(std::int32_t day) {
    const QString text = PickedDateText(Fields(), day);
    // Only "0" and "1" write a date; any other index leaves both labels unchanged.
    if (lblIndex->text() == QLatin1String("0")) {
        startDate_.setText(text);
    } else if (lblIndex->text() == QLatin1String("1")) {
        endDate_.setText(text);
    }
}

MonthFields frmGV_SelectDate::Fields() const {
    return {txtYear->text(), cmbMonth->currentText()};
}

void frmGV_SelectDate::ShowFields(const MonthFields& fields) {
    txtYear->setText(fields.year);
    cmbMonth->setCurrentText(fields.month);
}

// Two Rgb values stand for palette colours: kSysButtonText maps to ButtonText and kSysWindow to
// Base. Any other value is converted directly.
QColor frmGV_SelectDate::ToColor(Rgb color) const {
    if (color == kSysButtonText) return palette().color(QPalette::ButtonText);
    if (color == kSysWindow) return palette().color(QPalette::Base);
    return ToQColor(color);
}

}  // namespace zq7
