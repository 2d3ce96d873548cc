/*
 * Builds a fixed-size dialog that offers one register's values as radio buttons, each inside a
 * clickable sunken panel, with an optional description label per row. The constructor creates the
 * widgets but places none of them; the caller lays them out with LayOutDown or LayOutAcross, which
 * also record the client width for MoveButtons. Afterwards the caller can hide rows, change
 * descriptions, move the buttons, set the height and mark the current value with SelectParamValue.
 * Choosing a row stores its index in MonitorState's ParamValue, and OK queues a register write of
 * that value. Every design figure is in twips and is converted through Px.
 */
#include "monitor/ui/ParamOptionDialog.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "common/text/NumberText.h"
#include "common/ui/DialogParts.h"
#include "monitor/core/MonitorState.h"
#include "monitor/core/RegisterEdit.h"

namespace zq7 {
namespace {

// Design figures in twips, 15 to a pixel.
constexpr int kTwipsPerPixel = 15;
// This is the distance between row tops in the down layout; 480 twips round to 32 pixels.
constexpr int kRowPitch = 480;
constexpr int kAreaLeft = 120;
constexpr int kAreaWidth = 1095;
constexpr int kAreaHeight = 375;
constexpr int kOptionLeft = 360;
constexpr int kOptionTop = 60;
constexpr int kOptionWidth = 615;
constexpr int kOptionHeight = 255;
constexpr int kHeaderTop = 120;
constexpr int kHeaderHeight = 300;
constexpr int kGap = 120;
constexpr int kAcrossAreaWidth = 2055;
constexpr int kAcrossAreaHeight = 495;
constexpr int kAcrossAreaPitch = 2040;
constexpr int kAcrossOptionLeft = 600;
constexpr int kAcrossOptionTop = 120;
constexpr int kAcrossOptionWidth = 855;
constexpr int kButtonWidth = 1215;
constexpr int kButtonHeight = 495;
// A fixed dialog's title bar and borders.
constexpr int kFrameHeight = 375;

// Adding half a pixel's twips rounds to the nearest pixel. For example, Px(375) = 382/15 = 25 and
// Px(7) = 14/15 = 0.
constexpr int Px(int twips) {
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

QRect PxRect(int left, int top, int width, int height) {
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

}  // namespace

ParamOptionDialog::ParamOptionDialog(MonitorState& state, std::int32_t reg, const QString& prefix,
                                     const QStringList& optionCaptions,
                                     const QStringList& descriptions, const QString& cancelCaption,
                                     QWidget* parent)
    : QDialog(parent, FixedDialogFlags()),
      btnOK(NewButton("btnOK", QStringLiteral("&OK"), this, EnterKey::PressesFocused)),
      btnCancel(NewButton("btnCancel", cancelCaption, this, EnterKey::PressesFocused)),
      state_(state),
      reg_(reg),
      group_(new QButtonGroup(this)) {
    btnOK->setDefault(true);
    // The caption index i is both the button's id in group_ and the value stored in ParamValue, so
    // the order of the captions is the order of the values.
    for (int i = 0; i < optionCaptions.size(); ++i) {
        auto* area = new ClickLabel(QStringLiteral("lbl%1_Value_%2").arg(prefix).arg(i), this);
        area->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        connect(area, &ClickLabel::Clicked, this, [this, i] { lblValue_Click(i); });
        clickAreas_.push_back(area);
        // The radio button is a child of its panel, so its geometry, such as kOptionLeft, is
        // measured from the panel's corner rather than from the dialog's.
        auto* option = new QRadioButton(optionCaptions[i], area);
        option->setObjectName(QStringLiteral("opt%1_Value_%2").arg(prefix).arg(i));
        group_->addButton(option, i);
        options_.push_back(option);
        // toggled fires for both the button being unchecked and the one being checked, so only the
        // checked one updates ParamValue.
        connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) opt_Click(i);
        });
        // When there are fewer descriptions than captions, the later rows get none, and
        // descriptions beyond the last caption are ignored. descriptions_ therefore matches the
        // rows only up to its own size.
        if (i < descriptions.size()) {
            auto* description = new QLabel(descriptions[i], this);
            description->setObjectName(QStringLiteral("lbl%1_Desc_%2").arg(prefix).arg(i));
            description->setTextFormat(Qt::PlainText);
            descriptions_.push_back(description);
        }
    }
    connect(btnOK, &QPushButton::clicked, this, &ParamOptionDialog::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Gives count captions made by NumberText from 0 to count-1, for options whose caption is their
// own value.
QStringList ParamOptionDialog::CodeCaptions(qsizetype count) {
    QStringList captions;
    for (qsizetype i = 0; i < count; ++i)
        captions.append(NumberText(double(i)));
    return captions;
}

void ParamOptionDialog::LayOutDown(int firstRowTop, int buttonsTop, int clientWidth,
                                   int clientHeight) {
    // The description column starts one gap to the right of the panels and ends one gap before the
    // client edge. For example, with a client width of 6000 it starts at 1335 and is 4545 wide.
    const int descriptionLeft = kAreaLeft + kAreaWidth + kGap;
    const int descriptionWidth = clientWidth - descriptionLeft - kGap;
    auto* parameter = new QLabel(QStringLiteral("Parameter"), this);
    parameter->setGeometry(PxRect(kAreaLeft, kHeaderTop, kAreaWidth, kHeaderHeight));
    parameter->setAlignment(Qt::AlignCenter);
    auto* realValue = new QLabel(QStringLiteral("Real Value"), this);
    realValue->setGeometry(PxRect(descriptionLeft, kHeaderTop, descriptionWidth, kHeaderHeight));
    for (std::size_t i = 0; i < clickAreas_.size(); ++i) {
        const int top = firstRowTop + int(i) * kRowPitch;
        clickAreas_[i]->setGeometry(PxRect(kAreaLeft, top, kAreaWidth, kAreaHeight));
        options_[i]->setGeometry(PxRect(kOptionLeft, kOptionTop, kOptionWidth, kOptionHeight));
        if (i < descriptions_.size()) {
            descriptions_[i]->setGeometry(
                PxRect(descriptionLeft, top, descriptionWidth, kAreaHeight));
        }
    }
    // The width is kept so that MoveButtons can centre the buttons again later without it being
    // passed in.
    clientWidth_ = clientWidth;
    PlaceButtons(buttonsTop, clientWidth);
    // The size is set from client figures, so no frame is subtracted here, unlike in
    // SetWindowHeight.
    setFixedSize(Px(clientWidth), Px(clientHeight));
}

void ParamOptionDialog::LayOutAcross(int top, int buttonsTop, int clientWidth, int clientHeight) {
    for (std::size_t i = 0; i < clickAreas_.size(); ++i) {
        // The panels sit 2040 twips apart but are 2055 wide, so neighbouring panels overlap by 15
        // twips. This layout places no headings and no descriptions.
        clickAreas_[i]->setGeometry(PxRect(kAreaLeft + int(i) * kAcrossAreaPitch, top,
                                           kAcrossAreaWidth, kAcrossAreaHeight));
        options_[i]->setGeometry(
            PxRect(kAcrossOptionLeft, kAcrossOptionTop, kAcrossOptionWidth, kOptionHeight));
    }
    clientWidth_ = clientWidth;
    PlaceButtons(buttonsTop, clientWidth);
    setFixedSize(Px(clientWidth), Px(clientHeight));
}

void ParamOptionDialog::PlaceButtons(int topTwips, int clientWidth) {
    // The two buttons are centred as a pair with kGap between them. For example, with a width of
    // 6000 the middle is 3000, OK's left edge is 1725 and Cancel's is 3060.
    const int middle = clientWidth / 2;
    btnOK->setGeometry(
        PxRect(middle - kGap / 2 - kButtonWidth, topTwips, kButtonWidth, kButtonHeight));
    btnCancel->setGeometry(PxRect(middle + kGap / 2, topTwips, kButtonWidth, kButtonHeight));
}

// Lets a caller place any further widget in design twips through the same rounding.
void ParamOptionDialog::PlaceTwips(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(PxRect(left, top, width, height));
}

void ParamOptionDialog::SelectParamValue() {
    // QButtonGroup::button returns null for an id without a button, so a ParamValue out of range
    // leaves no mark. Checking a button emits toggled, which stores the same value back.
    if (QAbstractButton* option = group_->button(state_.ParamValue)) option->setChecked(true);
}

void ParamOptionDialog::ShowRows(int count) {
    for (std::size_t i = 0; i < clickAreas_.size(); ++i) {
        // Hidden rows stay in the group. A negative count hides every row, and a count above the
        // number of rows shows them all.
        const bool shown = int(i) < count;
        clickAreas_[i]->setVisible(shown);
        options_[i]->setVisible(shown);
        if (i < descriptions_.size()) descriptions_[i]->setVisible(shown);
    }
}

void ParamOptionDialog::SetDescription(int i, const QString& text) {
    // at() throws for a row that has no description label.
    descriptions_.at(static_cast<std::size_t>(i))->setText(text);
}

void ParamOptionDialog::MoveButtons(int topTwips) {
    PlaceButtons(topTwips, clientWidth_);
}

void ParamOptionDialog::SetWindowHeight(int outerTwips) {
    // The given height is the outer window height, so the title bar and borders are taken off
    // first. For example, 3000 gives Px(2625) = 175 pixels.
    setFixedHeight(Px(outerTwips - kFrameHeight));
}

void ParamOptionDialog::opt_Click(int index) {
    state_.ParamValue = index;
}

void ParamOptionDialog::lblValue_Click(int index) {
    // Checking a button that is already checked emits no toggled, so opt_Click is called directly
    // to store the value in every case.
    options_.at(static_cast<std::size_t>(index))->setChecked(true);
    opt_Click(index);
}

void ParamOptionDialog::btnOK_Click() {
    // Without a mark there is no choice to write: the meter keeps its value.
    if (group_->checkedId() >= 0) QueueRegisterWrite(state_, reg_, state_.ParamValue);
    // The dialog closes whether or not a write was queued.
    accept();
}

}  // namespace zq7
