/*
 * Tests the viewer's export commands: saving the samples as text or as an Excel workbook, saving
 * the chart as a BMP picture, printing the chart, and running long work behind a progress dialog.
 * A fake CommonDialog gives each save dialog a queued answer or a fixed one and records every
 * filter it was shown with. An event filter counts how often the wait label is shown. The fixture
 * runs under a German C locale with two samples, one of them 1E+308, in samples.ZQ7, and keeps
 * that file's bytes so every test can prove the open data file was never overwritten.
 * ChartExportTest adds a drawn chart and a grid of margins, and checks the printed output with the
 * pdfinfo, pdftotext and pdftoppm programs.
 */
#include "viewer/ui/ExportCommands.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <clocale>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/viewer/ExcelReadBack.h"
#include "support/viewer/ExportSamples.h"
#include "support/viewer/PdfReading.h"
#include "common/text/NumberText.h"
#include "common/ui/ChartWidget.h"
#include "support/DialogTesting.h"
#include "support/TestFiles.h"
#include "viewer/ui/CommonDialog.h"
#include "viewer/ui/ExportProgressDialog.h"

namespace zq7 {
namespace {

using test::AnswerMessageBoxes;
using test::AnswerQuestions;
using test::Question;
using test::ReadBytes;

// The save dialog's answers, set by the test: first those queued, then `answer` every time; the
// filters it was shown with are kept.
class SaveDialog final : public CommonDialog {
public:
    // Open and colour dialogs always come back cancelled; only the save dialog is scripted.
    std::optional<QString> ShowOpen(const QString&) override { return std::nullopt; }
    std::optional<Rgb> ShowColor(Rgb) override { return std::nullopt; }
    // The filter is recorded before answering, so a test can count how often the dialog came up,
    // including a second showing after a refusal. Queued answers are used first, then answer, and
    // an unset answer acts as Cancel.
    std::optional<QString> ShowSave(const QString& filter) override {
        filters.push_back(filter);
        if (queued.empty()) return answer;
        const QString first = queued.front();
        queued.pop_front();
        return first;
    }

    std::deque<QString> queued;
    // Left unset, every save dialog is cancelled, which CancellingTheSaveDialogDoesNothing relies
    // on.
    std::optional<QString> answer;
    std::vector<QString> filters;
};

// Counts the times a widget is shown.
class ShowCounter final : public QObject {
public:
    explicit ShowCounter(QWidget& widget) { widget.installEventFilter(this); }
    int shows = 0;

protected:
    // Returning false lets the Show event still reach the widget; the filter only counts it.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) ++shows;
        return false;
    }
};

using SaveCommand = void (*)(CommonDialog&, const SampleState&, QLabel&);

class ExportCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The C library as the program runs for a user with a decimal comma.
        previousLocale_ = std::setlocale(LC_ALL, nullptr);
        // The earlier locale was copied into a std::string before this call because setlocale may
        // overwrite the buffer it returned. TearDown restores that locale even when this ASSERT
        // ends SetUp early.
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "scripts/install-deps";
        // window_ is the label's parent and deletes it. The starting text lets
        // CancellingTheSaveDialogDoesNothing prove that no command touched the label.
        lblMSG_ = new QLabel(QStringLiteral("Data Loading ..."), &window_);
        lblMSG_->hide();
        window_.show();
        test::LoadSamples(state_, dir_,
                          {{"2024-01-05 10:00:00", "12.34"}, {"2024-01-05 10:00:01", "1E+308"}});
        // This path is the file the samples came from, which every save and print must refuse to
        // overwrite.
        state_.DataFilePath = Path("samples.ZQ7");
        // The data file's bytes before any command, compared with the file after each refusal.
        dataBytes_ = ReadBytes(state_.DataFilePath);
    }
    void TearDown() override { std::setlocale(LC_ALL, previousLocale_.c_str()); }

    QString Path(const char* name) const { return dir_.filePath(QLatin1String(name)); }

    // Declared first so that the temporary folder is removed only after the members that use its
    // files.
    QTemporaryDir dir_;
    SampleState state_;
    SaveDialog dialogs_;
    QWidget window_;
    QLabel* lblMSG_ = nullptr;
    std::string previousLocale_;
    QByteArray dataBytes_;
};

