#pragma once

#include <QPrinter>
#include <QSharedPointer>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <span>
#include <vector>

#include "common/grid/Grid.h"
#include "common/ui/PointValues.h"

class QCPItemStraightLine;
class QCPRange;
class QCPTextElement;
class QScrollBar;

namespace zq7 {

class ChartPlot;
class DecimalTicker;
class DepthGraph;

// The line chart of both programs: one series whose point i stands at X = i with a value and a
// text label. The value kNoValue (1E+108) is a hidden point: the line breaks there. A point with
// no shown neighbour is drawn as a dot.
//
// X axis: after each SetData it shows every point; it labels as many points as fit without
// overlapping (a whole number of points apart) with their own texts. With zoom on, the user
// zooms the X axis with the wheel or by dragging across the points (a double-click shows all
// points again); the scroll bar under the chart pans a zoomed view.
// Y axis: a range set with SetYRange is kept through later SetData calls; after FitY (and on a
// new chart) the axis fits the shown values each time, whatever their size. A range set beyond
// what the plot scales shows the widest range it can. The secondary Y axis is not drawn: it
// follows the Y axis, so its read-out equals the Y read-out.
// 3D draws a depth ribbon behind the line. Cluster puts the series in a row of its own along
// the depth axis, so its ribbon takes the chart's full depth; without cluster the ribbon is half
// as deep. Without 3D, cluster changes nothing.
// Changes are drawn together at the next pass of the event loop; Replot draws at once.
// Colours are Windows RGB values; kButtonFace stands for the system's button-face colour.
class ChartWidget : public QWidget {
    Q_OBJECT

public:
    // The system colour "button face" as Windows writes system colours (&H8000000F).
    static constexpr Rgb kButtonFace = 0x8000000F;

    // Distances from the paper's edges, in inches.
    struct PrintMargins {
        double top = 0;
        double bottom = 0;
        double left = 0;
        double right = 0;
    };
    enum class PrintResult { Printed, NoPrinter, Failed };

    // The label of a point, made when it is asked for.
    using LabelSource = std::function<QString(int point)>;

    explicit ChartWidget(QWidget* parent = nullptr);
    ~ChartWidget() override;

    // Point i gets values[i] and labels[i] (a missing label is empty). Values that are not
    // finite are hidden like kNoValue. The chart keeps a copy of the values.
    void SetData(const std::vector<double>& values, QStringList labels);
    // count points, point i with the value valueOf(i) and the label labelOf(i), both read
    // whenever the chart draws or reads the point: a million points need no million label texts
    // and no copy of their values. valueOf and labelOf must stay valid until the next SetData or
    // SetDataFrom.
    void SetDataFrom(int count, std::function<double(int point)> valueOf, LabelSource labelOf);
    // The same with the values read where they are: values must stay as they are until the next
    // SetData or SetDataFrom.
    void SetDataFrom(std::span<const double> values, LabelSource labelOf);
    int PointCount() const;
    double Value(int point) const;   // kNoValue for a hidden point and outside the points
    QString Label(int point) const;  // empty outside the points

    void SetYDecimals(int decimals);  // below 0 shows none, above 15 shows 15
    int YDecimals() const { return yDecimals_; }
    int Y2Decimals() const { return yDecimals_; }
    // Degrees counterclockwise; the labels turn at most a quarter turn either way.
    void SetXLabelAngle(int degrees);
    int XLabelAngle() const { return xLabelAngle_; }

    void SetTitle(const QString& title);
    QString Title() const;
    void SetXTitle(const QString& title);
    QString XTitle() const;
    // The series' name, shown as the Y axis title.
    void SetSeriesLegend(const QString& legend);
    QString SeriesLegend() const;

    // min and max as given; equal bounds show min to min + 1, reversed ones the other way round,
    // bounds beyond what the plot scales show the widest range it can, and bounds that are not
    // finite leave the axis as it was.
    void SetYRange(double min, double max);
    void FitY();
    bool IsYFitted() const { return yFitted_; }
    // The bounds set, or those fitted.
    double YMin() const;
    double YMax() const;
    void SetXRange(double min, double max);
    double XMin() const;
    double XMax() const;

