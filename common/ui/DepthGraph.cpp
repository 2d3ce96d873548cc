#include "common/ui/DepthGraph.h"

#include <cmath>

namespace zq7 {

namespace {

bool IsDrawable(const QPointF& point) {
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

}  // namespace

void DepthGraph::drawLinePlot(QCPPainter* painter, const QVector<QPointF>& lines) const {
    if (depth_ > 0 && lines.size() > 1) DrawRibbon(painter, lines);
    QCPGraph::drawLinePlot(painter, lines);
}

void DepthGraph::DrawRibbon(QCPPainter* painter, const QVector<QPointF>& lines) const {
    const QPointF back(depth_, -depth_);
    // The faces are opaque, in a darker shade of the line's colour mixed with the plot's
    // background as if seen through: faces that overlap where the line turns (and there are
    // many on a dense line) then cost nothing and leave no darker spots.
    const QColor lineColor = pen().color();
    const QColor shade = lineColor.darker(140);
    const QColor ground = keyAxis()->axisRect()->backgroundBrush().color();
    const auto mix = [](int a, int b) { return (a * 45 + b * 55) / 100; };
    const QColor face(mix(shade.red(), ground.red()), mix(shade.green(), ground.green()),
                      mix(shade.blue(), ground.blue()));

    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(face);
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

}  // namespace zq7
