/*
 * Works out where top-level windows go on screen and moves them there. MainWindowPlace and
 * CentredFramePos compute positions from sizes and rectangles alone; WindowFrameMargins supplies
 * the frame around the client area, measured or estimated. OpenInAvailableArea and CentreOnOwner
 * read these from a widget and apply the result.
 */
#include "common/ui/WindowPlacement.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace zq7 {
namespace {

// The start of a length placed at start within [lowest, lowest + room): pushed back in when it
// sticks out, and at lowest when it is longer than the room.
int Inside(int start, int length, int lowest, int room) {
    // Example: start 900, length 200, lowest 0, room 1000 gives min(900, 800) = 800. Length 1200
    // gives min(900, -200) = -200, raised to 0.
    return std::max(lowest, std::min(start, lowest + room - length));
}

}  // namespace

WindowPlace MainWindowPlace(QSize wanted, QSize minimum, const QRect& available,
                            const QMargins& frame) {
    const QSize room = available.size().shrunkBy(frame);
    // expandedTo comes last, so the minimum wins over the room and the window may then overrun the
    // area.
    const QSize size = wanted.boundedTo(room).expandedTo(minimum);
    return {available.topLeft(), size};
}

QPoint CentredFramePos(QSize frameSize, const QRect& ownerFrame, const QRect& available) {
    const QPoint centre = ownerFrame.center();
    // Frame width 200 with the centre x at 500 gives x = 401, so the frame spans 401..600 around
    // the centre.
    const int x = centre.x() - (frameSize.width() - 1) / 2;
    const int y = centre.y() - (frameSize.height() - 1) / 2;
    return {Inside(x, frameSize.width(), available.left(), available.width()),
            Inside(y, frameSize.height(), available.top(), available.height())};
}

QMargins WindowFrameMargins(const QWidget& window) {
    if (window.isVisible()) {
        const QRect frame = window.frameGeometry();
        const QRect client = window.geometry();
        // QRect right and bottom are inclusive, so these differences are exact margin widths.
        return {client.left() - frame.left(), client.top() - frame.top(),
                frame.right() - client.right(), frame.bottom() - client.bottom()};
    }
    const QStyle* style = window.style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
    const int title = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return {border, title + border, border, border};
}

void OpenInAvailableArea(QWidget& window, QSize wanted) {
    const WindowPlace place =
        MainWindowPlace(wanted, window.minimumSizeHint().expandedTo(window.minimumSize()),
                        window.screen()->availableGeometry(), WindowFrameMargins(window));
    window.resize(place.clientSize);
    window.move(place.framePos);
}

void CentreOnOwner(QWidget& dialog) {
    const QWidget* ownerWindow =
        dialog.parentWidget() ? dialog.parentWidget()->window() : QApplication::activeWindow();
    // With no owner, or when the dialog is itself the active window, it stays where it is.
    if (!ownerWindow || ownerWindow == &dialog) {
        return;
    }
    // Before its first showing a dialog's frame is best guessed as its owner's.
    const QMargins frame = WindowFrameMargins(dialog.isVisible() ? dialog : *ownerWindow);
    // CentredFramePos places the frame, so the frame margins are added to the client size.
    const QSize frameSize = dialog.size().grownBy(frame);
    dialog.move(CentredFramePos(frameSize, ownerWindow->frameGeometry(),
                                ownerWindow->screen()->availableGeometry()));
}

}  // namespace zq7
