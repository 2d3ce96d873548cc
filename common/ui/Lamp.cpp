/*
 * Draws a fixed-size lamp: a circle or a rectangle outlined in the palette's text colour, filled
 * with its back colour only while opaque. The setters repaint only on a change.
 */
#include "common/ui/Lamp.h"

#include <QPainter>

#include "common/grid/RgbColor.h"

namespace zq7 {

Lamp::Lamp(Shape shape, Rgb backColor, bool opaque, QWidget* parent)
    : QWidget(parent), shape_(shape), backColor_(backColor), opaque_(opaque) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Lamp::SetBackColor(Rgb color) {
    if (color == backColor_) return;
    backColor_ = color;
    update();
}

void Lamp::SetOpaque(bool opaque) {
    if (opaque == opaque_) return;
    opaque_ = opaque;
    update();
}

QSize Lamp::sizeHint() const {
    // A rectangle lamp is twice as wide as it is tall.
    return shape_ == Shape::Circle ? QSize(18, 18) : QSize(36, 18);
}

void Lamp::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    painter.setBrush(opaque_ ? QBrush(ToQColor(backColor_)) : QBrush(Qt::NoBrush));
    // One pixel in on each side, so the one-pixel outline is not cut at the widget's edges.
    const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (shape_ == Shape::Circle) {
        painter.drawEllipse(area);
    } else {
        painter.drawRect(area);
    }
}

}  // namespace zq7
