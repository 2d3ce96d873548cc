/*
 * Paints a left-to-right colour gradient behind an ordinary QLabel; changing either colour
 * repaints it.
 */
#include "common/ui/GradientLabel.h"

#include <QLinearGradient>
#include <QPainter>

#include "common/grid/RgbColor.h"

namespace zq7 {

GradientLabel::GradientLabel(Rgb leftColor, Rgb rightColor, QWidget* parent)
    : QLabel(parent), leftColor_(leftColor), rightColor_(rightColor) {}

void GradientLabel::SetColors(Rgb leftColor, Rgb rightColor) {
    // No repaint when neither colour changes.
    if (leftColor == leftColor_ && rightColor == rightColor_) return;
    leftColor_ = leftColor;
    rightColor_ = rightColor;
    update();
}

void GradientLabel::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        QLinearGradient gradient(rect().topLeft(), rect().topRight());
        gradient.setColorAt(0, ToQColor(leftColor_));
        gradient.setColorAt(1, ToQColor(rightColor_));
        painter.fillRect(rect(), gradient);
    }
    QLabel::paintEvent(event);
}

}  // namespace zq7