// Each data line is 30 characters: the 19-character stamp, then the value right-aligned, e.g. six
// spaces before "12.34". The value keeps a decimal point under the German locale, and every line
// ends in CR LF.
const QByteArray kTextExport =
    "Date/Time                   PV\r\n"
    "2024-01-05 10:00:00      12.34\r\n"
    "2024-01-05 10:00:01     1E+108\r\n";

TEST_F(ExportCommandsTest, SaveToTextWritesTheRangeUnderTheNameWithItsExtension) {
    // A name without an extension, so the command must append .TXT.
    dialogs_.answer = Path("out");
    const ShowCounter counter(*lblMSG_);

    // AnswerMessageBoxes returns the texts of the message boxes raised during the call, and a
    // successful save raises none.
    EXPECT_EQ(AnswerMessageBoxes([&] { SaveToText(dialogs_, state_, *lblMSG_); }), QStringList{});

    EXPECT_EQ(dialogs_.filters, std::vector<QString>{"Text File(*.TXT)|*.TXT"});
    EXPECT_EQ(ReadBytes(Path("out.TXT")), kTextExport);
    // The wait label was shown exactly once, is hidden again afterwards, and keeps the saving
    // text.
    EXPECT_EQ(counter.shows, 1);
    EXPECT_FALSE(lblMSG_->isVisible());
    EXPECT_EQ(lblMSG_->text(), "Please wait. Data saving...");
}

TEST_F(ExportCommandsTest, SaveToExcelWritesTheWorkbookWithNumbersUnderAnyLocale) {
    // A name ending in .xlsx is not taken as having the Excel extension, so the file is written to
    // out.xlsx.XLS.
    dialogs_.answer = Path("out.xlsx");
    const ShowCounter counter(*lblMSG_);

    EXPECT_EQ(AnswerMessageBoxes([&] { SaveToExcel(dialogs_, state_, *lblMSG_); }), QStringList{});

    EXPECT_EQ(dialogs_.filters, std::vector<QString>{"Excel File(*.XLS)|*.XLS"});
    // Values are stored as number cells although the C locale writes a decimal comma, and Data1 is
    // both the only sheet and the active one.
    EXPECT_EQ(test::ReadWorkbook(Path("out.xlsx.XLS")),
              (QStringList{"sheets Data1", "active Data1", "Data1 rows 3", "A1 s 'Date/Time'",
                           "B1 s 'PV'", "A2 s '2024-01-05 10:00:00'", "B2 n 12.34",
                           "A3 s '2024-01-05 10:00:01'", "B3 n 1e+108"}));
    EXPECT_EQ(counter.shows, 1);
    EXPECT_FALSE(lblMSG_->isVisible());
}

TEST_F(ExportCommandsTest, CancellingTheSaveDialogDoesNothing) {
    const ShowCounter counter(*lblMSG_);
    // With answer unset every dialog is cancelled, so none of the three commands writes a file or
    // shows the wait label.
    for (const SaveCommand save : {&SaveToText, &SaveToExcel}) {
        save(dialogs_, state_, *lblMSG_);
    }
    // window_ becomes the chart's parent and deletes it.
    SaveGraph(dialogs_, *new ChartWidget(&window_), state_.DataFilePath);

    EXPECT_EQ(dialogs_.filters.size(), 3u);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"samples.ZQ7"});
    EXPECT_EQ(counter.shows, 0);
    EXPECT_EQ(lblMSG_->text(), "Data Loading ...");
}

