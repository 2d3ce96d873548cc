/*
 * Tests how the viewer draws its chart. ViewerChartTest builds a standalone ChartWidget at the
 * main window's size and writes data files with Lines. It draws them through LoadDataFile,
 * ApplyXRange and DrawRange, then checks points in the grabbed picture, the Y axis range and the X
 * tick labels. The ViewerWindowTest cases check the chart's place in the main window across a
 * resize, the gap between the lowest Y label and the first X label, and printing without a
 * printer.
 */
#include <QImage>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QTest>

#include <qcustomplot.h>

#include "support/viewer/PdfReading.h"
#include "support/viewer/ViewerWindowFixture.h"
#include "common/datalog/DataLogLine.h"
#include "support/DialogTesting.h"
#include "viewer/core/ChartSettings.h"
#include "viewer/core/DataFileLoader.h"
#include "viewer/core/DataLineChunk.h"
#include "viewer/core/XRange.h"
#include "viewer/ui/ViewerChart.h"

namespace zq7 {
namespace {

using test::ViewerWindowTest;

// One second as a fraction of a day, the unit in which these serial times are added.
constexpr double kSecond = 1 / 86400.0;
const SerialTime kStart = ToSerialTime({2024, 1, 5, 9, 0, 0});

// Lines a second apart from kStart with these value fields.
QByteArray Lines(std::initializer_list<const char16_t*> values) {
    QByteArray bytes;
    int second = 0;
    for (const char16_t* value : values)
        bytes += DataLogLine::Format(kStart + second++ * kSecond, value, u"mV");
    return bytes;
}

QString Stamp(int second) {
    // Zero-padded to two digits, e.g. Stamp(5) gives "2024-01-05 09:00:05".
    return QStringLiteral("2024-01-05 09:00:%1").arg(second, 2, 10, QLatin1Char('0'));
}

// The chart of the main window's design size, drawn by the viewer's own procedures from real files.
class ViewerChartTest : public ViewerWindowTest {
protected:
    ViewerChartTest() {
        chart_.resize(993, 563);
        chart_.show();
        // The chart must be exposed before grab() and the pixel checks can see a drawn picture.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&chart_));
        InitChart(chart_, settings_.YDecimals);
    }

    void Load(const QByteArray& bytes) {
        // Every load writes the same data.ZQ7 over the previous one and redraws the whole file.
        LoadDataFile(state_, WriteFile(QStringLiteral("data.ZQ7"), bytes));
        DrawRange(chart_, state_, settings_);
    }

    void ApplyRange(int firstSecond, int lastSecond) {
        state_.SelStartTime = Stamp(firstSecond);
        state_.SelEndTime = Stamp(lastSecond);
        // Range labels count elapsed time from the range start, so a one-sample range is labelled
        // "0".
        ApplyXRange(state_, XLabelFormat::ElapsedTime);
        DrawRange(chart_, state_, settings_);
    }

    QCustomPlot& Plot() { return *chart_.findChild<QCustomPlot*>(); }
    QImage Picture() {
        // Replotting first makes the grab show the latest data.
        chart_.Replot();
        return chart_.grab().toImage();
    }

