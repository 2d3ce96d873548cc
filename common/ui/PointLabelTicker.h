#pragma once

#include <QMargins>
#include <QSize>
#include <QStringList>

#include <qcustomplot.h>

#include <functional>

namespace zq7 {

// Ticks of an X axis whose points stand at X = 0, 1, 2, ... and carry one text label each.
// The tick step is a whole number of points, the smallest that keeps the labels shown (at the
// axis's label angle) apart; every tick shows the label of its point, a longer one than 40
// characters cut to 39 and an ellipsis. Asking the font for a label's size costs time, so only
// the labels that can be shown are ever measured, and never more of them than is shown: a
// million labels replot as fast as a hundred, and a label of megabytes as fast as a short one.
class PointLabelTicker : public QCPAxisTicker {
public:
    // The label of a point, made when it is asked for.
    using LabelSource = std::function<QString(int point)>;

    explicit PointLabelTicker(QCPAxis* axis) : axis_(axis) {}

    // The labels of points 0 .. pointCount-1 (shared, never copied per point); a point without
    // a label shows none.
    void SetLabels(QStringList labels, int pointCount);
    // The labels of points 0 .. pointCount-1 made by labelOf, asked only for points in that range.
    void SetLabelSource(LabelSource labelOf, int pointCount);
    QString Label(int point) const;
    // The label as the axis shows it.
    QString ShownLabel(int point) const;

    // The axis length in pixels that the last tick step was chosen for.
    int UsedAxisLength() const { return usedLength_; }
    // The room the widest label shown needs beside the axis ends, so that the plot can keep it
    // inside the widget (left and right only).
    QMargins LabelOverhang() const;

protected:
    double getTickStep(const QCPRange& range) override;
    int getSubTickCount(double tickStep) override;
    QString getTickLabel(double tick, const QLocale& locale, QChar formatChar,
                         int precision) override;

private:
    QSize LabelSize(int point, const QFontMetrics& metrics) const;
    // The distance along the axis that labels of this size need, with a gap between them.
    double Room(QSize label, double gap) const;
    // The step, in points, that keeps labels of this size on the points first..last apart.
    double StepFor(QSize label, double first, double last, double pixelsPerPoint,
                   const QFontMetrics& metrics) const;
    // The largest width and height among the labels of the points first, first+step, ... last.
    QSize WidestLabel(double first, double last, double step, const QFontMetrics& metrics) const;

    QCPAxis* axis_;
    LabelSource labelOf_;
    int pointCount_ = 0;
    int usedLength_ = 0;
    QSize shownLabel_{0, 0};
};

}  // namespace zq7
