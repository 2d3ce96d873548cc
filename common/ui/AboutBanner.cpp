/*
 * Paints the About picture onto a fixed 400 by 140 pixmap in three layers, in order: a vertical
 * gradient band, a half-circle dial, then the name and product line. Each later layer draws over
 * the earlier ones. OnCircle turns degrees into screen points for both the tick marks and the
 * needle.
 */
#include "common/ui/AboutBanner.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace zq7 {
namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 140;

// A point on a circle, angle in degrees counter-clockwise from three o'clock.
QPointF OnCircle(QPointF centre, double radius, double degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    // Screen y grows downward, so the sine is negated to keep angles counter-clockwise.
    return centre + QPointF(radius * std::cos(radians), -radius * std::sin(radians));
}

void DrawBackground(QPainter& painter) {
    QLinearGradient band(0, 0, 0, kHeight);
    band.setColorAt(0.0, QColor(0x1B, 0x2A, 0x41));
    band.setColorAt(1.0, QColor(0x0C, 0x13, 0x1E));
    painter.fillRect(QRect(0, 0, kWidth, kHeight), band);
}

// Green, amber and red zones from 180 to 0 degrees, tick marks, and the needle in the green.
void DrawDial(QPainter& painter, QPointF centre, double radius) {
    // drawArc takes the bounding square of the full circle around centre.
    const QRectF arcBox(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    struct Zone {
        int startDegrees;
        int spanDegrees;
        QColor color;
    };
    // Negative spans run clockwise: the zones run from 180 to 70, from 70 to 30 and from 30 to 0
    // degrees, so together they cover the top half without gaps.
    const Zone zones[] = {{180, -110, QColor(0x4C, 0xC2, 0x6E)},
                          {70, -40, QColor(0xF2, 0xB1, 0x34)},
                          {30, -30, QColor(0xE0, 0x4F, 0x4F)}};
    for (const Zone& zone : zones) {
        painter.setPen(QPen(zone.color, 8, Qt::SolidLine, Qt::FlatCap));
        // Qt arc angles are in sixteenths of a degree.
        painter.drawArc(arcBox, zone.startDegrees * 16, zone.spanDegrees * 16);
    }
    painter.setPen(QPen(QColor(0xD8, 0xE1, 0xEC), 2));
    // Ticks every 18 degrees from 0 to 180 inclusive give 11 marks, drawn just inside the 8-pixel
    // zone stroke.
    for (int degrees = 0; degrees <= 180; degrees += 18) {
        painter.drawLine(OnCircle(centre, radius - 8, degrees),
                         OnCircle(centre, radius - 16, degrees));
    }
    painter.setPen(QPen(QColor(0xFF, 0xFF, 0xFF), 3, Qt::SolidLine, Qt::RoundCap));
    // At 118 degrees the needle lies inside the green zone, which covers 70 to 180 degrees.
    painter.drawLine(centre, OnCircle(centre, radius - 14, 118));
    painter.setBrush(QColor(0xFF, 0xFF, 0xFF));
    painter.setPen(Qt::NoPen);
    // The hub is drawn after the needle so that it covers the needle's root. NoPen leaves it as a
    // plain filled disc.
    painter.drawEllipse(centre, 5, 5);
}

void DrawName(QPainter& painter) {
    QFont name = painter.font();
    name.setPixelSize(48);
    name.setBold(true);
    painter.setFont(name);
    painter.setPen(QColor(0xFF, 0xFF, 0xFF));
    // The text boxes start right of the dial, whose centre is at x 85 and radius 70, so the text
    // and the dial do not overlap.
    painter.drawText(QRect(170, 22, 220, 60), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("ZQ7"));
    QFont line = painter.font();
    line.setPixelSize(15);
    line.setBold(false);
    painter.setFont(line);
    painter.setPen(QColor(0x9F, 0xB4, 0xCC));
    painter.drawText(QRect(172, 82, 220, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Panel meter monitoring"));
}

}  // namespace

QPixmap AboutBanner() {
    // The background fills the whole pixmap, so no uninitialised pixel shows.
    QPixmap banner(kWidth, kHeight);
    QPainter painter(&banner);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawBackground(painter);
    DrawDial(painter, QPointF(85, 115), 70);
    DrawName(painter);
    return banner;
}

}  // namespace zq7
