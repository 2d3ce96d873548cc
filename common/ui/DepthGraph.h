#pragma once

#include "common/ui/PointValues.h"

#include <qcustomplot.h>

namespace zq7 {

// A line graph with an optional depth ribbon: a band in a darker shade of the line's colour that
// joins the line to a copy of it set back up and to the right, so the line reads as a strip
// standing in a 3D chart. The ribbon follows the line as drawn (sampled down to the pixels, gaps
// included), so a million points cost it no more than a few hundred. A point without a drawn
// neighbour, which a line cannot show, is a dot in the line's colour (with its ribbon, a short
// bar running back).
// The graph draws the values it is given where they are kept (SetPoints), not the points of
// QCPGraph's own data, which stays empty. Values that are not finite or are kNoValue are gaps.
class DepthGraph : public QCPGraph {
    Q_OBJECT

public:
    DepthGraph(QCPAxis* keyAxis, QCPAxis* valueAxis) : QCPGraph(keyAxis, valueAxis) {}

    void SetPoints(PointValues points) { points_ = std::move(points); }
    const PointValues& Points() const { return points_; }

    // Values are drawn divided by this, so that values beyond the plot's reach still draw.
    void SetValueScale(double scale) { valueScale_ = scale; }
    double ValueScale() const { return valueScale_; }

    // Depth in pixels; 0 draws the plain line.
    void SetDepth(int pixels) { depth_ = pixels; }
    int Depth() const { return depth_; }

protected:
    void draw(QCPPainter* painter) override;
    void drawLinePlot(QCPPainter* painter, const QVector<QPointF>& lines) const override;

private:
    QVector<QPointF> VisibleLines() const;
    void DrawRibbon(QCPPainter* painter, const QVector<QPointF>& lines) const;
    void DrawLonePoints(QCPPainter* painter, const QVector<QPointF>& lines) const;
    QColor FaceColor() const;

    PointValues points_;
    double valueScale_ = 1;
    int depth_ = 0;
};

}  // namespace zq7