    // dir_ belongs to the base fixture, which is constructed before these members.
    ChartSettings settings_{ProgramFolder(dir_.path())};
    SampleState state_;
    ChartWidget chart_;
};

TEST_F(ViewerChartTest, ASingleSampleShowsAsAPointIn2DAndIn3D) {
    struct Case {
        const char* name;
        QByteArray file;
        int firstSecond = -1;  // an X range from this second to lastSecond, if any
        int lastSecond = -1;
        int point = 0;  // the point of the single sample
        double value = 0;
    };
    const Case cases[] = {
        {"a sample with a gap on both sides", Lines({u"1E+308", u"20", u"1E+308", u"5"}), -1, -1, 1,
         20},
        {"a one-line file", Lines({u"7.5"}), -1, -1, 0, 7.5},
        {"a one-sample range", Lines({u"1", u"2", u"3", u"4"}), 2, 2, 0, 3},
    };
    const Rgb colour = 0x00A000;
    // The series colour 0x00A000 is searched for around the point as QColor(0, 0xA0, 0).
    chart_.SetSeriesColor(colour);
    for (const bool deep : {false, true}) {
        chart_.Set3D(deep);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (deep ? " in 3D" : " in 2D"));
            Load(c.file);
            if (c.firstSecond >= 0) {
                ApplyRange(c.firstSecond, c.lastSecond);
                ASSERT_EQ(chart_.PointCount(), 1);
                EXPECT_EQ(chart_.Label(0), "0");
            }
            // The value is checked before drawing; e.g. the lone 20 between two 1E+308 samples
            // sits at index 1.
            ASSERT_EQ(chart_.Value(c.point), c.value);
            const QImage picture = Picture();
            // The sample's data coordinates converted to the pixel where its point should be
            // drawn.
            const QPoint at(int(std::lround(Plot().xAxis->coordToPixel(c.point))),
                            int(std::lround(Plot().yAxis->coordToPixel(c.value))));
            int shown = 0;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    shown += picture.pixelColor(at + QPoint(dx, dy)) == QColor(0, 0xA0, 0);
            // At least 4 of the 9 pixels around that spot must carry the series colour.
            EXPECT_GE(shown, 4) << "no point drawn at " << at.x() << ", " << at.y();
        }
    }
}

TEST_F(ViewerChartTest, TheYAxisBelongsToTheFileOnScreenWhateverItsValues) {
    Load(Lines({u"10", u"20", u"30"}));
    const QCPRange normal = Plot().yAxis->range();
    ASSERT_TRUE(normal.contains(10) && normal.contains(30));

    struct Case {
        const char* name;
        QByteArray file;
        double lowest, highest;  // what the axis must show of the file
    };
    const Case cases[] = {
        {"huge values both ways", Lines({u"-1E+300", u"0", u"1E+300"}), -1e300, 1e300},
        {"huge values above 1E+250", Lines({u"2E+260", u"3E+270"}), 2e260, 3e270},
        {"values near 1E+250", Lines({u"1E+249", u"9E+249"}), 1e249, 9e249},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading the normal file first makes each case start from that axis, so a range left over
        // from an earlier case cannot pass the check.
        Load(Lines({u"10", u"20", u"30"}));
        Load(c.file);
        // The axis must change, and YMin and YMax must cover the file's lowest and highest values.
        EXPECT_NE(Plot().yAxis->range(), normal);
        EXPECT_LE(chart_.YMin(), c.lowest);
        EXPECT_GE(chart_.YMax(), c.highest);
    }
}

TEST_F(ViewerChartTest, AMegabyteTimeStampCostsOnlyItsFirstCharacters) {
    // 3 << 20 gives 3 MiB of '9' in the date field, followed by a tab, the time, the value 1 and
    // the unit.
    QByteArray bytes = QByteArray(3 << 20, '9') + "\t10:00:00\t1\tV\r\n";
    bytes += Lines({u"2", u"3"});
    Load(bytes);
    ASSERT_EQ(chart_.PointCount(), 3);
    // The label keeps only kStampPartChars of the date field, then a space and the time.
    EXPECT_EQ(chart_.Label(0), QString(kStampPartChars, '9') + " 10:00:00");
    Picture();
    const QVector<QString> shown = Plot().xAxis->tickVectorLabels();
    ASSERT_FALSE(shown.isEmpty());
    // The drawn tick label is cut to its first 39 characters plus one appended character.
    EXPECT_EQ(shown.first(), chart_.Label(0).left(39) + QChar(0x2026));
}

// The chart's corner in the window and the lowest Y label against the first X label.
TEST_F(ViewerWindowTest, TheChartStandsInOnePlaceBeforeAndAfterAResize) {
    // The chart's corner must stay 8 pixels in and 48 pixels below the menu bar.
    auto window = Start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const auto corner = [&window] { return Chart(*window).mapTo(window.get(), QPoint()); };
    const QPoint designed(8, window->menuBar()->height() + 48);
    EXPECT_EQ(corner(), designed) << "as shown";

    // Growing the window by 40 by 30 and shrinking it back must not move the chart.
    window->resize(window->width() + 40, window->height() + 30);
    EXPECT_EQ(corner(), designed) << "after a resize";
    window->resize(window->width() - 40, window->height() - 30);
    EXPECT_EQ(corner(), designed) << "after a resize back";
}

