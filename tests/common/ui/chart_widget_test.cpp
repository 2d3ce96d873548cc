/*
 * Tests the QCustomPlot-based chart widget: how it stores values and per-point labels, how it
 * draws them, and how it maps pixels back to values. The fixture shows a 600 by 400 chart and
 * replots it before grabbing it as an image. This lets tests look for pixels of a known colour at
 * the coordinates the axes give. Values that are hidden or not finite become gaps, and labels come
 * either from a list or from a callback asked only for what is drawn or read. Further tests cover
 * the X and Y tick labels, fixed and fitted Y ranges up to the largest doubles, constant lines, 3D
 * and cluster drawing, zoom and the scroll bar, saving a BMP and printing to PDF.
 */
#include "common/ui/ChartWidget.h"
#include "common/ui/DepthGraph.h"

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/datalog/DataLogLine.h"

namespace zq7 {
namespace {

// "2024-01-05 HH:MM:SS" labels one second apart: 19 characters each, all different.
QStringList TimeLabels(int count) {
    QStringList labels;
    labels.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Starts at 09:00:00 and adds one second per label; the hour wraps at 24.
        const int s = 9 * 3600 + i;
        labels << QStringLiteral("2024-01-05 %1:%2:%3")
                      .arg(s / 3600 % 24, 2, 10, QLatin1Char('0'))
                      .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                      .arg(s % 60, 2, 10, QLatin1Char('0'));
    }
    return labels;
}

std::vector<double> Wave(int count) {
    // The values follow a slow sine around 50 with an amplitude of 40, so every point lies between
    // 10 and 90 and neighbours differ little.
    std::vector<double> values(std::size_t(count), 0.0);
    for (int i = 0; i < count; ++i)
        values[std::size_t(i)] = 50 + 40 * std::sin(i / 20.0);
    return values;
}

class ChartWidgetTest : public ::testing::Test {
protected:
    ChartWidgetTest() {
        chart.resize(600, 400);
        chart.show();
        // Waits for the window to be exposed so that grab() renders the real widget.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&chart));
    }

    // The chart is expected to hold one QCustomPlot, and the first one found is used.
    QCustomPlot& Plot() { return *chart.findChild<QCustomPlot*>(); }
    // Treats graph 0 as the widget's DepthGraph.
    DepthGraph& Graph() { return *static_cast<DepthGraph*>(Plot().graph(0)); }
    QImage Picture() {
        // Replots first so the grab shows the current data rather than the last picture drawn.
        chart.Replot();
        return chart.grab().toImage();
    }

    ChartWidget chart;
};

TEST_F(ChartWidgetTest, HiddenAndNonFiniteValuesAreGaps) {
    // The five points include the hidden marker, an infinity and a very large finite value.
    chart.SetData({1, kNoValue, 3, INFINITY, 1e107}, TimeLabels(5));

    EXPECT_EQ(chart.PointCount(), 5);
    EXPECT_EQ(chart.Value(0), 1);
    EXPECT_EQ(chart.Value(2), 3);
    EXPECT_EQ(chart.Value(1), kNoValue);
    EXPECT_EQ(chart.Value(3), kNoValue);
    // A large but finite value is kept as it is.
    EXPECT_EQ(chart.Value(4), 1e107);
    // Reading past the last point also gives the hidden marker.
    EXPECT_EQ(chart.Value(5), kNoValue);
}

// Whether a pixel of exactly this colour lies within `reach` pixels of (x, y).
bool ColourNear(const QImage& image, QPointF at, const QColor& colour, int reach) {
    // Searches a square of side 2·reach+1 around the rounded point, so reach 1 checks 9 pixels.
    // The colour must match exactly, so an antialiased shade does not count.
    const QPoint centre = at.toPoint();
    for (int dx = -reach; dx <= reach; ++dx)
        for (int dy = -reach; dy <= reach; ++dy)
            if (image.pixelColor(centre + QPoint(dx, dy)) == colour) return true;
    return false;
}

TEST_F(ChartWidgetTest, APointWithoutShownNeighboursIsADot) {
    struct Case {
        const char* name;
        std::vector<double> values;
        std::vector<int> lone;  // the points without a shown neighbour
    };
    const Case cases[] = {
        {"a sample between two gaps", {10, kNoValue, 50, kNoValue, 30}, {0, 2, 4}},
        {"the only sample", {42}, {0}},
        {"one sample before a gap", {42, kNoValue, kNoValue}, {0}},
    };
    // 0x00A000 and QColor(0, 0xA0, 0) agree whatever the byte order, since only the middle byte is
    // set.
    const Rgb colour = 0x00A000;  // green, found nowhere else on the chart
    const QColor line(0, 0xA0, 0);
    chart.SetSeriesColor(colour);
    for (const bool deep : {false, true}) {
        // Each case runs flat and then in 3D. Cluster stays on throughout but only has an effect
        // in 3D.
        chart.Set3D(deep);
        chart.SetCluster(true);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (deep ? " in 3D" : " in 2D"));
            chart.SetData(c.values, TimeLabels(int(c.values.size())));
            const QImage picture = Picture();
            for (int point : c.lone) {
                // This is the pixel where the point's value lies on the axes. A dot must be drawn
                // there even though no line segment reaches it.
                const QPointF at(Plot().xAxis->coordToPixel(point),
                                 Plot().yAxis->coordToPixel(c.values[std::size_t(point)]));
                EXPECT_TRUE(ColourNear(picture, at, line, 1)) << "no dot at point " << point;
            }
        }
    }
}

