#include "common/ui/DepthGraph.h"

#include <algorithm>
#include <cmath>

namespace zq7 {

namespace {

bool IsDrawable(const QPointF& point) {
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

bool IsLone(const QVector<QPointF>& lines, qsizetype i) {
    return IsDrawable(lines[i]) && (i == 0 || !IsDrawable(lines[i - 1])) &&
           (i + 1 == lines.size() || !IsDrawable(lines[i + 1]));
}

}  // namespace

void DepthGraph::drawLinePlot(QCPPainter* painter, const QVector<QPointF>& lines) const {
    if (depth_ > 0 && lines.size() > 1) DrawRibbon(painter, lines);
    QCPGraph::drawLinePlot(painter, lines);
    DrawLonePoints(painter, lines);
}

QColor DepthGraph::FaceColor() const {
    // The faces are opaque, in a darker shade of the line's colour mixed with the plot's
    // background as if seen through: faces that overlap where the line turns (and there are
    // many on a dense line) then cost nothing and leave no darker spots.
    const QColor shade = pen().color().darker(140);
    const QColor ground = keyAxis()->axisRect()->backgroundBrush().color();
    const auto mix = [](int a, int b) { return (a * 45 + b * 55) / 100; };
    return QColor(mix(shade.red(), ground.red()), mix(shade.green(), ground.green()),
                  mix(shade.blue(), ground.blue()));
}

void DepthGraph::DrawRibbon(QCPPainter* painter, const QVector<QPointF>& lines) const {
    const QPointF back(depth_, -depth_);
    const QColor lineColor = pen().color();

    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(FaceColor());
    painter->setAntialiasing(false);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QPointF& from = lines[i - 1];
        const QPointF& to = lines[i];
        if (!IsDrawable(from) || !IsDrawable(to)) continue;
        const QPointF quad[] = {from, to, to + back, from + back};
        painter->drawConvexPolygon(quad, 4);
    }
    QVector<QPointF> backLine(lines);
    for (QPointF& point : backLine)
        point += back;
    applyDefaultAntialiasingHint(painter);
    painter->setPen(QPen(lineColor.darker(150), 1));
    drawPolyline(painter, backLine);
    painter->restore();
}

void DepthGraph::DrawLonePoints(QCPPainter* painter, const QVector<QPointF>& lines) const {
    if (pen().style() == Qt::NoPen) return;
    // Wider than the line, so that a dot reads as a sample and not as a speck.
    const double radius = std::max(2.0, pen().widthF());
    const QPointF back(depth_, -depth_);
    painter->save();
    applyDefaultAntialiasingHint(painter);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!IsLone(lines, i)) continue;
        const QPointF& point = lines[i];
        if (depth_ > 0) {
            painter->setPen(QPen(FaceColor(), 2 * radius, Qt::SolidLine, Qt::RoundCap));
            painter->drawLine(point, point + back);
        }
        painter->setPen(Qt::NoPen);
        painter->setBrush(pen().color());
        painter->drawEllipse(point, radius, radius);
    }
    painter->restore();
}

}  // namespace zq7
