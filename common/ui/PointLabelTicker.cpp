#include "common/ui/PointLabelTicker.h"

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zq7 {

namespace {

// Labels measured for the first guess of the step.
constexpr double kSampleLabels = 16;
// Each round that finds a wider label widens the step; a handful of rounds always settles.
constexpr int kMaxRounds = 10;
// Longer labels would not stand under their point: two time stamps' worth is plenty. A longer
// one ends in an ellipsis, so that the cut shows.
constexpr qsizetype kShownChars = 40;

}  // namespace

void PointLabelTicker::SetLabels(QStringList labels, int pointCount) {
    SetLabelSource([labels = std::move(labels)](
                       int point) { return point < labels.size() ? labels.at(point) : QString(); },
                   pointCount);
}

void PointLabelTicker::SetLabelSource(LabelSource labelOf, int pointCount) {
    labelOf_ = std::move(labelOf);
    pointCount_ = pointCount;
}

QString PointLabelTicker::Label(int point) const {
    if (point < 0 || point >= pointCount_ || !labelOf_) return {};
    return labelOf_(point);
}

QString PointLabelTicker::ShownLabel(int point) const {
    QString label = Label(point);
    if (label.size() > kShownChars) {
        label.truncate(kShownChars - 1);
        label += QChar(0x2026);
    }
    return label;
}

QMargins PointLabelTicker::LabelOverhang() const {
    const double width = shownLabel_.width();
    const double height = shownLabel_.height();
    const double rotation = axis_->tickLabelRotation();
    if (qFuzzyIsNull(rotation)) {
        const int half = int(std::ceil(width / 2));
        return QMargins(half, 0, half, 0);
    }
    // A turned label hangs from its tick towards the side it reads from.
    const double radians = qDegreesToRadians(std::abs(rotation));
    const int across = int(std::ceil(height * std::sin(radians) / 2));
    const int along = int(std::ceil(width * std::cos(radians))) + across;
    return rotation < 0 ? QMargins(along, 0, across, 0) : QMargins(across, 0, along, 0);
}

double PointLabelTicker::getTickStep(const QCPRange& range) {
    usedLength_ = axis_->axisRect()->width();
    shownLabel_ = QSize(0, 0);
    const double first = std::max(0.0, std::ceil(range.lower));
    const double last = std::min(double(pointCount_) - 1, std::floor(range.upper));
    if (usedLength_ <= 0 || range.size() <= 0) return std::max(1.0, std::ceil(range.size()));
    const double pixelsPerPoint = usedLength_ / range.size();
    const QFontMetrics metrics(axis_->tickLabelFont());

    QSize widest(0, 0);
    if (last >= first)
        widest = WidestLabel(first, last, std::max(1.0, std::floor((last - first) / kSampleLabels)),
                             metrics);
    double step = StepFor(widest, first, last, pixelsPerPoint, metrics);
    for (int round = 0; round < kMaxRounds && last >= first; ++round) {
        const QSize shown = WidestLabel(std::ceil(first / step) * step, last, step, metrics);
        shownLabel_ = shown;
        if (shown.width() <= widest.width() && shown.height() <= widest.height()) break;
        widest = widest.expandedTo(shown);
        step = std::max(step, StepFor(widest, first, last, pixelsPerPoint, metrics));
    }
    return step;
}

int PointLabelTicker::getSubTickCount(double tickStep) {
    // A sub tick on every point while points are few enough to tell apart.
    return tickStep <= 10 ? int(tickStep) - 1 : 0;
}

QString PointLabelTicker::getTickLabel(double tick, const QLocale&, QChar, int) {
    return ShownLabel(int(std::lround(tick)));
}

QSize PointLabelTicker::LabelSize(int point, const QFontMetrics& metrics) const {
    const QString label = ShownLabel(point);
    if (label.isEmpty()) return QSize(0, 0);
    // Measured as the axis measures it when it draws the label.
    return metrics.boundingRect(0, 0, 0, 0, Qt::TextDontClip | Qt::AlignHCenter, label).size();
}

double PointLabelTicker::Room(QSize label, double gap) const {
    // Labels standing side by side need their width; turned labels stand apart once they clear
    // each other along the text or across it, whichever comes first.
    const double rotation = axis_->tickLabelRotation();
    if (qFuzzyIsNull(rotation)) return label.width() + gap;
    const double radians = qDegreesToRadians(std::abs(rotation));
    const double cos = std::cos(radians);
    const double sin = std::sin(radians);
    const double infinite = std::numeric_limits<double>::infinity();
    const double along = cos > 1e-9 ? (label.width() + gap) / cos : infinite;
    const double across = sin > 1e-9 ? (label.height() + gap) / sin : infinite;
    return std::min(along, across);
}

double PointLabelTicker::StepFor(QSize label, double first, double last, double pixelsPerPoint,
                                 const QFontMetrics& metrics) const {
    // Even without labels the ticks keep a readable distance.
    const double gap = metrics.averageCharWidth();
    const double spacing = std::max(Room(label, gap), metrics.height() + gap);
    double step = std::max(1.0, std::ceil(spacing / pixelsPerPoint));
    // The labels shown, laid end to end, fit into the axis.
    const double room = Room(label, 0);
    if (room > 0) {
        const double fitting = std::max(1.0, std::floor(usedLength_ / room));
        step = std::max(step, std::floor((last - first) / fitting) + 1);
    }
    return step;
}

QSize PointLabelTicker::WidestLabel(double first, double last, double step,
                                    const QFontMetrics& metrics) const {
    QSize widest(0, 0);
    for (double point = first; point <= last; point += step)
        widest = widest.expandedTo(LabelSize(int(point), metrics));
    return widest;
}

}  // namespace zq7