    void SetBackColor(Rgb color);  // around the plot area
    Rgb BackColor() const { return backColor_; }
    void SetSecondColor(Rgb color);  // the plot area
    Rgb SecondColor() const { return secondColor_; }
    void SetSeriesColor(Rgb color);
    Rgb SeriesColor() const { return seriesColor_; }
    void SetSeriesVisible(bool visible);
    bool IsSeriesVisible() const;
    void SetLineWidth(int width);  // at least 1
    int LineWidth() const { return lineWidth_; }
    void Set3D(bool on);
    bool Is3D() const { return is3D_; }
    void SetCluster(bool on);
    bool IsCluster() const { return cluster_; }
    void SetZoom(bool on);
    bool IsZoom() const { return zoom_; }
    void SetScrollBar(bool on);
    bool HasScrollBar() const { return scrollBarOn_; }

    // Constant line 0 is vertical at an X value, line 1 horizontal at a Y value; other indexes
    // are ignored. Moving them redraws the lines alone, not the chart.
    void SetConstantLine(int index, double value, Rgb color, int width, bool visible);
    bool IsConstantLineVisible(int index) const;
    double ConstantLineValue(int index) const;

    // Pixels in this widget's coordinates, as PointerMoved reports them.
    double PixelToValueX(int px) const;
    double PixelToValueY(int py) const;
    double PixelToValueY2(int py) const;

    // The chart as drawn, as a BMP picture written to exactly this path.
    bool SaveBmp(const QString& path);
    // Whether the system knows any printer at all.
    static bool HasPrinter();
    // Draws the chart on one page, filling the paper within the margins. The printer is set to
    // full-page mode, 96 dpi and the orientation asked for. A printer without output file and no
    // printer on the system gives NoPrinter; a printer that cannot start, or margins that leave
    // no room, give Failed.
    PrintResult Print(QPrinter& printer, const PrintMargins& margins, bool landscape);

    void Replot();

signals:
    void PointerMoved(int x, int y);
    void PointerLeft();

private:
    void ShowValues(PointValues points);
    void ScheduleReplot();
    QColor ToColor(Rgb color) const;
    void ApplyPen();
    void ApplyDepth();
    void ApplyYRange();
    // QCustomPlot draws no coordinate beyond 1E+250: values that large are plotted divided by a
    // power of ten, and the axis labels and read-outs multiply it back.
    void ScaleYToValues();
    double ToValue(double coordinate) const;
    void FitYToData();
    void ShowX(const QCPRange& range);
    void ShowAllPoints();
    void OnXRangeChanged(const QCPRange& range);
    void OnScrolled(int value);
    void UpdateScrollBar();

    ChartPlot* plot_;
    QScrollBar* scrollBar_;
    DepthGraph* graph_;
    QSharedPointer<DecimalTicker> yTicker_;
    QCPTextElement* title_;
    std::array<QCPItemStraightLine*, 2> constantLines_;
    std::array<double, 2> constantValues_{};

    std::vector<double> values_;  // the values of SetData
    double allLower_ = -0.5;      // the X range that shows every point
    double allUpper_ = 0.5;
    bool settingX_ = false;  // the X range is being set by this class, not by the user
    double scrollUnitsPerPoint_ = 1;

    int yDecimals_ = 0;
    int xLabelAngle_ = 0;
    bool yFitted_ = true;
    double yMin_ = 0;
    double yMax_ = 100;
    double shownLowest_ = 0;  // the lowest shown value; above shownHighest_ when none is
    double shownHighest_ = -1;
    double yScale_ = 1;  // the plot's Y coordinates are the values divided by this
    Rgb backColor_ = kButtonFace;
    Rgb secondColor_ = kRgbWhite;
    Rgb seriesColor_ = 0xC06000;
    int lineWidth_ = 1;
    bool is3D_ = false;
    bool cluster_ = false;
    bool zoom_ = false;
    bool scrollBarOn_ = false;
};

}  // namespace zq7