TEST_F(ExportCommandsTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysYes) {
    // Each existing name already carries its command's extension, in either case, so it is used as
    // typed. newStart holds the bytes a fresh file of that kind begins with.
    const struct {
        SaveCommand save;
        const char* file;
        QByteArray newStart;
    } commands[] = {{&SaveToText, "old.TXT", "Date/Time"}, {&SaveToExcel, "OLD.xls", "PK"}};
    for (const auto& command : commands) {
        const QString file = Path(command.file);
        test::WriteBytes(file, "old");
        dialogs_.answer = file;

        // Answering No leaves the old bytes alone after exactly one Confirm question, a Yes/No
        // question with Yes as the default.
        const std::vector<Question> no =
            AnswerQuestions(QMessageBox::No, [&] { command.save(dialogs_, state_, *lblMSG_); });
        ASSERT_EQ(no.size(), 1u) << command.file;
        EXPECT_EQ(no[0].title, "Confirm");
        EXPECT_EQ(no[0].text, "Overwrite?");
        EXPECT_TRUE(no[0].yesNo);
        EXPECT_TRUE(no[0].yesDefault);
        EXPECT_EQ(ReadBytes(file), "old");

        // Answering Yes replaces the file. The text export starts with "Date/Time", and the
        // workbook starts with "PK" as a zip archive does.
        EXPECT_EQ(
            AnswerQuestions(QMessageBox::Yes, [&] { command.save(dialogs_, state_, *lblMSG_); })
                .size(),
            1u);
        EXPECT_TRUE(ReadBytes(file).startsWith(command.newStart)) << command.file;
    }
    // The replaced text file holds exactly the fresh export, with none of the old bytes left.
    EXPECT_EQ(ReadBytes(Path("old.TXT")), kTextExport);
}

TEST_F(ExportCommandsTest, AFileThatCannotBeWrittenIsTold) {
    for (const SaveCommand save : {&SaveToText, &SaveToExcel}) {
        // The folder "missing" does not exist, so the write fails after the extension has been
        // appended.
        dialogs_.answer = Path("missing/out");
        const QStringList messages = AnswerMessageBoxes([&] { save(dialogs_, state_, *lblMSG_); });

        ASSERT_EQ(messages.size(), 1);
        // The message names the file with native separators, and its extension follows the final
        // dot.
        EXPECT_TRUE(messages[0].startsWith("The data could not be saved to " +
                                           QDir::toNativeSeparators(Path("missing/out."))))
            << messages[0].toStdString();
        // A failed save still hides the wait label.
        EXPECT_FALSE(lblMSG_->isVisible());
    }
}

TEST_F(ExportCommandsTest, LongWorkShowsItsProgressWithTheHourglassAndLetsTheWindowsRepaint) {
    bool eventsRan = false;
    QProgressDialog* shown = nullptr;
    Qt::CursorShape cursor = Qt::ArrowCursor;

    lblMSG_->setText(QStringLiteral("Please wait. Data saving..."));
    // The label starts visible with the saving text, as the save commands leave it. The test can
    // then check that the progress dialog takes over both the label's text and its place.
    lblMSG_->show();
    bool twoSigns = false;

    // RunWithProgress calls the work with a progress callback and returns the work's WriteResult.
    // Here the work reads the cursor, reports steps 0 to 10, and inspects the progress dialog once
    // it appears.
    const WriteResult result = RunWithProgress(
        *lblMSG_,
        [&](const ExportProgress& progress) {
            // A zero-delay timer set inside the work fires only if events are processed while the
            // work runs, which eventsRan checks afterwards.
            QTimer::singleShot(0, [&eventsRan] { eventsRan = true; });
            if (const QCursor* override = QGuiApplication::overrideCursor())
                cursor = override->shape();
            for (int step = 0; step <= 10; ++step) {
                progress(step, 10);
                for (QWidget* widget : QApplication::topLevelWidgets()) {
                    auto* dialog = qobject_cast<QProgressDialog*>(widget);
                    if (dialog != nullptr && dialog->isVisible()) shown = dialog;
                }
                // The label must be hidden whenever the dialog is visible, so the user never sees
                // two wait messages at once.
                if (shown != nullptr && lblMSG_->isVisible()) twoSigns = true;
                // Neither Escape nor closing the window stops the work half way.
                if (shown != nullptr && step == 5) {
                    QTest::keyClick(shown, Qt::Key_Escape);
                    shown->close();
                    EXPECT_TRUE(shown->isVisible());
                    EXPECT_FALSE(shown->wasCanceled());
                }
            }
            if (shown != nullptr) {
                EXPECT_EQ(shown->labelText(), "Please wait. Data saving...");
                EXPECT_EQ(shown->windowModality(), Qt::ApplicationModal);
                // Having no push button means the dialog has no Cancel button that could stop the
                // work.
                EXPECT_EQ(shown->findChild<QPushButton*>(), nullptr);
                // The last report, step 10 of 10, leaves the bar full.
                EXPECT_EQ(shown->value(), shown->maximum());
            }
            return WriteResult{true, {}};
        },
        0);

    EXPECT_TRUE(result.ok);
    EXPECT_NE(shown, nullptr);
    EXPECT_FALSE(twoSigns) << "the label and the dialog both asked to wait";
    EXPECT_TRUE(eventsRan);
    // The wait cursor was set while the work ran and is removed afterwards, so no override cursor
    // remains.
    EXPECT_EQ(cursor, Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // No visible progress dialog remains once the call returns.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(qobject_cast<QProgressDialog*>(widget) && widget->isVisible());
    }
}

