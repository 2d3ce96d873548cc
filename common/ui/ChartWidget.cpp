/*
 * Shows one series of values as a line chart on QCustomPlot: labelled points along X, a scroll bar
 * and zoom over X, a fitted or fixed Y range, and constant lines. Data comes in through SetData or
 * SetDataFrom, and both end in ShowValues. ShowValues finds the extremes of the shown values,
 * hands the points to the DepthGraph, resets X to all points, rescales Y so huge values stay
 * drawable, and refits Y if fitting is on. Plot Y coordinates are values divided by yScale_;
 * ToValue multiplies them back. ShowX is the one path that moves the X range, and settingX_ keeps
 * its own rangeChanged from feeding back.
 */
#include "common/ui/ChartWidget.h"

#include <QPrinterInfo>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/datalog/DataLogLine.h"
#include "common/grid/RgbColor.h"
#include "common/ui/ChartPlot.h"
#include "common/ui/DecimalTicker.h"
#include "common/ui/DepthGraph.h"

namespace zq7 {

namespace {

// Depths of the 3D ribbon in pixels: clustered and shared.
constexpr int kClusterDepth = 12;
constexpr int kSharedDepth = 6;
// Printing lays the chart out in screen pixels, so fonts and lines keep their screen sizes.
constexpr int kPrintDpi = 96;
// The scroll bar moves in hundredths of a point while its range stays within an int.
constexpr double kScrollUnitsPerPoint = 100;
constexpr double kMaxScrollUnits = 1e9;
constexpr double kFitPadding = 0.05;
// The largest Y coordinate plotted: room for the padding and the depth ribbon below 1E+250.
constexpr double kLargestCoordinate = 1e248;
constexpr int kLabelGap = 3;

// The part of lower..upper (lower < upper) that the plot can scale. QCustomPlot keeps its old
// range when asked for bounds beyond 1E+250 either way, a span of 1E+250 or more, one of 1E-280
// or less, or bounds whose ratio overflows; then the widest range it can draw is taken, where
// the values lie.
QCPRange DrawableRange(double lower, double upper) {
    // Both limits sit a hair inside QCustomPlot's own limits, so a range built here is never
    // refused.
    const double edge = QCPRange::maxRange * (1 - 1e-9);
    const double narrowest = QCPRange::minRange * 1e3;
    lower = std::clamp(lower, -edge, edge);
    upper = std::clamp(upper, -edge, edge);
    // Halves are added so that the middle of two values near the edge does not overflow.
    const double middle = lower / 2 + upper / 2;
    if (upper - lower > edge) {
        lower = middle - edge / 2;
        upper = middle + edge / 2;
    } else if (upper - lower < narrowest) {
        if (middle >= edge - narrowest) {
            lower = upper - edge;  // every value above the top: the top of the scale
        } else if (middle <= narrowest - edge) {
            upper = lower + edge;
        } else {
            // The half-span grows with the value, so labels can still tell the ends apart. For
            // example, lower = upper = 5 gives 5 ± 5e-12, while a value of 1e20 gives ± 1e8.
            const double half = std::max(narrowest, std::abs(middle) * 1e-12);
            lower = middle - half;
            upper = middle + half;
        }
    }
    // A ratio that overflows, such as 1e250 over 1e-300, moves the near-zero bound to 0.
    if (lower > 0 && std::isinf(upper / lower)) lower = 0;
    if (upper < 0 && std::isinf(lower / upper)) upper = 0;
    return QCPRange(lower, upper);
}

}  // namespace

ChartWidget::ChartWidget(QWidget* parent)
    : QWidget(parent),
      plot_(new ChartPlot(this)),
      scrollBar_(new QScrollBar(Qt::Horizontal, this)),
      graph_(new DepthGraph(plot_->xAxis, plot_->yAxis)),
      yTicker_(new DecimalTicker),
      title_(new QCPTextElement(plot_, QString(), QFont(font().family(), 12, QFont::Bold))) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(plot_, 1);
    layout->addWidget(scrollBar_);
    // The scroll bar stays hidden until SetScrollBar turns it on.
    scrollBar_->hide();
    title_->setVisible(false);

