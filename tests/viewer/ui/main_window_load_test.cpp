/*
 * Tests loading a data file into the viewer window. The open command records the path at once, and
 * a 50 ms timer driven by the fixture's clock then draws the file. On the loaded chart the tests
 * check the x-label formats, the x-scale timer, the crosshair read-out in the status bar, the
 * export commands, Save Graph's overwrite rules and the data list. MainWindowLoadTest adds a
 * writer for a four-sample file in the monitor's line format, plus a check that exactly the named
 * label format is marked.
 */
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <qcustomplot.h>

#include "support/viewer/ViewerWindowFixture.h"
#include "common/datalog/DataLogLine.h"
#include "common/time/Timer.h"
#include "support/DialogTesting.h"
#include "support/TestFiles.h"
#include "viewer/core/Crosshair.h"

namespace zq7 {
namespace {

using test::ViewerWindowTest;

// Serial times count in days, so one second is 1/86400 of a day. For example, 3725 seconds add
// 3725/86400 to t0.
constexpr double kSecond = 1 / 86400.0;

// Reads every drawn point's value in point order, so whole expected lists can be compared.
std::vector<double> Values(const ChartWidget& chart) {
    std::vector<double> values;
    for (int i = 0; i < chart.PointCount(); ++i)
        values.push_back(chart.Value(i));
    return values;
}

// Reads every drawn point's x label in point order.
std::vector<QString> Labels(const ChartWidget& chart) {
    std::vector<QString> labels;
    for (int i = 0; i < chart.PointCount(); ++i)
        labels.push_back(chart.Label(i));
    return labels;
}

class MainWindowLoadTest : public ViewerWindowTest {
protected:
    // Samples 0, 1, 61 and 3725 seconds after 2024-01-05 09:08:07, as the monitor writes them.
    QString WriteMonitorFile(const QString& name = QStringLiteral("meter_01.ZQ7")) {
        const SerialTime t0 = ToSerialTime({2024, 1, 5, 9, 8, 7});
        const int seconds[] = {0, 1, 61, 3725};
        // The third value, 1E+308, comes back from the chart as kNoValue, so the file also covers
        // that case.
        const char16_t* values[] = {u"12.5", u"-0.25", u"1E+308", u"100"};
        QByteArray bytes;
        // DataLogLine::Format gives one line per sample with the unit mV, and all four lines go
        // into one file.
        for (int i = 0; i < 4; ++i)
            bytes += DataLogLine::Format(t0 + seconds[i] * kSecond, values[i], u"mV");
        return WriteFile(name, bytes);
    }