class ChartExportTest : public ExportCommandsTest {
protected:
    void SetUp() override {
        ExportCommandsTest::SetUp();
        chart_ = new ChartWidget(&window_);
        chart_->resize(800, 450);
        chart_->SetTitle(QStringLiteral("Furnace 3"));
        chart_->SetXTitle(QStringLiteral("Date / Time"));
        chart_->SetSeriesLegend(QStringLiteral("PV"));
        chart_->SetData({1, 3, 2, 5}, {"a", "b", "c", "d"});
        chart_->show();
        chart_->Replot();
        // Margins are read from column 1 of rows 6 to 9. The print test expects these values as
        // 10, 20, 30 and 40 mm margins on the page.
        hsm_.SetText(6, 1, QStringLiteral("10"));  // top
        hsm_.SetText(7, 1, QStringLiteral("20"));  // bottom
        hsm_.SetText(8, 1, QStringLiteral("30"));  // left
        hsm_.SetText(9, 1, QStringLiteral("40"));  // right
    }

    // Runs a program and returns its output.
    static QString Run(const QString& program, const QStringList& arguments) {
        // Waits up to 60 seconds. A timeout or a non-zero exit code shows up as a failure of the
        // calling test, with stderr in the message, and the output is returned either way.
        QProcess process;
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    QStringList PrintToPdf(const QString& pdf) {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // PrintChart gets the open data file's path so it can refuse a printer output file that
        // leads to that file. The returned list holds the texts of any message boxes.
        return AnswerMessageBoxes(
            [&] { PrintChart(*chart_, hsm_, printer, dialogs_, state_.DataFilePath); });
    }

    ChartWidget* chart_ = nullptr;
    Grid hsm_{9, 1};
};

TEST_F(ChartExportTest, SaveGraphReplacesAPictureUnderTheNameAsTypedWithoutAQuestion) {
    // An older picture, under a name without extension.
    const QString file = Path("chart");
    // A real 8x8 BMP stored under a name without an extension, so the command must recognise an
    // existing picture by its content.
    ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(file, "BMP"));
    dialogs_.answer = file;

    // No question is asked: the picture is replaced and keeps the name as typed, with no extension
    // appended.
    EXPECT_EQ(AnswerMessageBoxes([&] { SaveGraph(dialogs_, *chart_, state_.DataFilePath); }),
              QStringList{});

    EXPECT_EQ(dialogs_.filters, std::vector<QString>{"BMP FILES(*.BMP)|*.BMP"});
    EXPECT_TRUE(ReadBytes(file).startsWith("BM"));
    const QImage picture(file, "BMP");
    // The saved picture has the chart widget's pixel size, 800 by 450.
    EXPECT_EQ(picture.size(), chart_->size());
}

