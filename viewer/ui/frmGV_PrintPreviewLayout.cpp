// The print preview's controls and where they stand.
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/ui/PagePreview.h"
#include "viewer/ui/frmGV_PrintPreview.h"

namespace zq7 {
namespace {

// Margin entries take at most three characters, so the largest typed margin is "999".
constexpr int kMarginLength = 3;

// Sets the Qt object name and returns the same pointer with its own type, so a widget can be made,
// named and stored in one expression.
template <typename T>
T* Named(T* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// A combo box whose text may also be typed; typed texts stay as they are.
QComboBox* NewTextCombo(const QString& name, const QStringList& items, const QString& text,
                        QWidget* parent) {
    // Items go in before setCurrentText, so the starting text may be any string, listed or not.
    // NoInsert keeps typed texts out of the list, and with no completer, typing "1" does not turn
    // into "100".
    auto* combo = Named(new QComboBox(parent), name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->addItems(items);
    combo->setCurrentText(text);
    return combo;
}

// A narrow line edit, at most 48 pixels wide, holding the given starting text.
QLineEdit* NewEntry(const QString& name, const QString& text, QWidget* parent) {
    auto* entry = Named(new QLineEdit(text, parent), name);
    entry->setMaximumWidth(48);
    return entry;
}

// Enter in a field belongs to the field: no button of the window is a default button.
QPushButton* NewButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = Named(new QPushButton(caption, parent), name);
    button->setAutoDefault(false);
    return button;
}

QLabel* NewPageLabel(const QString& name, QWidget* parent) {
    // Page counters start at "1". autoFillBackground plus the style sheet give the sunken panel
    // its fixed background.
    auto* label = Named(new QLabel(QStringLiteral("1"), parent), name);
    label->setAutoFillBackground(true);
    label->setStyleSheet(QStringLiteral("QLabel { background: #C0FFC0; }"));
    label->setMinimumWidth(48);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    return label;
}

}  // namespace

// Creates every control as a child of the dialog, which owns and deletes them. BuildLayout places
// these members, so this must run first.
void frmGV_PrintPreview::BuildControls() {
    // Starts on the first view type text, so ViewTypeTexts() must not be empty.
    Combo1 = NewTextCombo(QStringLiteral("Combo1"), ViewTypeTexts(), ViewTypeTexts()[0], this);
    // Zoom percentages from 25 to 400, starting at 100. Any other typed percentage is kept as
    // typed.
    Combo2 = NewTextCombo(QStringLiteral("Combo2"),
                          {QStringLiteral("25"), QStringLiteral("50"), QStringLiteral("75"),
                           QStringLiteral("100"), QStringLiteral("125"), QStringLiteral("150"),
                           QStringLiteral("200"), QStringLiteral("300"), QStringLiteral("400")},
                          QStringLiteral("100"), this);
    lblPercent = Named(new QLabel(QStringLiteral("%"), this), QStringLiteral("lblPercent"));
    const std::array<QString, 2> multiCaptions{QStringLiteral("Col"), QStringLiteral("Row")};
    // lblMultiCnt, lblMultiEA and multiCaptions are indexed with the same i, so each must be at
    // least as long as txtMultiCnt. Index 0 is "Col" and 1 is "Row", named for example
    // "txtMultiCnt_0".
    for (std::size_t i = 0; i < txtMultiCnt.size(); ++i) {
        txtMultiCnt[i] =
            NewEntry(QStringLiteral("txtMultiCnt_%1").arg(i), QStringLiteral("0"), this);
        lblMultiCnt[i] =
            Named(new QLabel(multiCaptions[i], this), QStringLiteral("lblMultiCnt_%1").arg(i));
        lblMultiEA[i] =
            Named(new QLabel(QStringLiteral("EA"), this), QStringLiteral("lblMultiEA_%1").arg(i));
    }
    Command2 = NewButton(QStringLiteral("Command2"), QStringLiteral("Apply"), this);
    // Percent and multiple-page controls start disabled. This comes after Command2 exists because
    // SetMultiplePageEnabled also disables that button.
    SetPercentEnabled(false);
    SetMultiplePageEnabled(false);

    // BuildLayout reads indices 0 to 3 of these as Top, Bottom, Left and Right.
    for (std::size_t i = 0; i < txtMagin.size(); ++i) {
        txtMagin[i] = NewEntry(QStringLiteral("txtMagin_%1").arg(i), QStringLiteral("0"), this);
        txtMagin[i]->setMaxLength(kMarginLength);
    }
    Command3 = NewButton(QStringLiteral("Command3"), QStringLiteral("Apply"), this);

    optPaperDir[0] =
        Named(new QRadioButton(QStringLiteral("Landscape"), this), QStringLiteral("optPaperDir_0"));
    optPaperDir[1] =
        Named(new QRadioButton(QStringLiteral("portrait"), this), QStringLiteral("optPaperDir_1"));
    // Portrait starts checked. Once BuildLayout moves the pair into their own group box,
    // auto-exclusivity links them only with each other.
    optPaperDir[1]->setChecked(true);

    txtHeader = Named(new QLineEdit(this), QStringLiteral("txtHeader"));
    txtFooter = Named(new QLineEdit(this), QStringLiteral("txtFooter"));
    txtHeader->setAlignment(Qt::AlignCenter);
    txtFooter->setAlignment(Qt::AlignCenter);
    Command4 = NewButton(QStringLiteral("Command4"), QStringLiteral("Apply"), this);
    Command5 = NewButton(QStringLiteral("Command5"), QStringLiteral("Apply"), this);

    PageOption_0 =
        Named(new QRadioButton(QStringLiteral("ALL"), this), QStringLiteral("PageOption_0"));
    PageOption_2 =
        Named(new QRadioButton(QStringLiteral("Part"), this), QStringLiteral("PageOption_2"));
    // ALL starts checked, so the start and end page entries start disabled to match.
    PageOption_0->setChecked(true);
    txtStartPage = NewEntry(QStringLiteral("txtStartPage"), QStringLiteral("1"), this);
    txtEndPage = NewEntry(QStringLiteral("txtEndPage"), QStringLiteral("1"), this);
    txtStartPage->setEnabled(false);
    txtEndPage->setEnabled(false);

    // The ampersand makes Alt+P press Print.
    Command1 = NewButton(QStringLiteral("Command1"), QStringLiteral("&Print"), this);
    lblCurrPage = NewPageLabel(QStringLiteral("lblCurrPage"), this);
    lblTotPage = NewPageLabel(QStringLiteral("lblTotPage"), this);
    btnClose = NewButton(QStringLiteral("btnClose"), QStringLiteral("&Close"), this);
    vaSpreadPreview1 = Named(new PagePreview(this), QStringLiteral("vaSpreadPreview1"));
}

// Builds a left column of option groups with the page preview to its right. Adding a control to a
// group box's layout reparents it into that box.
void frmGV_PrintPreview::BuildLayout() {
    auto* percent = new QGroupBox(QStringLiteral("PERCENTAGE"), this);
    auto* percentRow = new QHBoxLayout(percent);
    percentRow->addWidget(Combo2);
    percentRow->addWidget(lblPercent);
    percentRow->addStretch();

    auto* multiple = new QGroupBox(QStringLiteral("MULTIPLE PAGE"), this);
    auto* multipleGrid = new QGridLayout(multiple);
    // Row 0 holds the "Col" label, entry and "EA"; row 1 holds the same for "Row".
    for (int i = 0; i < 2; ++i) {
        multipleGrid->addWidget(lblMultiCnt[std::size_t(i)], i, 0);
        multipleGrid->addWidget(txtMultiCnt[std::size_t(i)], i, 1);
        multipleGrid->addWidget(lblMultiEA[std::size_t(i)], i, 2);
    }
    // The Apply button spans both rows in column 3.
    multipleGrid->addWidget(Command2, 0, 3, 2, 1);

    auto* margin = new QGroupBox(QStringLiteral("Margin"), this);
    auto* marginGrid = new QGridLayout(margin);
    const std::array<QString, 4> sides{QStringLiteral("Top"), QStringLiteral("Bottom"),
                                       QStringLiteral("Left"), QStringLiteral("Right")};
    // Cells are laid out with row i / 2 and column i % 2 * 3. Top (i=0) takes row 0, columns 0 to
    // 2, and Bottom (i=1) row 0, columns 3 to 5. Left (i=2) takes row 1, columns 0 to 2, and Right
    // (i=3) row 1, columns 3 to 5.
    for (int i = 0; i < 4; ++i) {
        marginGrid->addWidget(new QLabel(sides[std::size_t(i)], margin), i / 2, i % 2 * 3);
        marginGrid->addWidget(txtMagin[std::size_t(i)], i / 2, i % 2 * 3 + 1);
        marginGrid->addWidget(new QLabel(QStringLiteral("mm"), margin), i / 2, i % 2 * 3 + 2);
    }
    // Apply fills row 2 across all six columns.
    marginGrid->addWidget(Command3, 2, 0, 1, 6);

    auto* paper = new QGroupBox(QStringLiteral("Paper Direction"), this);
    auto* paperRow = new QHBoxLayout(paper);
    paperRow->addWidget(optPaperDir[0]);
    paperRow->addWidget(optPaperDir[1]);

    // Made without a parent; it is owned once panel adds it with addLayout.
    auto* texts = new QGridLayout;
    texts->addWidget(new QLabel(QStringLiteral("Header"), this), 0, 0);
    texts->addWidget(txtHeader, 0, 1);
    texts->addWidget(Command4, 0, 2);
    texts->addWidget(new QLabel(QStringLiteral("Footer"), this), 1, 0);
    texts->addWidget(txtFooter, 1, 1);
    texts->addWidget(Command5, 1, 2);

    auto* printPage = new QGroupBox(QStringLiteral("Print Page"), this);
    auto* printGrid = new QGridLayout(printPage);
    printGrid->addWidget(PageOption_0, 0, 0);
    printGrid->addWidget(PageOption_2, 1, 0);
    printGrid->addWidget(txtStartPage, 1, 1);
    // The page range reads as start entry, "-", end entry on the "Part" row.
    printGrid->addWidget(new QLabel(QStringLiteral("-"), printPage), 1, 2);
    printGrid->addWidget(txtEndPage, 1, 3);

    auto* pageRow = new QHBoxLayout;
    pageRow->addWidget(new QLabel(QStringLiteral("Page"), this));
    pageRow->addWidget(lblCurrPage);
    pageRow->addWidget(new QLabel(QStringLiteral("/"), this));
    pageRow->addWidget(lblTotPage);
    pageRow->addStretch();

    // Top-to-bottom order of the left column. The stretch before btnClose pushes Close to the
    // bottom.
    auto* panel = new QVBoxLayout;
    panel->addWidget(Combo1);
    panel->addWidget(percent);
    panel->addWidget(multiple);
    panel->addWidget(margin);
    panel->addWidget(paper);
    panel->addLayout(texts);
    panel->addWidget(printPage);
    panel->addWidget(Command1);
    panel->addLayout(pageRow);
    panel->addStretch();
    panel->addWidget(btnClose);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(panel);
    // Stretch 1 sends any extra width to the preview, while the left column keeps its size hint.
    layout->addWidget(vaSpreadPreview1, 1);
}

// Enables or disables the zoom combo and its "%" label together.
void frmGV_PrintPreview::SetPercentEnabled(bool enabled) {
    Combo2->setEnabled(enabled);
    lblPercent->setEnabled(enabled);
}

// Enables or disables both count entries, their labels and the Apply button as one group.
void frmGV_PrintPreview::SetMultiplePageEnabled(bool enabled) {
    for (std::size_t i = 0; i < txtMultiCnt.size(); ++i) {
        txtMultiCnt[i]->setEnabled(enabled);
        lblMultiCnt[i]->setEnabled(enabled);
        lblMultiEA[i]->setEnabled(enabled);
    }
    Command2->setEnabled(enabled);
}

}  // namespace zq7