    void ExpectLabelFormatChecked(frmGV_Main& window, const char* checked) {
        // Each of the three items must be checked exactly when it is the named one, so one call
        // proves there is a single check mark.
        for (const char* item : {"mGraphTimeDT", "mGraphTimeT", "mGraphTimeRT"})
            EXPECT_EQ(Action(window, item)->isChecked(), qstrcmp(item, checked) == 0) << item;
    }
};

TEST_F(MainWindowLoadTest, OpenShowsThePathAtOnceAndDrawsTheFile50msLater) {
    auto window = Start();
    const QString path = WriteMonitorFile();
    ASSERT_EQ(Chart(*window).PointCount(), 50);  // the empty chart of the start

    dialogs_.openAnswer = path;
    Action(*window, "mFileLoad")->trigger();

    // The filter string is compared exactly as the open dialog received it.
    EXPECT_EQ(dialogs_.openFilters, std::vector<QString>{"ZQ7 Data(*.ZQ7)|*.ZQ7"});
    EXPECT_EQ(Panel(*window, 1), path);
    EXPECT_EQ(window->Samples().DataFilePath, path);
    // At 49 ms the load timer has not fired: the chart still holds its 50 start points, and no
    // load start time is set.
    clock_.AdvanceMs(49);
    EXPECT_EQ(Chart(*window).PointCount(), 50);
    EXPECT_TRUE(window->Samples().LoadStartTime.isEmpty());

    // The 50th millisecond fires tmrDataLoad, and the checks below show it is inactive afterwards.
    clock_.AdvanceMs(1);

    ChartWidget& chart = Chart(*window);
    EXPECT_FALSE(window->tmrDataLoad().IsActive());
    EXPECT_EQ(Values(chart), (std::vector<double>{12.5, -0.25, kNoValue, 100}));
    // The labels follow the sample times. For example, 3725 seconds after 09:08:07 is 1:02:05
    // later, which is 10:10:12.
    EXPECT_EQ(Labels(chart), (std::vector<QString>{"2024-01-05 09:08:07", "2024-01-05 09:08:08",
                                                   "2024-01-05 09:09:08", "2024-01-05 10:10:12"}));
    EXPECT_EQ(chart.XMin(), -0.5);  // the whole file is shown
    // Four points at x 0 to 3, with half a point of room on each side, give the range -0.5 to 3.5.
    EXPECT_EQ(chart.XMax(), 3.5);
    EXPECT_EQ(chart.XTitle(), "Date / Time");
    EXPECT_EQ(chart.SeriesLegend(), "PV");
    EXPECT_EQ(window->Samples().LoadStartTime, "2024-01-05 09:08:07");
    EXPECT_EQ(window->Samples().LoadEndTime, "2024-01-05 10:10:12");
    // Each load checks the Date/Time format.
    ExpectLabelFormatChecked(*window, "mGraphTimeDT");
    // The save commands and their FT and FE buttons start disabled, so this shows the load enabled
    // them.
    for (const char* name : {"mFileSaveText", "mFileSaveExcel", "FT", "FE"})
        EXPECT_TRUE(Action(*window, name)->isEnabled()) << name;
    EXPECT_FALSE(Find<QLabel>(*window, "lblMSG")->isVisible());
    // No override cursor is left set after the load.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindowLoadTest, TheToolbarButtonOpensToo) {
    auto window = Start();
    dialogs_.openAnswer = WriteMonitorFile();
    // FL runs the same open path as mFileLoad, so 50 ms later the four samples are drawn.
    Action(*window, "FL")->trigger();
    clock_.AdvanceMs(50);
    EXPECT_EQ(Chart(*window).PointCount(), 4);
}

TEST_F(MainWindowLoadTest, CancellingTheOpenDialogChangesNothing) {
    auto window = Start();
    const QString path = WriteMonitorFile();
    // A first file is loaded so that the cancelled open has a state to keep.
    Open(*window, path);

    // With no answer set, the open dialog returns as cancelled.
    dialogs_.openAnswer.reset();
    Action(*window, "mFileLoad")->trigger();

    // A cancel starts no load timer and keeps the path, Samples and the four drawn points.
    EXPECT_FALSE(window->tmrDataLoad().IsActive());
    EXPECT_EQ(Panel(*window, 1), path);
    EXPECT_EQ(window->Samples().DataFilePath, path);
    EXPECT_EQ(Chart(*window).PointCount(), 4);
}

TEST_F(MainWindowLoadTest, AFileWithoutSamplesDrawsNoPointsAndStillEnablesTheExports) {
    auto window = Start();
    const QString first = WriteMonitorFile();
    Open(*window, first);
    const QString missing = dir_.filePath("missing.ZQ7");

    // The missing file raises exactly one message box, which AnswerMessageBoxes answers and
    // collects.
    EXPECT_EQ(test::AnswerMessageBoxes([&] { Open(*window, missing); }).size(), 1);

    EXPECT_EQ(Chart(*window).PointCount(), 0);
    EXPECT_EQ(Panel(*window, 1), missing);
    EXPECT_TRUE(window->Samples().LoadStartTime.isEmpty());
    // The exports stay enabled after a failed load, just as after a successful one.
    EXPECT_TRUE(Action(*window, "FT")->isEnabled());
    EXPECT_TRUE(Action(*window, "mFileSaveExcel")->isEnabled());
}

TEST_F(MainWindowLoadTest, AFileThatCannotBeReadIsToldAnEmptyOneIsNot) {
    auto window = Start();
    // A folder named like a data file makes the open fail for a reason other than absence.
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.ZQ7"));
    const struct {
        QString path;
        const char* why;  // nullptr: nothing is told
    } cases[] = {
        {dir_.filePath("folder.ZQ7"), "directory"},
        {dir_.filePath("missing.ZQ7"), "No such file"},
        {WriteFile("empty.ZQ7", ""), nullptr},
        {WriteFile("other.ZQ7", "no samples here\r\n"), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Each case first loads a good file, so the zero count below shows that the case itself
        // emptied the chart.
        Open(*window, WriteMonitorFile());
        const QStringList told = test::AnswerMessageBoxes([&] { Open(*window, c.path); });

        EXPECT_EQ(Chart(*window).PointCount(), 0);
        EXPECT_EQ(Panel(*window, 1), c.path);
        // An empty file, or a file without sample lines, draws nothing and raises no message.
        if (c.why == nullptr) {
            EXPECT_EQ(told, QStringList{});
            continue;
        }
        ASSERT_EQ(told.size(), 1);
        const QString start =
            "The file " + QDir::toNativeSeparators(c.path) + " could not be read: ";
        EXPECT_TRUE(told[0].startsWith(start)) << told[0].toStdString();
        // The reason must appear after the fixed start as a substring, matched without regard to
        // case.
        EXPECT_TRUE(told[0].contains(c.why, Qt::CaseInsensitive)) << told[0].toStdString();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(MainWindowLoadTest, LabelFormatsRelabelTheChartOnceAFileIsChosen) {
    auto window = Start();
    ChartWidget& chart = Chart(*window);

    // Nothing chosen yet: the check mark stays on Date/Time.
    Action(*window, "mGraphTimeRT")->trigger();
    // Before any file is loaded the format item changes nothing: Date/Time stays checked and the
    // axis title stays the same.
    ExpectLabelFormatChecked(*window, "mGraphTimeDT");
    EXPECT_EQ(chart.XTitle(), "Date / Time");

    Open(*window, WriteMonitorFile());
    Action(*window, "mGraphTimeRT")->trigger();
    ExpectLabelFormatChecked(*window, "mGraphTimeRT");
    // Elapsed labels count from the first sample. For example, 3725 seconds give 1:02:05, and zero
    // shows as "0".
    EXPECT_EQ(Labels(chart), (std::vector<QString>{"0", "0:00:01", "0:01:01", "1:02:05"}));
    EXPECT_EQ(chart.XTitle(), "Elapsed Time");

    Action(*window, "mGraphTimeT")->trigger();
    ExpectLabelFormatChecked(*window, "mGraphTimeT");
    EXPECT_EQ(Labels(chart),
              (std::vector<QString>{"09:08:07", "09:08:08", "09:09:08", "10:10:12"}));
    EXPECT_EQ(chart.XTitle(), "Time");

    // Choosing the checked format again keeps it checked.
    Action(*window, "mGraphTimeT")->trigger();
    ExpectLabelFormatChecked(*window, "mGraphTimeT");

    // The next load checks Date/Time again.
    Open(*window, WriteFile("second.ZQ7", "2024-02-01\t00:00:00\t7\tV\r\n"));
    ExpectLabelFormatChecked(*window, "mGraphTimeDT");
    EXPECT_EQ(Labels(chart), std::vector<QString>{"2024-02-01 00:00:00"});
    EXPECT_EQ(chart.XTitle(), "Date / Time");
}

TEST_F(MainWindowLoadTest, TheXScaleTimerDrawsTheSelectedRangeInTheCheckedFormat) {
    auto window = Start();
    Open(*window, WriteMonitorFile());
    Action(*window, "mGraphTimeRT")->trigger();

    // The selection drops the first sample, leaving three points, and elapsed time then counts
    // from 09:08:08. So 61-1 = 60 seconds gives 0:01:00 and 3725-1 = 3724 gives 1:02:04.
    window->Samples().SelStartTime = "2024-01-05 09:08:08";
    window->Samples().SelEndTime = "2024-01-05 10:10:12";
    // The timer is started directly and fires once the clock has advanced 50 ms.
    window->tmrApplyXScale().Start();
    clock_.AdvanceMs(50);

    EXPECT_FALSE(window->tmrApplyXScale().IsActive());
    EXPECT_EQ(Values(Chart(*window)), (std::vector<double>{-0.25, kNoValue, 100}));
    EXPECT_EQ(Labels(Chart(*window)), (std::vector<QString>{"0", "0:01:00", "1:02:04"}));
    // Three points at x 0 to 2 end the x range at 2.5.
    EXPECT_EQ(Chart(*window).XMax(), 2.5);
}

TEST_F(MainWindowLoadTest, TheCrosshairFollowsThePointerAndHidesOnLeaving) {
    // YDP.CFG sets two Y decimals, which the read-out pattern below checks.
    WriteCfg("YDP.CFG", " 2 \r\n");
    auto window = Start();
    Open(*window, WriteMonitorFile());
    ChartWidget& chart = Chart(*window);
    // Replot lays out the axes, so coordToPixel returns real pixel positions.
    chart.Replot();
    auto* plot = chart.findChild<QCustomPlot*>();
    ASSERT_NE(plot, nullptr);

    // A pointer over point 1 and in the middle of the plot's height.
    const QRect rect = plot->axisRect()->rect();
    // x = 1.2 lies nearest point 1, whose label 09:08:08 is expected in panel 4.
    const QPoint at(int(plot->xAxis->coordToPixel(1.2)), rect.center().y());
    QTest::mouseMove(plot, at);

    // PixelToValueY takes chart coordinates, so the pointer is mapped from the plot into the chart
    // first.
    const QPoint inChart = plot->mapTo(&chart, at);
    const double yv = chart.PixelToValueY(inChart.y());
    EXPECT_EQ(Panel(*window, 4), "2024-01-05 09:08:08");
    EXPECT_EQ(Panel(*window, 6), CrosshairYText(yv, 2));
    EXPECT_TRUE(QRegularExpression("^-?\\d*\\.\\d\\d$").match(Panel(*window, 6)).hasMatch())
        << Panel(*window, 6).toStdString();
    EXPECT_EQ(Panel(*window, 8), Panel(*window, 6));
    EXPECT_TRUE(chart.IsConstantLineVisible(0));
    EXPECT_TRUE(chart.IsConstantLineVisible(1));
    // The vertical line sits at the pointer rather than at the point. The tolerance of 0.05 covers
    // the int truncation of the pixel.
    EXPECT_NEAR(chart.ConstantLineValue(0), 1.2, 0.05);
    EXPECT_EQ(chart.ConstantLineValue(1), yv);

    QEvent leave(QEvent::Leave);
    // A Leave event hides both lines but leaves the last label in panel 4.
    QApplication::sendEvent(plot, &leave);
    EXPECT_FALSE(chart.IsConstantLineVisible(0));
    EXPECT_FALSE(chart.IsConstantLineVisible(1));
    EXPECT_EQ(Panel(*window, 4), "2024-01-05 09:08:08");

    // Right of the last point the chart holds no label.
    QTest::mouseMove(plot, QPoint(int(plot->xAxis->coordToPixel(3.6)), rect.center().y()));
    EXPECT_TRUE(chart.IsConstantLineVisible(0));
    EXPECT_EQ(Panel(*window, 4), "");
}

TEST_F(MainWindowLoadTest, TheReadOutKeepsItsExponentInItsPanelAndGoesWithItsFile) {
    auto window = Start();
    // Two equal huge samples make the read-out at the plot's centre a value near -3.3E+249.
    Open(*window, WriteFile("huge.ZQ7",
                            "2024-01-05\t10:00:00\t-3.34661354247012E+249\tV\r\n"
                            "2024-01-05\t10:00:01\t-3.34661354247012E+249\tV\r\n"));
    ChartWidget& chart = Chart(*window);
    chart.Replot();
    auto* plot = chart.findChild<QCustomPlot*>();
    ASSERT_NE(plot, nullptr);
    QTest::mouseMove(plot, plot->axisRect()->rect().center());

    // Panels 6 and 8 must keep the exponent, shorten the mantissa to at most five decimals, and
    // fit the label's inner width.
    for (const int panel : {6, 8}) {
        const auto* label = Find<QLabel>(*window, QStringLiteral("StatusBar1_Panel%1").arg(panel));
        EXPECT_TRUE(QRegularExpression("^-3\\.\\d{1,5}E\\+249$").match(label->text()).hasMatch())
            << label->text().toStdString();
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()),
                  label->contentsRect().width());
    }
    EXPECT_EQ(Panel(*window, 4), "2024-01-05 10:00:00");

    // Another file: the read-out of the one before is gone.
    Open(*window, WriteMonitorFile());
    for (const int panel : {4, 6, 8})
        EXPECT_EQ(Panel(*window, panel), "") << panel;
    EXPECT_EQ(Panel(*window, 3), "X");
    EXPECT_EQ(Panel(*window, 5), "Y");
}

TEST_F(MainWindowLoadTest, TheExportCommandsWriteTheLoadedFile) {
    auto window = Start();
    // The answer has no extension, and the text and Excel exports add .TXT and .XLS.
    dialogs_.saveAnswer = dir_.filePath("out");
    Action(*window, "FT")->trigger();
    EXPECT_TRUE(dialogs_.saveFilters.empty());  // nothing loaded: nothing asked

    Open(*window, WriteMonitorFile());
    Action(*window, "FT")->trigger();
    QFile text(dir_.filePath("out.TXT"));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_EQ(text.readAll().count("\r\n"), 5);  // the header and four samples

    Action(*window, "mFileSaveExcel")->trigger();
    EXPECT_TRUE(QFileInfo::exists(dir_.filePath("out.XLS")));

    dialogs_.saveAnswer = dir_.filePath("chart.bmp");
    Action(*window, "FG")->trigger();
    // The saved bitmap has the chart's size.
    EXPECT_EQ(QImage(dir_.filePath("chart.bmp")).size(), Chart(*window).size());
    // After the load, the text, Excel and graph commands each asked once, giving three sets of
    // filters; the first FT asked nothing.
    EXPECT_EQ(dialogs_.saveFilters.size(), 3u);
}

TEST_F(MainWindowLoadTest, SaveGraphNeverReplacesTheOpenDataFileAndAsksForOtherFiles) {
    auto window = Start();
    // F5 and F4 are pressed below, and shortcuts need an active window.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const QString data = WriteMonitorFile();
    const QByteArray dataBytes = test::ReadBytes(data);
    dialogs_.openAnswer = data;
    QTest::keyClick(window.get(), Qt::Key_F5);
    clock_.AdvanceMs(50);
    ASSERT_EQ(Chart(*window).PointCount(), 4);
    const QString notes = WriteFile("notes.txt", "keep me");
    const QString picture = dir_.filePath("old.bmp");
    ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(picture, "BMP"));
    const QString refused =
        QDir::toNativeSeparators(data) + " is the open data file and cannot be overwritten.";

    // F4 and Enter on the name the dialog offers: the data file. The dialog comes again; cancelled.
    dialogs_.queuedSaves = {data};
    // Once the queue is empty and no answer is set, the repeated dialog is cancelled.
    dialogs_.saveAnswer.reset();
    EXPECT_EQ(test::AnswerMessageBoxes([&] { QTest::keyClick(window.get(), Qt::Key_F4); }),
              QStringList{refused});
    // Two save dialogs were shown: the one refused and the one cancelled.
    EXPECT_EQ(dialogs_.saveFilters.size(), 2u);
    EXPECT_EQ(test::ReadBytes(data), dataBytes);

    // A file that is no picture is replaced only after "Overwrite?" (answered No here).
    dialogs_.queuedSaves = {data, notes};
    EXPECT_EQ(test::AnswerMessageBoxes([&] { Action(*window, "FG")->trigger(); }),
              (QStringList{refused, "not plain: Overwrite?"}));
    // After No, notes.txt keeps its bytes.
    EXPECT_EQ(test::ReadBytes(notes), "keep me");

    // An older picture is replaced without a question.
    dialogs_.queuedSaves = {picture};
    EXPECT_EQ(test::AnswerMessageBoxes([&] { Action(*window, "mFileSaveGraph")->trigger(); }),
              QStringList{});
    // The old 8-by-8 picture now has the chart's size, and the data file's bytes are unchanged.
    EXPECT_EQ(QImage(picture).size(), Chart(*window).size());
    EXPECT_EQ(test::ReadBytes(data), dataBytes);
}

TEST_F(MainWindowLoadTest, TheDataListOpensOnceAFileIsLoaded) {
    auto window = Start();
    QStringList seen;
    QTimer closer;
    // Every 10 ms the timer rejects any modal dialog and records its object name, so a trigger
    // that opens a dialog returns.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            seen.append(modal->objectName());
            modal->reject();
        }
    });
    closer.start(10);
    Action(*window, "GV")->trigger();
    // With no file loaded, GV opens no dialog.
    EXPECT_TRUE(seen.isEmpty());

    Open(*window, WriteMonitorFile());
    Action(*window, "mGraphDataList")->trigger();
    EXPECT_EQ(seen, QStringList{"frmGV_DataList"});
}

}  // namespace
}  // namespace zq7