TEST_F(ChartExportTest, SaveGraphAsksBeforeItReplacesAFileThatIsNoPicture) {
    // Text that merely begins as a picture does.
    for (const char* name : {"notes.txt", "BMtext.BMP"}) {
        SCOPED_TRACE(name);
        const QString file = Path(name);
        // Both the .txt name and the .BMP name must be asked about, so the check looks past both
        // the extension and the first bytes.
        test::WriteBytes(file, "BM old");
        dialogs_.answer = file;

        const std::vector<Question> no =
            AnswerQuestions(QMessageBox::No, [&] { SaveGraph(dialogs_, *chart_, {}); });
        ASSERT_EQ(no.size(), 1u);
        EXPECT_EQ(no[0].title, "Confirm");
        EXPECT_EQ(no[0].text, "Overwrite?");
        EXPECT_TRUE(no[0].yesNo);
        EXPECT_TRUE(no[0].yesDefault);
        EXPECT_EQ(ReadBytes(file), "BM old");

        EXPECT_EQ(
            AnswerQuestions(QMessageBox::Yes, [&] { SaveGraph(dialogs_, *chart_, {}); }).size(),
            1u);
        // After Yes, the file decodes as a BMP of the chart's size.
        EXPECT_EQ(QImage(file, "BMP").size(), chart_->size());
    }
}