// Many points a pixel: a hidden point here and there leaves the line whole, a stretch of hidden
// points wider than a pixel is a gap.
TEST_F(ChartWidgetTest, ADenseLineBreaksWhereAWholePixelIsHidden) {
    // 200,000 points across about 600 pixels put hundreds of points in each pixel.
    constexpr int kPoints = 200'000;
    std::vector<double> values(kPoints, 50);
    // Every sixth point is hidden, point 0 among them, as the checks at the end confirm.
    for (int i = 0; i < kPoints; i += 6)
        values[std::size_t(i)] = kNoValue;
    // Points 80,000 to 119,999 are hidden: 40,000 points, far more than one pixel holds.
    std::fill(values.begin() + 80'000, values.begin() + 120'000, kNoValue);
    chart.SetSeriesColor(0x00A000);
    // The labels are all empty here; only the values matter.
    chart.SetDataFrom(std::span<const double>(values), [](int) { return QString(); });
    const QImage picture = Picture();

    // Green in any shade the smoothing of the line's edges gives it.
    const auto drawnAt = [&](int point) {
        const QPoint at(int(std::lround(Plot().xAxis->coordToPixel(point))),
                        int(std::lround(Plot().yAxis->coordToPixel(50))));
        for (int dy = -2; dy <= 2; ++dy) {
            const QColor c = picture.pixelColor(at + QPoint(0, dy));
            // Green must exceed both red and blue by more than 60. Blended edge pixels pass, but
            // the background and grid do not.
            if (c.green() > c.red() + 60 && c.green() > c.blue() + 60) return true;
        }
        return false;
    };
    // The samples stop 2,000 points, several pixels, short of each edge of the gap.
    for (int point = 5'000; point < 78'000; point += 1'000)
        EXPECT_TRUE(drawnAt(point)) << point;
    for (int point = 82'000; point < 118'000; point += 1'000)
        EXPECT_FALSE(drawnAt(point)) << point;
    EXPECT_TRUE(drawnAt(150'000));
    EXPECT_EQ(chart.Value(0), kNoValue);
    EXPECT_EQ(chart.Value(1), 50);
}

TEST_F(ChartWidgetTest, EveryPointHasItsOwnLabelAndNothingOutside) {
    // There are three points but only two labels.
    chart.SetData({1, 2, 3}, {"a", "b"});

    EXPECT_EQ(chart.Label(0), "a");
    EXPECT_EQ(chart.Label(1), "b");
    EXPECT_EQ(chart.Label(2), "");  // no label given
    EXPECT_EQ(chart.Label(-1), "");
    EXPECT_EQ(chart.Label(3), "");

    // A label with no point to go with it is dropped.
    chart.SetData({1}, {"x", "beyond the points"});
    EXPECT_EQ(chart.Label(0), "x");
    EXPECT_EQ(chart.Label(1), "");
}

TEST_F(ChartWidgetTest, DataFromSourcesMakesLabelsOnlyForPointsShownOrRead) {
    constexpr int kPoints = 100'000;
    int asked = 0;
    int outside = 0;
    const std::vector<double> wave = Wave(kPoints);
    // Values and labels both come from callbacks. The label callback counts its calls and any call
    // made with an index out of range.
    chart.SetDataFrom(
        kPoints, [&](int point) { return wave[std::size_t(point)]; },
        [&](int point) {
            ++asked;
            outside += point < 0 || point >= kPoints;
            return QStringLiteral("L%1").arg(point);
        });

    EXPECT_EQ(chart.PointCount(), kPoints);
    EXPECT_EQ(chart.Value(7), wave[7]);
    EXPECT_EQ(chart.Label(7), "L7");
    // Beyond the last point the empty label is returned without asking the callback, since outside
    // stays 0.
    EXPECT_EQ(chart.Label(kPoints), "");
    // Calls from the Value and Label reads above are not counted for the draw.
    asked = 0;
    Picture();
    EXPECT_GT(asked, 0);
    // A replot asks only for the labels of the ticks it may show, not for all 100,000 points.
    EXPECT_LT(asked, 2000);
    EXPECT_EQ(outside, 0);
    const QVector<QString> shown = Plot().xAxis->tickVectorLabels();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.first().startsWith('L'));
}

// The X tick labels drawn: tick position in pixels and label.
struct ShownLabel {
    double pixel;
    QString text;
};

std::vector<ShownLabel> ShownLabels(ChartWidget& chart, QCustomPlot& plot) {
    chart.Replot();
    std::vector<ShownLabel> shown;
    const QVector<double> ticks = plot.xAxis->tickVector();
    const QVector<QString> labels = plot.xAxis->tickVectorLabels();
    for (int i = 0; i < ticks.size(); ++i) {
        // Ticks must sit on whole point indices, so every tick label names one point.
        EXPECT_EQ(ticks[i], std::round(ticks[i])) << "a tick between two points";
        EXPECT_EQ(labels[i], chart.Label(int(ticks[i]))) << "not the label of its point";
        // Empty labels draw no text, so they are left out of the spacing checks.
        if (!labels[i].isEmpty()) shown.push_back({plot.xAxis->coordToPixel(ticks[i]), labels[i]});
    }
    return shown;
}

TEST_F(ChartWidgetTest, XLabelsStandApartAndStayInsideTheChart) {
    chart.SetData(Wave(1000), TimeLabels(1000));
    const QFontMetrics metrics(Plot().xAxis->tickLabelFont());
    // Every time label has the same 19-character form, so the width of one stands for all.
    const int width = metrics.horizontalAdvance(TimeLabels(1).front());
    const int height = metrics.height();

    struct Case {
        const char* name;
        int chartWidth;
        int angle;
        double from, to;
    };
    const Case cases[] = {
        {"all points", 600, 0, 0, 0},     {"narrow chart", 400, 0, 0, 0},
        {"zoomed in", 600, 0, 100, 130},  {"upright labels", 600, 90, 0, 0},
        {"turned labels", 600, 45, 0, 0},
    };
    std::size_t flatCount = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chart.resize(c.chartWidth, 400);
        chart.SetXLabelAngle(c.angle);
        // The zoomed case narrows the X range. Every other case sets the data again, which resets
        // the range to all points.
        if (c.to > c.from)
            chart.SetXRange(c.from, c.to);
        else
            chart.SetData(Wave(1000), TimeLabels(1000));
        const std::vector<ShownLabel> shown = ShownLabels(chart, Plot());
        ASSERT_GE(shown.size(), 2u);

        const int axisLength = Plot().axisRect()->width();
        // Side by side labels need their width, upright ones their height; turned ones clear
        // each other across the text.
        const double room = c.angle == 0    ? width
                            : c.angle == 90 ? height
                                            : height / std::sin(qDegreesToRadians(c.angle));
        // The labels shown must fit end to end within the axis.
        EXPECT_LE(double(shown.size()) * room, axisLength);
        for (std::size_t i = 1; i < shown.size(); ++i)
            EXPECT_GE(shown[i].pixel - shown[i - 1].pixel, room) << "labels overlap";
        if (c.angle == 0) {
            EXPECT_GE(shown.front().pixel - width / 2.0, 0) << "first label cut off";
            EXPECT_LE(shown.back().pixel + width / 2.0, Plot().width()) << "last label cut off";
        }
        if (c.angle == 45) {
            // A 45-degree label reaches left of its tick by its width plus half its height,
            // projected by cos 45.
            const double reach = (width + height / 2.0) * std::cos(M_PI / 4);
            EXPECT_GE(shown.front().pixel - reach, 0) << "first label cut off";
        }
        // Records the count from the full-width flat case, which runs first, to compare with the
        // upright case later.
        if (c.angle == 0 && c.chartWidth == 600 && c.to == 0) flatCount = shown.size();
        if (c.angle == 90) {
            // Upright labels each need only their height, so more than twice as many must fit.
            EXPECT_GT(shown.size(), 2 * flatCount) << "upright labels need less room";
        }
    }
}

TEST_F(ChartWidgetTest, YLabelsHaveTheSetDecimalsWithAPoint) {
    // With an empty label list, every point gets an empty label.
    chart.SetData({0.2, 0.7}, {});
    chart.SetYRange(0, 1);
    for (int decimals : {0, 2, 3}) {
        SCOPED_TRACE(decimals);
        chart.SetYDecimals(decimals);
        chart.Replot();
        // With zero decimals a label is a whole number. Otherwise it is a point followed by
        // exactly that many digits, with no grouping and no comma.
        const QRegularExpression form(decimals == 0
                                          ? QStringLiteral("^-?\\d+$")
                                          : QStringLiteral("^-?\\d+\\.\\d{%1}$").arg(decimals));
        const QVector<QString> labels = Plot().yAxis->tickVectorLabels();
        ASSERT_FALSE(labels.isEmpty());
        for (const QString& label : labels)
            EXPECT_TRUE(form.match(label).hasMatch()) << label.toStdString();
        // Rounding to too few decimals could give neighbouring ticks the same text.
        EXPECT_EQ(QSet<QString>(labels.begin(), labels.end()).size(), labels.size())
            << "two ticks with one label";
        // The second Y axis uses the same number of decimals.
        EXPECT_EQ(chart.Y2Decimals(), decimals);
    }
}

// Values from 1E+13 to 1E+15 and beyond, with three decimals: no wall of noise digits beside the
// plot; it keeps most of a small window.
TEST_F(ChartWidgetTest, YLabelsOfHugeValuesLeaveThePlotItsRoom) {
    chart.resize(560, 300);
    chart.SetYDecimals(3);
    const std::vector<double> cases[] = {{1e13, 3e13}, {1e14, 5e14},       {9e14, 9.5e14},
                                         {1e15, 3e15}, {1e13, 9e14, 1e15}, {-5e14, 1e14}};
    for (const std::vector<double>& values : cases) {
        chart.SetData(values, {});
        Picture();
        const QVector<QString> labels = Plot().yAxis->tickVectorLabels();
        SCOPED_TRACE(QStringList(labels.begin(), labels.end()).join(' ').toStdString());
        ASSERT_FALSE(labels.isEmpty());
        // The plot area starts no more than 100 pixels from the widget's left edge, so the Y
        // labels take at most that much room.
        EXPECT_LE(Plot().axisRect()->left(), 100);
    }
}

TEST_F(ChartWidgetTest, SetYRangeStaysAndFitYFollowsTheShownValues) {
    chart.SetYRange(-5, 50);
    // Setting data keeps a range that was set before it.
    chart.SetData({1, 2, 3}, {});
    EXPECT_EQ(chart.YMin(), -5);
    EXPECT_EQ(chart.YMax(), 50);
    EXPECT_EQ(Plot().yAxis->range(), QCPRange(-5, 50));

    chart.FitY();
    // The hidden middle value plays no part in fitting.
    chart.SetData({10, kNoValue, 20}, {});
    EXPECT_TRUE(chart.IsYFitted());
    EXPECT_LE(chart.YMin(), 10);
    // The fitted range covers 10 to 20, with a margin of less than 5 on each side.
    EXPECT_GT(chart.YMin(), 5);
    EXPECT_GE(chart.YMax(), 20);
    EXPECT_LT(chart.YMax(), 25);

    // Bounds are kept as given; the axis shows something drawable.
    chart.SetYRange(5, 5);
    EXPECT_EQ(chart.YMin(), 5);
    EXPECT_EQ(chart.YMax(), 5);
    // An empty range is widened by one, on the axis only.
    EXPECT_EQ(Plot().yAxis->range(), QCPRange(5, 6));
    chart.SetYRange(10, 0);
    // Reversed bounds are shown in order on the axis, while YMin keeps the value as given.
    EXPECT_EQ(Plot().yAxis->range(), QCPRange(0, 10));
    EXPECT_EQ(chart.YMin(), 10);
}

TEST_F(ChartWidgetTest, TheYAxisHoldsValuesOfAnySizeWithLabelsRoundedToTheStep) {
    const double most = std::numeric_limits<double>::max();
    struct Case {
        const char* name;
        std::vector<double> values;
    };
    const Case cases[] = {
        {"both ways beyond 1E+250", {-1e300, 0, 1e300}},
        {"all above 1E+250", {1e250, 2e250, 3e250}},
        {"all below -1E+250", {-1e300, -2e300}},
        {"the largest doubles", {-most, most}},
        {"wider than 1E+250", {-9e249, 9e249}},
        {"just inside 1E+250", {1e249, 9e249}},
        {"one huge value", {1e17}},
        {"one huge negative value", {-3.34661354247012e249}},
        {"a tiny span", {1e-300, 2e-300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resetting to 1..3 first proves that each case's data really changes the range.
        chart.SetData({1, 2, 3}, {});
        ASSERT_LT(chart.YMax(), 4);

        chart.SetData(c.values, {});
        const auto [lowest, highest] = std::minmax_element(c.values.begin(), c.values.end());
        EXPECT_TRUE(QCPRange::validRange(Plot().yAxis->range()));
        EXPECT_LE(chart.YMin(), *lowest);
        EXPECT_GE(chart.YMax(), *highest);
        for (int i = 0; i < int(c.values.size()); ++i)
            EXPECT_DOUBLE_EQ(chart.Value(i), c.values[std::size_t(i)]);
        // Every point inside the plot area, on the pixel its value gives.
        Picture();
        // The plot area, in the plot's own coordinates.
        const QRect area = Plot().axisRect()->rect();
        double top = area.bottom();
        double bottom = area.top();
        for (int i = 0; i < int(c.values.size()); ++i) {
            const double py =
                Graph().valueAxis()->coordToPixel(Graph().Points()[i] / Graph().ValueScale());
            EXPECT_GE(py, area.top()) << i;
            EXPECT_LE(py, area.bottom()) << i;
            top = std::min(top, py);
            bottom = std::max(bottom, py);
        }
        // Values apart by more than the plot can scale down to stand apart on the screen.
        if (*highest / 2 - *lowest / 2 > 1e-270) {
            // The highest and lowest points must be more than half the plot height apart.
            EXPECT_GT(bottom - top, area.height() / 2);
        }
        // Labels as precise as their step, no noise digits beyond it.
        const QVector<QString> labels = Plot().yAxis->tickVectorLabels();
        ASSERT_FALSE(labels.isEmpty());
        for (const QString& label : labels)
            EXPECT_LE(label.size(), 13) << label.toStdString();
        EXPECT_EQ(QSet<QString>(labels.begin(), labels.end()).size(), labels.size())
            << "two ticks with one label";
    }

    // Bounds set beyond the scale: the widest range there is.
    chart.SetData({1, 2, 3}, {});
    chart.SetYRange(0, 1);
    chart.SetYRange(-1e300, 1e300);
    EXPECT_EQ(chart.YMin(), -1e300);
    // The axis spreads to more than half of QCustomPlot's largest allowed range.
    EXPECT_GT(Plot().yAxis->range().size(), QCPRange::maxRange / 2);
}

TEST_F(ChartWidgetTest, AFixedRangeAndTheCrosshairFollowHugeValues) {
    chart.SetYRange(0, 4e250);
    chart.SetData({1e250, 3e250}, {});
    EXPECT_EQ(chart.YMin(), 0);
    EXPECT_EQ(chart.YMax(), 4e250);
    Picture();
    const QRect area = Plot().axisRect()->rect();
    // Maps the plot area's centre into chart coordinates, because the pixel conversions take chart
    // pixels.
    const QPoint middle = Plot().mapTo(&chart, area.center());
    // The middle of 0 to 4e250 is 2e250, and it must come out within 2 percent.
    EXPECT_NEAR(chart.PixelToValueY(middle.y()) / 2e250, 1, 0.02);
    EXPECT_EQ(chart.PixelToValueY2(middle.y()), chart.PixelToValueY(middle.y()));

    chart.SetConstantLine(1, 2e250, 0x0000FF, 2, true);
    Picture();
    auto* line = qobject_cast<QCPItemStraightLine*>(Plot().item(1));
    ASSERT_NE(line, nullptr);
    EXPECT_NEAR(line->point1->pixelPosition().y(), area.center().y(), 3);
    const QVector<QString> labels = Plot().yAxis->tickVectorLabels();
    // Huge tick values are shown in exponent form.
    EXPECT_TRUE(labels.contains("2E+250")) << labels.join(' ').toStdString();
    // Adding the line leaves the fixed range alone.
    EXPECT_EQ(chart.YMin(), 0);
}

TEST_F(ChartWidgetTest, HugeLabelsAreShownAndMeasuredOnlyInPart) {
    // 4 << 20 is 4,194,304 characters per label.
    constexpr int kHuge = 4 << 20;
    chart.SetDataFrom(
        3, [](int point) { return point; },
        [](int point) { return QString(kHuge, QChar(u'0' + point)); });
    Picture();
    // The stored label stays whole; only the copy that is drawn gets cut.
    EXPECT_EQ(chart.Label(1).size(), kHuge);
    const QVector<QString> shown = Plot().xAxis->tickVectorLabels();
    ASSERT_FALSE(shown.isEmpty());
    // Drawn labels are cut to 39 characters plus an ellipsis.
    EXPECT_EQ(shown.first(), QString(39, '0') + QChar(0x2026));
    for (const QString& label : shown)
        EXPECT_LE(label.size(), 40);
    EXPECT_GT(Plot().axisRect()->width(), Plot().width() / 3) << "the labels took the chart";
}

TEST_F(ChartWidgetTest, PixelsAndValuesMatchTheAxes) {
    chart.SetData(Wave(1000), TimeLabels(1000));
    chart.SetYRange(0, 100);
    chart.Replot();
    const QCPAxis& x = *Plot().xAxis;
    const QCPAxis& y = *Plot().yAxis;
    // Units per pixel on each axis, which is the tolerance for a pixel rounded to a whole number.
    const double xPerPixel = x.range().size() / Plot().axisRect()->width();
    const double yPerPixel = y.range().size() / Plot().axisRect()->height();
    for (double value : {0.0, 250.5, 999.0}) {
        const int px = int(std::lround(x.coordToPixel(value)));
        EXPECT_NEAR(chart.PixelToValueX(px), value, xPerPixel);
    }
    for (double value : {0.0, 37.5, 100.0}) {
        const int py = int(std::lround(y.coordToPixel(value)));
        EXPECT_NEAR(chart.PixelToValueY(py), value, yPerPixel);
        // The second Y axis gives the same value as the first.
        EXPECT_EQ(chart.PixelToValueY2(py), chart.PixelToValueY(py));
    }
}

TEST_F(ChartWidgetTest, ConstantLinesShowAndHide) {
    chart.SetData(Wave(100), TimeLabels(100));
    chart.SetYRange(0, 100);
    chart.SetSecondColor(kRgbWhite);
    chart.Replot();
    const Rgb red = 0x0000FF;
    chart.SetConstantLine(0, 40, red, 2, true);
    chart.SetConstantLine(1, 25, red, 2, true);
    chart.SetConstantLine(2, 1, red, 2, true);  // no such line: ignored

    EXPECT_TRUE(chart.IsConstantLineVisible(0));
    EXPECT_TRUE(chart.IsConstantLineVisible(1));
    EXPECT_FALSE(chart.IsConstantLineVisible(2));
    EXPECT_EQ(chart.ConstantLineValue(0), 40);
    const auto lines = Plot().findChildren<QCPItemStraightLine*>();
    ASSERT_EQ(lines.size(), 2);
    for (QCPItemStraightLine* line : lines) {
        // 0x0000FF comes out as pure red, so the low byte of an Rgb is the red part.
        EXPECT_EQ(line->pen().color(), QColor(255, 0, 0));
        EXPECT_EQ(line->pen().width(), 2);
    }

    // Drawn where the values are: a red column at X 40 and a red row at Y 25.
    const int px = int(std::lround(Plot().xAxis->coordToPixel(40)));
    const int py = int(std::lround(Plot().yAxis->coordToPixel(25)));
    const auto redAround = [](const QImage& image, int x, int y) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (image.pixelColor(x + dx, y + dy) == QColor(255, 0, 0)) return true;
        return false;
    };
    const int inside = int(Plot().axisRect()->center().y());
    QImage shown = chart.grab().toImage();
    EXPECT_TRUE(redAround(shown, px, inside + 7));
    EXPECT_TRUE(redAround(shown, px - 50, py));

    chart.SetConstantLine(0, 40, red, 2, false);
    chart.SetConstantLine(1, 25, red, 2, false);
    EXPECT_FALSE(chart.IsConstantLineVisible(0));
    EXPECT_FALSE(chart.IsConstantLineVisible(1));
    // No Replot is called between changing the lines and grabbing, here or above.
    const QImage hidden = chart.grab().toImage();
    EXPECT_FALSE(redAround(hidden, px, inside + 7));
    EXPECT_FALSE(redAround(hidden, px - 50, py));
}

TEST_F(ChartWidgetTest, TitleTakesARowOnlyWhenSet) {
    chart.Replot();
    const int top = Plot().axisRect()->top();
    chart.SetTitle("Line 7");
    chart.Replot();
    EXPECT_EQ(chart.Title(), "Line 7");
    // A title pushes the plot area down, and clearing it restores the old top.
    EXPECT_GT(Plot().axisRect()->top(), top);
    chart.SetTitle("");
    chart.Replot();
    EXPECT_EQ(Plot().axisRect()->top(), top);
}

TEST_F(ChartWidgetTest, ThreeDAndClusterChangeThePicture) {
    chart.SetData(Wave(200), TimeLabels(200));
    chart.SetYRange(0, 100);
    const QImage flat = Picture();
    chart.SetCluster(true);
    EXPECT_EQ(Picture(), flat) << "cluster alone is a 3D setting";

    chart.Set3D(true);
    const QImage deep = Picture();
    // 3D changes the picture.
    EXPECT_NE(deep, flat);
    chart.SetCluster(false);
    const QImage shallow = Picture();
    // Cluster matters only in 3D, so switching it off changes the 3D picture.
    EXPECT_NE(shallow, deep);
    EXPECT_NE(shallow, flat);

    chart.Set3D(false);
    // Turning 3D off gives back the flat picture exactly.
    EXPECT_EQ(Picture(), flat);
    EXPECT_FALSE(chart.Is3D());
    EXPECT_FALSE(chart.IsCluster());
}

TEST_F(ChartWidgetTest, ZoomAndScrollBarMoveTheXAxisWithinThePoints) {
    chart.SetData(Wave(1000), TimeLabels(1000));
    chart.Replot();
    const double allMin = chart.XMin();
    const double allMax = chart.XMax();
    EXPECT_LE(allMin, 0);
    EXPECT_GE(allMax, 999);

    const auto wheel = [this] {
        const QPointF at = Plot().axisRect()->center();
        // Five wheel notches of 120 each, turned at the plot centre.
        QWheelEvent event(at, Plot().mapToGlobal(at), QPoint(), QPoint(0, 120 * 5), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&Plot(), &event);
    };
    wheel();
    // With zoom off, the wheel leaves the X range unchanged.
    EXPECT_EQ(chart.XMin(), allMin) << "zoom is off";

    chart.SetZoom(true);
    EXPECT_TRUE(chart.IsZoom());
    wheel();
    EXPECT_GT(chart.XMin(), allMin);
    EXPECT_LT(chart.XMax(), allMax);

    chart.SetScrollBar(true);
    EXPECT_TRUE(chart.HasScrollBar());
    QScrollBar* bar = chart.findChild<QScrollBar*>();
    ASSERT_TRUE(bar->isVisibleTo(&chart));
    const double size = chart.XMax() - chart.XMin();
    bar->setValue(bar->maximum());
    // Scrolling moves the window along without changing its width.
    EXPECT_DOUBLE_EQ(chart.XMax() - chart.XMin(), size);
    EXPECT_NEAR(chart.XMax(), allMax, 0.01);
    bar->setValue(bar->minimum());
    EXPECT_NEAR(chart.XMin(), allMin, 0.01);

    // New data show every point again, so the bar has nothing to scroll.
    chart.SetData(Wave(500), TimeLabels(500));
    EXPECT_LE(chart.XMin(), 0);
    EXPECT_GE(chart.XMax(), 499);
    EXPECT_LT(chart.XMax(), 500);
    EXPECT_EQ(bar->maximum(), 0) << "nothing to scroll while every point shows";

    wheel();
    // Turning zoom off returns the X axis to all points.
    chart.SetZoom(false);
    EXPECT_LE(chart.XMin(), 0);
    EXPECT_GE(chart.XMax(), 499);
    chart.SetScrollBar(false);
    EXPECT_FALSE(bar->isVisibleTo(&chart));
}

TEST_F(ChartWidgetTest, SaveBmpWritesABmpPictureUnderTheExactName) {
    chart.SetData(Wave(100), TimeLabels(100));
    QTemporaryDir dir;
    const QString path = dir.filePath("chart");  // no extension: none is added

    ASSERT_TRUE(chart.SaveBmp(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(2), "BM");
    QImage picture;
    ASSERT_TRUE(picture.load(path, "BMP"));
    // The picture is the size of the plot, not of the whole widget.
    EXPECT_EQ(picture.size(), Plot().size());

    // Saving into a missing folder reports failure.
    EXPECT_FALSE(chart.SaveBmp(dir.filePath("missing/chart.bmp")));
}

TEST_F(ChartWidgetTest, PrintsOnePageWithinTheMargins) {
    chart.SetData(Wave(100), TimeLabels(100));
    // The grey background makes the chart's extent stand out on the white page.
    chart.SetBackColor(0x808080);
    QTemporaryDir dir;
    const QString path = dir.filePath("chart.pdf");
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);

    // The margins are in inches; the checks below read them as top 1, bottom 0.5, left 2 and right
    // 0.25. The page comes out wider than it is high.
    ASSERT_EQ(chart.Print(printer, {1, 0.5, 2, 0.25}, true), ChartWidget::PrintResult::Printed);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(5), "%PDF-");

    const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdfinfo.isEmpty() || pdftoppm.isEmpty())
        GTEST_SKIP() << "pdfinfo and pdftoppm are needed to read the page back";
    QProcess info;
    info.start(pdfinfo, {path});
    ASSERT_TRUE(info.waitForFinished());
    EXPECT_TRUE(QString::fromLatin1(info.readAllStandardOutput())
                    .contains(QRegularExpression("Pages:\\s+1\\n")));

    // At 20 dpi one inch is twenty pixels: the grey chart starts 2 inches from the left and
    // 1 inch from the top of a landscape page.
    QProcess render;
    render.start(pdftoppm, {"-r", "20", "-png", "-singlefile", path, dir.filePath("page")});
    ASSERT_TRUE(render.waitForFinished());
    QImage page;
    ASSERT_TRUE(page.load(dir.filePath("page.png")));

    EXPECT_GT(page.width(), page.height());
    const QColor grey(0x80, 0x80, 0x80);
    // A pixel left of the 40-pixel left margin.
    EXPECT_EQ(page.pixelColor(38, 40), Qt::white);
    // A pixel above the 20-pixel top margin.
    EXPECT_EQ(page.pixelColor(100, 18), Qt::white);
    // A pixel just inside the chart's top left corner.
    EXPECT_EQ(page.pixelColor(42, 22), grey);
    // Right margin a quarter inch (5 pixels), bottom margin half an inch (10 pixels).
    const int right = page.width() - 5;
    const int bottom = page.height() - 10;
    EXPECT_EQ(page.pixelColor(right - 2, bottom - 2), grey);
    EXPECT_EQ(page.pixelColor(right + 2, bottom - 2), Qt::white);
    EXPECT_EQ(page.pixelColor(right - 2, bottom + 2), Qt::white);
}

TEST_F(ChartWidgetTest, PrintFailuresAreReported) {
    QTemporaryDir dir;
    QPrinter pdf;
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(dir.filePath("chart.pdf"));
    // Six inches on every side leave no room for the chart on the page.
    EXPECT_EQ(chart.Print(pdf, {6, 6, 6, 6}, false), ChartWidget::PrintResult::Failed);

    pdf.setOutputFileName(dir.filePath("missing/chart.pdf"));
    // Empty margins are fine here, but the folder for the file is missing.
    EXPECT_EQ(chart.Print(pdf, {}, false), ChartWidget::PrintResult::Failed);

    // The no-printer result can only be checked where no printer is installed.
    if (!ChartWidget::HasPrinter()) {
        QPrinter none;
        EXPECT_EQ(chart.Print(none, {}, false), ChartWidget::PrintResult::NoPrinter);
    }
}

}  // namespace
}  // namespace zq7