    plot_->setMouseTracking(true);
    // X = 0 is only the first point: no zero line there.
    plot_->xAxis->grid()->setZeroLinePen(Qt::NoPen);
    plot_->yAxis->setTicker(yTicker_);
    // The lowest Y label reaches half its height below the plot area, where the first X label
    // would touch it: the X labels start below it.
    plot_->xAxis->setTickLabelPadding(QFontMetrics(plot_->yAxis->tickLabelFont()).height() / 2 +
                                      kLabelGap);
    plot_->yAxis->setRange(yMin_, yMax_);
    plot_->yAxis2->setRange(yMin_, yMax_);
    // The right axis copies every range of the left one, so PixelToValueY2 reads the same scale.
    connect(plot_->yAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), plot_->yAxis2,
            qOverload<const QCPRange&>(&QCPAxis::setRange));
    plot_->axisRect()->setRangeZoom(Qt::Horizontal);
    // Wheel zoom acts on X only; Y keeps whatever range was set or fitted.
    plot_->axisRect()->setRangeZoomAxes(plot_->xAxis, nullptr);

    for (std::size_t i = 0; i < constantLines_.size(); ++i) {
        constantLines_[i] = new QCPItemStraightLine(plot_);
        // The crosshair follows the pointer: its own buffered layer redraws without the points.
        constantLines_[i]->setLayer(QStringLiteral("overlay"));
        constantLines_[i]->setVisible(false);
    }

    connect(plot_, &QCustomPlot::mouseMove, this, [this](QMouseEvent* event) {
        // Plot coordinates are moved into this widget's coordinates, the same ones the
        // PixelToValue functions take back.
        const QPoint at = plot_->mapTo(this, event->position().toPoint());
        emit PointerMoved(at.x(), at.y());
    });
    connect(plot_, &ChartPlot::PointerLeft, this, &ChartWidget::PointerLeft);
    connect(plot_, &QCustomPlot::mouseDoubleClick, this, [this](QMouseEvent*) {
        // A double-click resets X only while zoom is on.
        if (zoom_) ShowAllPoints();
    });
    connect(plot_->xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this,
            &ChartWidget::OnXRangeChanged);
    connect(scrollBar_, &QScrollBar::valueChanged, this, &ChartWidget::OnScrolled);

    SetBackColor(backColor_);
    SetSecondColor(secondColor_);
    ApplyPen();
    // Starts with X over all points, even with no data.
    ShowAllPoints();
}

ChartWidget::~ChartWidget() = default;

void ChartWidget::SetData(const std::vector<double>& values, QStringList labels) {
    // SetData keeps its own copy of the values, unlike the SetDataFrom overloads, which clear
    // values_.
    values_.assign(values.begin(), values.end());
    plot_->XTicker().SetLabels(std::move(labels), int(values_.size()));
    ShowValues(PointValues(values_));
}

void ChartWidget::SetDataFrom(int count, std::function<double(int point)> valueOf,
                              LabelSource labelOf) {
    // A negative count is treated as no points.
    count = std::max(count, 0);
    plot_->XTicker().SetLabelSource(std::move(labelOf), count);
    ShowValues(PointValues(count, std::move(valueOf)));
    values_.clear();
}

void ChartWidget::SetDataFrom(std::span<const double> values, LabelSource labelOf) {
    plot_->XTicker().SetLabelSource(std::move(labelOf), int(values.size()));
    ShowValues(PointValues(values));
    values_.clear();
}

