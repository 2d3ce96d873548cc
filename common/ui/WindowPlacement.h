#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace zq7 {

// Where a top-level window goes: its frame's top-left corner and the size of its client area.
struct WindowPlace {
    QPoint framePos;
    QSize clientSize;

    friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

// A main window opens at the top-left corner of the screen's available area (what panels and
// task bars leave free), its wanted size cut so that the window with its frame fits that area,
// but never below its minimum size.
WindowPlace MainWindowPlace(QSize wanted, QSize minimum, const QRect& available,
                            const QMargins& frame);

// A dialog opens centred on its owner's frame, moved as little as needed to lie in the available
// area (its top-left corner first when it is larger than the area).
QPoint CentredFramePos(QSize frameSize, const QRect& ownerFrame, const QRect& available);

// The frame that the window system puts around a top-level window: measured once the window is
// shown, taken from the style's title bar and border before that.
QMargins WindowFrameMargins(const QWidget& window);

// Moves and sizes a main window by MainWindowPlace on the screen it shows on.
void OpenInAvailableArea(QWidget& window, QSize wanted);

// Moves a dialog about to be shown by CentredFramePos over its owner: its parent's window, or,
// when it has no parent, the application's active window (the one the command came from). Its
// frame is taken to be as wide as the owner's.
void CentreOnOwner(QWidget& dialog);

}  // namespace zq7
