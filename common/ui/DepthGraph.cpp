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

// The most points a pixel column is drawn with: its first, lowest, highest and last value.
constexpr int kPointsPerColumn = 4;

}  // namespace

void DepthGraph::draw(QCPPainter* painter) {
    if (keyAxis() == nullptr || valueAxis() == nullptr || points_.size() == 0) return;
    const QVector<QPointF> lines = VisibleLines();
    if (lines.isEmpty()) return;
    painter->setPen(pen());
    painter->setBrush(Qt::NoBrush);
    drawLinePlot(painter, lines);
}

QVector<QPointF> DepthGraph::VisibleLines() const {
    const QCPAxis& x = *keyAxis();
    const QCPAxis& y = *valueAxis();
    const double x0 = x.coordToPixel(0);
    const double step = x.coordToPixel(1) - x0;
    if (!(step > 0) || !std::isfinite(x0)) return {};
    // One point beyond each edge, so that the line runs on out of the plot.
    const double lastPoint = points_.size() - 1;
    const int first = int(std::clamp(std::ceil(x.range().lower) - 1, 0.0, lastPoint));
    const int last = int(std::clamp(std::floor(x.range().upper) + 1, 0.0, lastPoint));
    const auto pixelY = [&y, this](double value) {
        return IsShownValue(value) ? y.coordToPixel(value / valueScale_) : qQNaN();
    };
    QVector<QPointF> lines;
    const double pixels = step * (last - first);
    if (last - first + 1 < 2 * pixels + 2) {
        // Fewer than two points a pixel: each point as it is.
        lines.reserve(last - first + 1);
        for (int i = first; i <= last; ++i)
            lines.append(QPointF(x0 + step * i, pixelY(points_[i])));
        return lines;
    }
    // Many points a pixel: each pixel column is drawn with the first, lowest, highest and last
    // of its shown values; a column with none is a gap. A million points thus cost a few
    // thousand line points.
    lines.reserve(kPointsPerColumn * (int(pixels) + 2));
    for (int i = first; i <= last;) {
        const double column = std::floor(x0 + step * i);
        const int end = std::clamp(int(std::ceil((column + 1 - x0) / step)), i + 1, last + 1);
        int shown = 0;
        int only = i;
        double firstValue = 0;
        double lowest = 0;
        double highest = 0;
        double lastValue = 0;
        for (int k = i; k < end; ++k) {
            const double value = points_[k];
            if (!IsShownValue(value)) continue;
            if (shown++ == 0) {
                only = k;
                firstValue = lowest = highest = value;
            } else {
                lowest = std::min(lowest, value);
                highest = std::max(highest, value);
            }
            lastValue = value;
        }
        if (shown == 0) {
            lines.append(QPointF(column + 0.5, qQNaN()));
        } else if (shown == 1) {
            lines.append(QPointF(x0 + step * only, pixelY(firstValue)));
        } else {
            lines.append(QPointF(column + 0.2, pixelY(firstValue)));
            lines.append(QPointF(column + 0.25, pixelY(lowest)));
            lines.append(QPointF(column + 0.75, pixelY(highest)));
            lines.append(QPointF(column + 0.8, pixelY(lastValue)));
        }
        i = end;
    }
    return lines;
}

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
