#pragma once

#include <QSharedPointer>

#include <qcustomplot.h>

#include "common/ui/PointLabelTicker.h"

namespace zq7 {

// The plot inside ChartWidget: a QCustomPlot whose X axis labels each point with its text, and
// which lays itself out again until the labels fit. The tick step depends on the axis length,
// which depends on the margins, which depend on the labels shown; QCustomPlot settles that only
// one frame late (and never for a picture or a print of another size), this plot within the
// same replot or export.
class ChartPlot : public QCustomPlot {
    Q_OBJECT

public:
    explicit ChartPlot(QWidget* parent = nullptr);

    PointLabelTicker& XTicker() const { return *xTicker_; }

signals:
    void PointerLeft();

protected:
    void updateLayout() override;
    void leaveEvent(QEvent* event) override;

private:
    QSharedPointer<PointLabelTicker> xTicker_;
};

}  // namespace zq7
