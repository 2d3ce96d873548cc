#include "common/ui/ChartPlot.h"

namespace zq7 {

namespace {

// Two passes settle the usual case (new size, then margins for the labels now shown); the third
// catches a label set that changed with the margins.
constexpr int kLayoutPasses = 3;

}  // namespace

ChartPlot::ChartPlot(QWidget* parent) : QCustomPlot(parent), xTicker_(new PointLabelTicker(xAxis)) {
    xAxis->setTicker(xTicker_);
}

void ChartPlot::updateLayout() {
    QCPAxisRect* rect = axisRect();
    for (int pass = 0; pass < kLayoutPasses; ++pass) {
        QCustomPlot::updateLayout();
        const QMargins overhang = xTicker_->LabelOverhang();
        QMargins wanted = rect->minimumMargins();
        wanted.setLeft(overhang.left());
        wanted.setRight(overhang.right());
        if (wanted == rect->minimumMargins() && xTicker_->UsedAxisLength() == rect->width()) return;
        rect->setMinimumMargins(wanted);
    }
}

void ChartPlot::leaveEvent(QEvent* event) {
    QCustomPlot::leaveEvent(event);
    emit PointerLeft();
}

}  // namespace zq7