void ChartWidget::ShowValues(PointValues points) {
    const int count = points.size();
    // The shown values' extremes, found once: scaling and fitting the Y axis both use them.
    shownLowest_ = std::numeric_limits<double>::infinity();
    // Starting from +inf and -inf means lowest > highest afterwards when no value is shown, which
    // the scaling and fitting read as "no data".
    shownHighest_ = -shownLowest_;
    for (int i = 0; i < count; ++i) {
        const double value = points[i];
        if (!IsShownValue(value)) continue;
        shownLowest_ = std::min(shownLowest_, value);
        shownHighest_ = std::max(shownHighest_, value);
    }
    graph_->SetPoints(std::move(points));
    allLower_ = -0.5;
    // Each point is one unit wide and centred on its index: 10 points give -0.5 to 9.5. No points
    // still give one unit, -0.5 to 0.5.
    allUpper_ = std::max(count, 1) - 0.5;
    ShowAllPoints();
    // Scaling comes before fitting, since the fit works in scaled coordinates.
    ScaleYToValues();
    if (yFitted_) FitYToData();
    ScheduleReplot();
}

int ChartWidget::PointCount() const {
    return graph_->Points().size();
}

double ChartWidget::Value(int point) const {
    // Out-of-range points and values that are not shown both give kNoValue.
    if (point < 0 || point >= PointCount()) return kNoValue;
    const double value = graph_->Points()[point];
    return IsShownValue(value) ? value : kNoValue;
}

QString ChartWidget::Label(int point) const {
    return plot_->XTicker().Label(point);
}

void ChartWidget::SetYDecimals(int decimals) {
    yDecimals_ = decimals;
    yTicker_->SetDecimals(decimals);
    ScheduleReplot();
}

void ChartWidget::SetXLabelAngle(int degrees) {
    xLabelAngle_ = degrees;
    // The axis turns labels clockwise for positive angles.
    plot_->xAxis->setTickLabelRotation(-std::clamp(degrees, -90, 90));
    ScheduleReplot();
}

void ChartWidget::SetTitle(const QString& title) {
    title_->setText(title);
    title_->setVisible(!title.isEmpty());
    // An empty title gives its row back to the plot.
    QCPLayoutGrid* layout = plot_->plotLayout();
    // The title counts as shown only while it sits in the top cell of the plot layout.
    const bool shown = layout->hasElement(0, 0) && layout->element(0, 0) == title_;
    if (!title.isEmpty() && !shown) {
        // A new top row pushes the axis rect down to make room for the title.
        layout->insertRow(0);
        layout->addElement(0, 0, title_);
    } else if (title.isEmpty() && shown) {
        layout->take(title_);
        // simplify removes the row that take left empty.
        layout->simplify();
    }
    ScheduleReplot();
}

QString ChartWidget::Title() const {
    return title_->text();
}

void ChartWidget::SetXTitle(const QString& title) {
    plot_->xAxis->setLabel(title);
    ScheduleReplot();
}

QString ChartWidget::XTitle() const {
    return plot_->xAxis->label();
}

void ChartWidget::SetSeriesLegend(const QString& legend) {
    graph_->setName(legend);
    plot_->yAxis->setLabel(legend);
    ScheduleReplot();
}

QString ChartWidget::SeriesLegend() const {
    return graph_->name();
}

void ChartWidget::SetYRange(double min, double max) {
    // A fixed range ends fitting, so later data no longer moves Y.
    yFitted_ = false;
    yMin_ = min;
    yMax_ = max;
    ApplyYRange();
    ScheduleReplot();
}

void ChartWidget::FitY() {
    yFitted_ = true;
    FitYToData();
    ScheduleReplot();
}

double ChartWidget::YMin() const {
    // While fitted, the range reported is the one on the axis, turned back into values.
    return yFitted_ ? ToValue(plot_->yAxis->range().lower) : yMin_;
}

double ChartWidget::YMax() const {
    return yFitted_ ? ToValue(plot_->yAxis->range().upper) : yMax_;
}

void ChartWidget::SetXRange(double min, double max) {
    // Non-finite limits are ignored and the old range stays.
    if (!std::isfinite(min) || !std::isfinite(max)) return;
    // Equal limits are widened to one unit, and reversed limits are swapped.
    ShowX(min == max ? DrawableRange(min, min + 1)
                     : DrawableRange(std::min(min, max), std::max(min, max)));
    ScheduleReplot();
}

