/*
 * Builds the shared About dialog: the banner picture on top, then a bold enlarged product line, an
 * underlined link-coloured home-page label and a Close button. The home-page label is a plain
 * QLabel; an event filter installed on it turns a left click into OpenHomePage with the label's
 * own text. showEvent sizes and centres the dialog on its owner each time the program shows it.
 */
#include "common/ui/AboutBox.h"

#include "common/shell/RunApp.h"
#include "common/ui/AboutBanner.h"
#include "common/ui/WindowPlacement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace zq7 {

AboutBox::AboutBox(const QString& productLine, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      Image1(new QLabel(this)),
      Label1(new QLabel(productLine, this)),
      lblHomePage(new QLabel(QString::fromLatin1(kHomePage), this)),
      btnClose(new QPushButton(QStringLiteral("&Close"), this)) {
    setWindowTitle(QStringLiteral("About"));
    Image1->setObjectName(QStringLiteral("Image1"));
    Label1->setObjectName(QStringLiteral("Label1"));
    lblHomePage->setObjectName(QStringLiteral("lblHomePage"));
    btnClose->setObjectName(QStringLiteral("btnClose"));

    Image1->setPixmap(AboutBanner());
    // The pixmap stretches to the label, so the picture follows whatever width the layout gives
    // it.
    Image1->setScaledContents(true);

    QFont productFont = Label1->font();
    // Point size as a fraction, so fonts with fractional sizes scale by 1.4 without rounding.
    productFont.setPointSizeF(productFont.pointSizeF() * 1.4);
    productFont.setBold(true);
    Label1->setFont(productFont);
    Label1->setAlignment(Qt::AlignCenter);

    QFont linkFont = lblHomePage->font();
    linkFont.setUnderline(true);
    lblHomePage->setFont(linkFont);
    lblHomePage->setAlignment(Qt::AlignCenter);
    lblHomePage->setCursor(Qt::PointingHandCursor);
    QPalette linkPalette = lblHomePage->palette();
    // The label takes the palette's link colour as its text colour, so it looks like a link in any
    // theme.
    linkPalette.setColor(QPalette::WindowText, linkPalette.color(QPalette::Link));
    lblHomePage->setPalette(linkPalette);
    // QLabel has no clicked signal; the filter in eventFilter catches the release instead.
    lblHomePage->installEventFilter(this);

    // Enter in the dialog presses Close.
    btnClose->setDefault(true);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnClose);
    auto* text = new QVBoxLayout;
    text->setContentsMargins(16, 12, 16, 12);
    text->setSpacing(10);
    text->addWidget(Label1);
    text->addWidget(lblHomePage);
    text->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // SetFixedSize pins the dialog to its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(Image1);
    layout->addLayout(text);
}

void AboutBox::showEvent(QShowEvent* event) {
    // Only a show the program asks for is handled: a spontaneous show from the window system, such
    // as a restore, does not move the dialog again.
    if (!event->spontaneous()) {
        adjustSize();
        CentreOnOwner(*this);
    }
    QDialog::showEvent(event);
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblHomePage && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            lblHomePage->rect().contains(mouse->position().toPoint())) {
            OpenHomePage(lblHomePage->text());
            // Returning true consumes the release, so the label never sees it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace zq7