TEST_F(ChartExportTest, NoExportOrPrintWritesOverTheOpenDataFile) {
    // Names that lead to the data file: itself, another spelling, a link, a name the extension
    // turns into it.
    QDir(dir_.path()).mkdir("sub");
    // link.XLS and text.TXT are symbolic links to the data file. With sub created above,
    // sub/../samples.ZQ7 also resolves to the data file.
    ASSERT_TRUE(QFile::link(state_.DataFilePath, Path("link.XLS")));
    ASSERT_TRUE(QFile::link(state_.DataFilePath, Path("text.TXT")));
    const QString refused = QDir::toNativeSeparators(state_.DataFilePath) +
                            " is the open data file and cannot be overwritten.";
    // The graph is saved to the data file itself, through sub/.., and through a link. The text
    // export goes to "text", which the appended .TXT turns into the link text.TXT, and the Excel
    // export goes to "link", which becomes link.XLS.
    const struct {
        const char* command;
        std::function<void()> save;
        QString chosen;
    } cases[] = {
        {"graph", [&] { SaveGraph(dialogs_, *chart_, state_.DataFilePath); }, state_.DataFilePath},
        {"graph", [&] { SaveGraph(dialogs_, *chart_, state_.DataFilePath); },
         Path("sub/../samples.ZQ7")},
        {"graph", [&] { SaveGraph(dialogs_, *chart_, state_.DataFilePath); }, Path("link.XLS")},
        {"text", [&] { SaveToText(dialogs_, state_, *lblMSG_); }, Path("text")},
        {"excel", [&] { SaveToExcel(dialogs_, state_, *lblMSG_); }, Path("link")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        // The dialog comes again after the message; the second time the user cancels.
        dialogs_.filters.clear();
        // The refused name is queued and answer is reset, so the second dialog is cancelled and
        // the command ends.
        dialogs_.queued = {c.chosen};
        dialogs_.answer.reset();

        const QStringList messages = AnswerMessageBoxes(c.save);

        ASSERT_EQ(messages.size(), 1) << c.command;
        EXPECT_TRUE(messages[0].endsWith("is the open data file and cannot be overwritten."))
            << messages[0].toStdString();
        // Two recorded filters mean the save dialog came back after the refusal.
        EXPECT_EQ(dialogs_.filters.size(), 2u) << c.command;
        // The data file stays byte-for-byte unchanged after every refusal.
        EXPECT_EQ(ReadBytes(state_.DataFilePath), dataBytes_) << c.command;
    }

    // Another name after the refusal is saved.
    dialogs_.queued = {state_.DataFilePath};
    // After the refused name, answer supplies chart.BMP, which the same call saves, and the
    // refusal is the only message.
    dialogs_.answer = Path("chart.BMP");
    EXPECT_EQ(AnswerMessageBoxes([&] { SaveGraph(dialogs_, *chart_, state_.DataFilePath); }),
              QStringList{refused});
    EXPECT_TRUE(ReadBytes(Path("chart.BMP")).startsWith("BM"));

    // A print to a file never replaces it either.
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    // A printer whose output file resolves to the data file is refused too, and the message gives
    // the path as written, with native separators.
    printer.setOutputFileName(Path("sub/../samples.ZQ7"));
    EXPECT_EQ(AnswerMessageBoxes(
                  [&] { PrintChart(*chart_, hsm_, printer, dialogs_, state_.DataFilePath); }),
              QStringList{QDir::toNativeSeparators(Path("sub/../samples.ZQ7")) +
                          " is the open data file and cannot be overwritten."});
    EXPECT_EQ(ReadBytes(state_.DataFilePath), dataBytes_);
}

TEST_F(ChartExportTest, AGraphThatCannotBeSavedIsTold) {
    dialogs_.answer = Path("missing/chart.BMP");

    // The message gives the path with native separators and ends with a period.
    EXPECT_EQ(AnswerMessageBoxes([&] { SaveGraph(dialogs_, *chart_, state_.DataFilePath); }),
              QStringList{"The graph could not be saved to " +
                          QDir::toNativeSeparators(Path("missing/chart.BMP")) + "."});
}

TEST_F(ChartExportTest, PrintPutsTheChartOnOneLandscapePageWithinTheMargins) {
    const QString pdf = Path("chart.pdf");

    EXPECT_EQ(PrintToPdf(pdf), QStringList{});

    const QString info = Run("pdfinfo", {pdf});
    // pdfinfo must report exactly one page.
    EXPECT_TRUE(info.contains(QRegularExpression("Pages: +1\n"))) << info.toStdString();
    const QRegularExpressionMatch size =
        QRegularExpression("Page size: +([0-9.]+) x ([0-9.]+) pts").match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    const double width = NumberPrefix(size.captured(1));
    const double height = NumberPrefix(size.captured(2));
    // A page wider than it is high means landscape.
    EXPECT_GT(width, height);
    const QString text = Run("pdftotext", {pdf, "-"});
    for (const char* shown : {"Furnace 3", "Date / Time", "PV"}) {
        EXPECT_TRUE(text.contains(shown)) << shown << " in " << text.toStdString();
    }

    // At 72 dpi a pixel is a point; the chart's background marks the area it fills.
    Run("pdftoppm", {"-r", "72", "-png", "-singlefile", pdf, Path("page")});
    const QImage page(Path("page.png"));
    ASSERT_FALSE(page.isNull());
    QRect filled;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            // filled grows to the bounding box of every non-white pixel, which is the area the
            // chart covers on the page.
            if (page.pixel(x, y) != qRgb(255, 255, 255)) filled |= QRect(x, y, 1, 1);
        }
    }
    // Millimetres to points: 0.03937 inches per millimetre times 72 points per inch, so 10 mm is
    // about 28.35 points.
    const auto points = [](double mm) { return mm * 0.03937 * 72; };
    // Each margin may be off by up to 1.5 points, to allow for rounding to whole pixels.
    EXPECT_NEAR(filled.top(), points(10), 1.5);
    // bottom() and right() are the last filled row and column, so the bottom and right margins
    // subtract one more pixel from the page edge.
    EXPECT_NEAR(height - filled.bottom() - 1, points(20), 1.5);
    EXPECT_NEAR(filled.left(), points(30), 1.5);
    EXPECT_NEAR(width - filled.right() - 1, points(40), 1.5);
}

TEST_F(ChartExportTest, MarginsThatAreNoNumberPrintWithoutMargin) {
    for (int col = 6; col <= 9; ++col)
        hsm_.SetText(col, 1, col == 6 ? "" : "mm");
    const QString pdf = Path("chart.pdf");

    EXPECT_EQ(PrintToPdf(pdf), QStringList{});

    Run("pdftoppm", {"-r", "72", "-png", "-singlefile", pdf, Path("page")});
    const QImage page(Path("page.png"));
    ASSERT_FALSE(page.isNull());
    // Non-white top-left and bottom-right pixels show that the chart reaches the page edges, so no
    // margin was applied.
    for (const QPoint corner : {QPoint(0, 0), QPoint(page.width() - 1, page.height() - 1)}) {
        EXPECT_NE(page.pixel(corner), qRgb(255, 255, 255));
    }
}