double ChartWidget::XMin() const {
    return plot_->xAxis->range().lower;
}

double ChartWidget::XMax() const {
    return plot_->xAxis->range().upper;
}

void ChartWidget::SetBackColor(Rgb color) {
    backColor_ = color;
    // The whole widget background, outside the axis rect, uses the back color; the second color
    // fills the axis rect.
    plot_->setBackground(QBrush(ToColor(color)));
    ScheduleReplot();
}

void ChartWidget::SetSecondColor(Rgb color) {
    secondColor_ = color;
    plot_->axisRect()->setBackground(QBrush(ToColor(color)));
    ScheduleReplot();
}

void ChartWidget::SetSeriesColor(Rgb color) {
    seriesColor_ = color;
    ApplyPen();
}

void ChartWidget::SetSeriesVisible(bool visible) {
    graph_->setVisible(visible);
    ScheduleReplot();
}

bool ChartWidget::IsSeriesVisible() const {
    return graph_->visible();
}

void ChartWidget::SetLineWidth(int width) {
    // Widths below 1 become 1.
    lineWidth_ = std::max(width, 1);
    ApplyPen();
}

void ChartWidget::Set3D(bool on) {
    is3D_ = on;
    ApplyDepth();
}

void ChartWidget::SetCluster(bool on) {
    cluster_ = on;
    ApplyDepth();
}

void ChartWidget::SetZoom(bool on) {
    zoom_ = on;
    plot_->setInteraction(QCP::iRangeZoom, on);
    plot_->setSelectionRectMode(on ? QCP::srmZoom : QCP::srmNone);
    // Turning zoom off also undoes any zoom already made.
    if (!on) ShowAllPoints();
    ScheduleReplot();
}

void ChartWidget::SetScrollBar(bool on) {
    scrollBarOn_ = on;
    scrollBar_->setVisible(on);
}

// Index 0 is a vertical line at an X coordinate; every other index is a horizontal line at a Y
// value, stored unscaled and placed at value / yScale_.
void ChartWidget::SetConstantLine(int index, double value, Rgb color, int width, bool visible) {
    if (index < 0 || index >= int(constantLines_.size())) return;
    QCPItemStraightLine* line = constantLines_[std::size_t(index)];
    constantValues_[std::size_t(index)] = value;
    if (index == 0) {
        line->point1->setCoords(value, 0);
        line->point2->setCoords(value, 1);
    } else {
        line->point1->setCoords(0, value / yScale_);
        line->point2->setCoords(1, value / yScale_);
    }
    line->setPen(QPen(ToColor(color), std::max(width, 1)));
    line->setVisible(visible);
    // Only the line's own layer is redrawn, not the whole plot.
    line->layer()->replot();
}

bool ChartWidget::IsConstantLineVisible(int index) const {
    if (index < 0 || index >= int(constantLines_.size())) return false;
    return constantLines_[std::size_t(index)]->visible();
}

double ChartWidget::ConstantLineValue(int index) const {
    // An out-of-range index gives 0.
    if (index < 0 || index >= int(constantValues_.size())) return 0;
    return constantValues_[std::size_t(index)];
}

double ChartWidget::PixelToValueX(int px) const {
    // px is in this widget's coordinates; the plot's offset inside the widget is taken off first.
    return plot_->xAxis->pixelToCoord(px - plot_->x());
}

double ChartWidget::PixelToValueY(int py) const {
    return ToValue(plot_->yAxis->pixelToCoord(py - plot_->y()));
}

double ChartWidget::PixelToValueY2(int py) const {
    return ToValue(plot_->yAxis2->pixelToCoord(py - plot_->y()));
}

bool ChartWidget::SaveBmp(const QString& path) {
    // The picture is rendered at the plot's current on-screen size, without the scroll bar.
    return plot_->toPixmap(plot_->width(), plot_->height()).save(path, "BMP");
}

bool ChartWidget::HasPrinter() {
    return !QPrinterInfo::availablePrinters().isEmpty();
}