TEST_F(ViewerWindowTest, WithAFixedYAxisTheLowestYLabelClearsTheFirstXLabel) {
    auto window = Start();
    ChartWidget& chart = Chart(*window);
    QByteArray bytes;
    // Thirty equal samples of 50, so only the fixed 0..100 range decides the Y ticks.
    for (int second = 0; second < 30; ++second)
        bytes += DataLogLine::Format(kStart + second * kSecond, u"50", u"mV");
    Open(*window, WriteFile(QStringLiteral("data.ZQ7"), bytes));
    chart.SetYRange(0, 100);
    chart.Replot();

    QCustomPlot& plot = *chart.findChild<QCustomPlot*>();
    const QCPAxis& x = *plot.xAxis;
    const QCPAxis& y = *plot.yAxis;
    const QVector<double> xTicks = x.tickVector();
    const QVector<double> yTicks = y.tickVector();
    ASSERT_FALSE(xTicks.isEmpty());
    ASSERT_FALSE(yTicks.isEmpty());
    // The lowest Y tick is 0, at the bottom of the plot and nearest the first X label.
    ASSERT_EQ(yTicks.first(), 0);
    const QFontMetrics xMetrics(x.tickLabelFont());
    const QFontMetrics yMetrics(y.tickLabelFont());
    // Both labels as the axes draw them: the Y label beside its tick, centred on it, the X label
    // below its tick, centred under it.
    const auto size = [](const QFontMetrics& metrics, const QString& label) {
        return metrics.boundingRect(0, 0, 0, 0, Qt::TextDontClip | Qt::AlignHCenter, label).size();
    };
    const QSize yLabel = size(yMetrics, y.tickVectorLabels().first());
    const int yTick = int(std::lround(y.coordToPixel(0)));
    // The Y label box ends at the axis rect's left edge less the padding and the outward tick
    // length, and is centred vertically on the tick at 0.
    const QRect yRect(
        y.axisRect()->left() - y.tickLabelPadding() - y.tickLengthOut() - yLabel.width(),
        yTick - yLabel.height() / 2, yLabel.width(), yLabel.height());
    const QSize xLabel = size(xMetrics, x.tickVectorLabels().first());
    const int xTick = int(std::lround(x.coordToPixel(xTicks.first())));
    // The X label box is centred under the first X tick and starts below the axis rect's bottom
    // plus the padding and the outward tick length.
    const QRect xRect(xTick - xLabel.width() / 2,
                      x.axisRect()->bottom() + x.tickLabelPadding() + x.tickLengthOut(),
                      xLabel.width(), xLabel.height());
    // Even grown by a pixel on each side, the Y box must miss the X box, so the two labels stay at
    // least a pixel apart.
    EXPECT_FALSE(yRect.adjusted(-1, -1, 1, 1).intersects(xRect))
        << "Y label at " << yRect.top() << ".." << yRect.bottom() << ", X label from "
        << xRect.top();
}

TEST_F(ViewerWindowTest, PrintWithoutAPrinterOffersTheChartAsAPdfFile) {
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this machine has a printer";
    auto window = Start();
    Open(*window, WriteFile(QStringLiteral("data.ZQ7"), Lines({u"1", u"3", u"2"})));
    Chart(*window).SetTitle(QStringLiteral("Furnace 3"));
    // The window's dialogs answer the save dialog with "chart", so the PDF is written to
    // chart.PDF.
    dialogs_.saveAnswer = dir_.filePath(QStringLiteral("chart"));

    const std::vector<test::Question> asked =
        test::AnswerQuestions(QMessageBox::Yes, [&] { Action(*window, "mPrintRun")->trigger(); });

    // The offer is the only question asked, and after Yes the save goes straight to the file.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, "No printer is available. Save the print as a PDF file?");
    const QString pdf = dir_.filePath(QStringLiteral("chart.PDF"));
    EXPECT_EQ(test::PdfInfo(pdf, "Pages"), "1");
    EXPECT_TRUE(test::PdfText(pdf).contains("Furnace 3")) << test::PdfText(pdf).toStdString();
}

}  // namespace
}  // namespace zq7