TEST_F(ChartExportTest, APrintThatCannotBeMadeIsTold) {
    // Margins that leave no room on the paper, and one too large to be a number.
    for (const char* margin : {"200", "1E+999"}) {
        hsm_.SetText(8, 1, QString::fromLatin1(margin));
        hsm_.SetText(9, 1, QString::fromLatin1(margin));
        EXPECT_EQ(PrintToPdf(Path("chart.pdf")), QStringList{"The chart could not be printed."})
            << margin;
    }
}

TEST_F(ChartExportTest, WithoutAPrinterThePrintIsOfferedAsAPdfFile) {
    // Skipped where a printer exists, since the PDF offer only appears when there is none.
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this machine has a printer";
    const Question offer{"Confirm", "No printer is available. Save the print as a PDF file?", true,
                         true};
    const auto printOnSystemDefault = [&](QMessageBox::StandardButton answer,
                                          const QString& dataFile) {
        // A default-constructed printer, made anew for each call.
        QPrinter systemDefault;
        const std::vector<Question> asked = AnswerQuestions(
            answer, [&] { PrintChart(*chart_, hsm_, systemDefault, dialogs_, dataFile); });
        // Each print asks for its own file.
        EXPECT_EQ(systemDefault.outputFileName(), "");
        return asked;
    };
    dialogs_.answer = Path("chart");

    // Answering No to the offer shows no save dialog and writes no PDF.
    EXPECT_EQ(printOnSystemDefault(QMessageBox::No, state_.DataFilePath),
              std::vector<Question>{offer});
    EXPECT_TRUE(dialogs_.filters.empty());
    EXPECT_FALSE(QFileInfo::exists(Path("chart.PDF")));

    // A name that leads to the open data file is refused, and the save dialog comes again.
    const QString pdfData = Path("log.pdf");
    // log.pdf is a copy of the data file and is passed as the open data file, so a name with the
    // PDF extension can be checked against it. "./log.pdf" is another spelling of the same file.
    QFile::copy(state_.DataFilePath, pdfData);
    dialogs_.queued = {Path("./log.pdf")};
    // Yes to the offer, then the queued name is refused, then answer's "chart" is saved as
    // chart.PDF.
    const std::vector<Question> asked = printOnSystemDefault(QMessageBox::Yes, pdfData);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], offer);
    // The refusal is recorded as the second question, and it names the path as typed, with native
    // separators.
    EXPECT_EQ(asked[1].text, QDir::toNativeSeparators(Path("./log.pdf")) +
                                 " is the open data file and cannot be overwritten.");
    EXPECT_EQ(dialogs_.filters,
              (std::vector<QString>{"PDF File(*.PDF)|*.PDF", "PDF File(*.PDF)|*.PDF"}));
    EXPECT_EQ(ReadBytes(pdfData), dataBytes_);

    // The file holds the page the printer would have been given.
    const QString printed = Path("printed.pdf");
    // A direct print to PDF of the same chart with the same margins is the reference for the
    // offered file.
    EXPECT_EQ(PrintToPdf(printed), QStringList{});
    EXPECT_EQ(test::PdfText(Path("chart.PDF")), test::PdfText(printed));
    EXPECT_EQ(test::PdfInfo(Path("chart.PDF"), "Pages"), "1");
    EXPECT_EQ(test::PdfInfo(Path("chart.PDF"), "Page size"), test::PdfInfo(printed, "Page size"));
    const QImage page = test::PdfPagePicture(Path("chart.PDF"));
    EXPECT_FALSE(page.isNull());
    // The two rendered pages must match pixel for pixel.
    EXPECT_EQ(page, test::PdfPagePicture(printed));

    // The same name again: the file is replaced only after "Overwrite?".
    EXPECT_EQ(printOnSystemDefault(QMessageBox::Yes, state_.DataFilePath).size(), 2u);
}

}  // namespace
}  // namespace zq7