ChartWidget::PrintResult ChartWidget::Print(QPrinter& printer, const PrintMargins& margins,
                                            bool landscape) {
    // Without a printer Qt hands out a PDF printer that writes nowhere.
    if (printer.outputFileName().isEmpty() && !HasPrinter()) return PrintResult::NoPrinter;
    printer.setResolution(kPrintDpi);
    printer.setFullPage(true);
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);

    // The printer's actual resolution is read back, since it may differ from the one asked for.
    const double dpi = printer.resolution();
    // Margins are in inches, and a negative margin counts as 0: 0.5 inch at 96 dpi is 48 pixels.
    const auto pixels = [dpi](double inches) { return std::max(inches, 0.0) * dpi; };
    const QRect area = printer.paperRect(QPrinter::DevicePixel)
                           .adjusted(pixels(margins.left), pixels(margins.top),
                                     -pixels(margins.right), -pixels(margins.bottom))
                           .toRect();
    // Margins wider or taller than the paper leave no area, so printing fails before a page
    // starts.
    if (area.width() <= 0 || area.height() <= 0) return PrintResult::Failed;

    QCPPainter painter;
    if (!painter.begin(&printer)) return PrintResult::Failed;
    painter.setMode(QCPPainter::pmVectorized);
    // Vectorized output with no caching, so the page gets vector drawing instead of cached
    // pixmaps.
    painter.setMode(QCPPainter::pmNoCaching);
    painter.translate(area.topLeft());
    plot_->toPainter(&painter, area.width(), area.height());
    const bool printed = painter.end();
    // Drawing the page laid the chart out for the paper: lay it out for the screen again.
    plot_->replot();
    return printed ? PrintResult::Printed : PrintResult::Failed;
}

void ChartWidget::Replot() {
    plot_->replot();
}

void ChartWidget::ScheduleReplot() {
    // A queued replot merges many setter calls into one redraw.
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

QColor ChartWidget::ToColor(Rgb color) const {
    // kButtonFace follows the current palette's button color instead of a fixed RGB value.
    return color == kButtonFace ? palette().color(QPalette::Button) : ToQColor(color);
}

void ChartWidget::ApplyPen() {
    graph_->setPen(QPen(ToColor(seriesColor_), lineWidth_));
    ScheduleReplot();
}

void ChartWidget::ApplyDepth() {
    // Depth is 12 pixels for a clustered 3D chart, 6 for a shared one, and 0 when flat.
    graph_->SetDepth(is3D_ ? (cluster_ ? kClusterDepth : kSharedDepth) : 0);
    // The room kept above the data depends on depth, so a fitted range is computed again.
    if (yFitted_) FitYToData();
    ScheduleReplot();
}

void ChartWidget::ApplyYRange() {
    if (!std::isfinite(yMin_) || !std::isfinite(yMax_)) return;
    const double lower = std::min(yMin_, yMax_);
    // Equal limits get a span of one unit above min.
    const double upper = yMin_ == yMax_ ? yMin_ + 1 : std::max(yMin_, yMax_);
    plot_->yAxis->setRange(DrawableRange(lower / yScale_, upper / yScale_));
}

void ChartWidget::ScaleYToValues() {
    const double largest = shownLowest_ > shownHighest_
                               ? 0
                               : std::max(std::abs(shownLowest_), std::abs(shownHighest_));
    // The scale is the smallest power of ten that brings the largest value down to 1e248 or below.
    // 5e248 gives ceil(log10 5) = 1, so a scale of 10; 1e300 gives 1e52.
    const double scale = largest > kLargestCoordinate
                             ? std::pow(10.0, std::ceil(std::log10(largest / kLargestCoordinate)))
                             : 1;
    graph_->SetValueScale(scale);
    // The same scale as before leaves the axis and the lines where they are.
    if (scale == yScale_) return;
    yScale_ = scale;
    yTicker_->SetScale(scale);
    // A fixed range is stored in values, so it is converted again at the new scale; a fitted one
    // is refitted by the caller.
    if (!yFitted_) ApplyYRange();
    // The horizontal line at index 1 is moved to the new scale; its value is stored unscaled.
    QCPItemStraightLine* line = constantLines_[1];
    line->point1->setCoords(0, constantValues_[1] / scale);
    line->point2->setCoords(1, constantValues_[1] / scale);
}

double ChartWidget::ToValue(double coordinate) const {
    constexpr double kLargest = std::numeric_limits<double>::max();
    // The product is clamped so that a coordinate near the top of the scale never turns into
    // infinity.
    return std::clamp(coordinate * yScale_, -kLargest, kLargest);
}

void ChartWidget::FitYToData() {
    // Nothing to fit: the axis stays as it is.
    if (shownLowest_ > shownHighest_) return;
    const double lowest = shownLowest_ / yScale_;
    const double highest = shownHighest_ / yScale_;
    // One value: a span that labels can tell apart however large the value is.
    const double padding = lowest == highest ? std::max(0.5, std::abs(lowest) * kFitPadding)
                                             : (highest / 2 - lowest / 2) * 2 * kFitPadding;
    double lower = lowest - padding;
    double upper = highest + padding;
    // Room above the highest point for the depth ribbon, which rises from the line.
    const double height = plot_->axisRect()->height();
    if (graph_->Depth() > 0 && height > 2 * graph_->Depth())
        upper += (upper / 2 - lower / 2) * 2 * graph_->Depth() / (height - graph_->Depth());
    plot_->yAxis->setRange(DrawableRange(lower, upper));
}

void ChartWidget::ShowX(const QCPRange& range) {
    // settingX_ makes OnXRangeChanged ignore the rangeChanged signal that this setRange emits.
    settingX_ = true;
    plot_->xAxis->setRange(range);
    settingX_ = false;
    UpdateScrollBar();
}

void ChartWidget::ShowAllPoints() {
    ShowX(QCPRange(allLower_, allUpper_));
    ScheduleReplot();
}

void ChartWidget::OnXRangeChanged(const QCPRange& range) {
    if (settingX_) return;
    // The user zoomed: stay on the points and show at least one point's width.
    const double all = allUpper_ - allLower_;
    // The shown width is kept between one point, or all points if there are fewer than one, and
    // all points.
    const double size = std::clamp(range.size(), std::min(1.0, all), all);
    // The window keeps its centre where it can but stays within the points. With 10 points and a
    // width of 1 centred at 9.8, lower becomes 8.5, showing 8.5 to 9.5.
    const double lower = std::clamp(range.center() - size / 2, allLower_, allUpper_ - size);
    ShowX(QCPRange(lower, lower + size));
}

void ChartWidget::OnScrolled(int value) {
    if (settingX_) return;
    const double size = plot_->xAxis->range().size();
    // Scroll units map back to points: value 250 at 100 units per point gives lower = -0.5 + 2.5 =
    // 2.0.
    const double lower = allLower_ + value / scrollUnitsPerPoint_;
    ShowX(QCPRange(lower, lower + size));
    ScheduleReplot();
}

void ChartWidget::UpdateScrollBar() {
    const QCPRange shown = plot_->xAxis->range();
    const double all = allUpper_ - allLower_;
    // Usually 100 units per point, fewer for long data so that the range fits an int: 1e8 points
    // give 10 units per point.
    scrollUnitsPerPoint_ = std::min(kScrollUnitsPerPoint, kMaxScrollUnits / all);
    // Setting the bar's range and value must not call OnScrolled, which would move X again.
    const QSignalBlocker blocker(scrollBar_);
    scrollBar_->setRange(
        0, int(std::lround(std::max(all - shown.size(), 0.0) * scrollUnitsPerPoint_)));
    scrollBar_->setPageStep(std::max(1, int(std::lround(shown.size() * scrollUnitsPerPoint_))));
    scrollBar_->setSingleStep(std::max(1, int(std::lround(scrollUnitsPerPoint_))));
    scrollBar_->setValue(int(std::lround((shown.lower - allLower_) * scrollUnitsPerPoint_)));
}

}  // namespace zq7
