/*
 * Drives the print preview dialog through its widgets as a user would, then checks what reaches
 * the grid's print settings, the page preview, the stored configuration and the PDF files written.
 * Each test gets a fresh temporary folder holding a 100-sample data file, loaded into a data list;
 * the dialog works on that list's grid target and hand-over object. Helpers find child widgets by
 * object name, type keys as real key events, emit the signals a user's action would, and collect
 * the texts of any message boxes a click raises. Prints go to a PDF file in that folder, so page
 * counts and page text can be read back.
 */
#include "viewer/ui/frmGV_PrintPreview.h"

#include "common/ui/PagePreview.h"
#include "viewer/core/DataFileLoader.h"
#include "viewer/core/DataList.h"

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

#include "support/viewer/PdfReading.h"
#include "support/viewer/ViewerWindowFixture.h"
#include "common/text/NumberText.h"
#include "support/DialogTesting.h"

namespace zq7 {
namespace {

using test::AnswerMessageBoxes;
using test::Child;

// gtest builds a new fixture for each test, so nothing one test stores or prints is seen by
// another.
class PrintPreviewDialogTest : public ::testing::Test {
protected:
    // 100 samples, one a second from 2024-03-05 14:00:00: three pages in portrait.
    void SetUp() override {
        // Each line holds a date, a time, a value of k + 0.5 and a unit, tab-separated and
        // CRLF-ended; k / 60 and k % 60 give the minutes and seconds, so k = 99 becomes 14:01:39
        // with 99.5, the last sample the print tests look for.
        QByteArray bytes;
        for (int k = 0; k < 100; ++k) {
            bytes += QStringLiteral("2024-03-05\t14:%1:%2\t%3.5\tV\r\n")
                         .arg(k / 60, 2, 10, QLatin1Char('0'))
                         .arg(k % 60, 2, 10, QLatin1Char('0'))
                         .arg(k)
                         .toLatin1();
        }
        const QString path = dir_.filePath(QStringLiteral("data.ZQ7"));
        QFile file(path);
        // A failed open ends SetUp with a fatal failure, and gtest then skips the test body.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        // The file is closed before loading, so its whole content is on disk when the loader reads
        // it.
        LoadDataFile(state_, path);
        list_.FillDataList(DataListSource::SelectedRange);
    }

    // Each preview made here prints through a PDF printer writing out.pdf in the test folder, and
    // shares the fixture's hand-over and fake dialogs, so a second preview can see what the first
    // one stored.
    std::unique_ptr<frmGV_PrintPreview> Open() {
        auto preview = std::make_unique<frmGV_PrintPreview>(
            ProgramFolder(dir_.path()), print_, [this] { return test::PdfPrinter(Pdf()); },
            dialogs_);
        preview->show();
        return preview;
    }

    QString Pdf() const { return dir_.filePath(QStringLiteral("out.pdf")); }
    QString ConfigFile() const { return dir_.filePath(QStringLiteral("PrintPreView.CFG")); }

    // Reads the stored file back through a separate config object, as the next opening would;
    // Combo1 is emptied first so it holds only what LoadPreviewSettings loads, not the struct's
    // starting value.
    PreviewFields Stored() const {
        PrintPreviewConfig config{ProgramFolder(dir_.path())};
        PreviewFields fields;
        fields.Combo1.clear();
        config.LoadPreviewSettings(QStringLiteral("Data List"), fields);
        return fields;
    }

    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so the
    // signal is emitted by hand to reach the dialog's handler.
    static void Choose(QWidget& dialog, const char* combo, const QString& text) {
        auto* box = Child<QComboBox>(dialog, combo);
        box->setCurrentIndex(box->findText(text));
        emit box->activated(box->currentIndex());
    }
    static QLineEdit* Field(QWidget& dialog, const char* name) {
        return Child<QLineEdit>(dialog, name);
    }
    // selectAll makes the keys replace the whole text, and keyClicks sends real key events, so the
    // field's character filter runs on each one; no editingFinished is sent, so checks made when
    // an edit ends do not run.
    static void Type(QWidget& dialog, const char* name, const QString& keys) {
        QLineEdit* field = Field(dialog, name);
        field->selectAll();
        QTest::keyClicks(field, keys);
    }
    // Types into the field and ends the edit, as leaving the field does.
    static void Enter(QWidget& dialog, const char* name, const QString& keys) {
        Type(dialog, name, keys);
        emit Field(dialog, name)->editingFinished();
    }
    static QString Label(QWidget& dialog, const char* name) {
        return Child<QLabel>(dialog, name)->text();
    }
    // Clicks the named button while AnswerMessageBoxes answers any message box it opens; the
    // returned list is empty when the click raised none, which many tests assert.
    static QStringList Click(QWidget& dialog, const char* name) {
        return AnswerMessageBoxes([&] { Child<QAbstractButton>(dialog, name)->click(); });
    }

    // Members are declared in dependency order: the data list reads state_, the grid target prints
    // the list, and the hand-over points at the target, so reordering them would build one from a
    // member not yet constructed.
    QTemporaryDir dir_;
    test::FakeCommonDialog dialogs_;
    SampleState state_;
    DataList list_{state_};
    // The grid target carries the print settings the dialog writes, such as margins, orientation,
    // page range and job name, which the tests read back.
    GridPrintTarget target_{list_, {}};
    // The second text is the print date line the dialog puts into the page header and empties on
    // closing.
    PrintHandOver print_{&target_, QStringLiteral("Data List"),
                         QStringLiteral("Print Date : 2024-03-05")};
};

TEST_F(PrintPreviewDialogTest, OpensWithTheDesignValuesAndCountsThePages) {
    auto preview = Open();

    EXPECT_EQ(preview->windowTitle(), "Print Preview");
    EXPECT_EQ(Child<QComboBox>(*preview, "Combo1")->currentText(), "WHOLE PAGE");
    // Six view types are listed, and WHOLE PAGE shows first in a fresh folder.
    EXPECT_EQ(Child<QComboBox>(*preview, "Combo1")->count(), 6);
    EXPECT_EQ(Child<QComboBox>(*preview, "Combo2")->currentText(), "100");
    for (const char* name : {"txtMagin_0", "txtMagin_1", "txtMagin_2", "txtMagin_3",
                             "txtMultiCnt_0", "txtMultiCnt_1"}) {
        EXPECT_EQ(Field(*preview, name)->text(), "0") << name;
    }
    // optPaperDir_1 is portrait and PageOption_0 prints all pages, which keeps the range fields
    // disabled.
    EXPECT_TRUE(Child<QRadioButton>(*preview, "optPaperDir_1")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(*preview, "PageOption_0")->isChecked());
    EXPECT_FALSE(Field(*preview, "txtStartPage")->isEnabled());
    EXPECT_EQ(Field(*preview, "txtEndPage")->text(), "1");
    EXPECT_EQ(Label(*preview, "lblCurrPage"), "1");
    // The 100 samples fill 3 portrait pages at zero margins; the label and the preview's own page
    // count must agree.
    EXPECT_EQ(Label(*preview, "lblTotPage"), "3");
    EXPECT_EQ(Child<PagePreview>(*preview, "vaSpreadPreview1")->PageCount(), 3);
    EXPECT_EQ(target_.settings.jobName, "Print");
    // The header built for the grid ends with the hand-over's print date text.
    EXPECT_TRUE(target_.settings.pageHeader.endsWith("/rPage #/p/nPrint Date : 2024-03-05"));
    // Opening stores nothing.
    EXPECT_FALSE(QFile::exists(ConfigFile()));
}

TEST_F(PrintPreviewDialogTest, EachViewTypeEnablesOnlyItsOwnGroupAndIsStored) {
    auto preview = Open();
    auto* view = Child<PagePreview>(*preview, "vaSpreadPreview1");
    // Counts set here are applied only when MULTIPLE PAGE is chosen, which the check after the
    // loop relies on.
    Field(*preview, "txtMultiCnt_0")->setText("2");
    Field(*preview, "txtMultiCnt_1")->setText("1");
    struct Case {
        const char* text;
        bool percent, multiple;
    };
    const Case cases[] = {
        {"MULTIPLE PAGE", false, true}, {"PERCENTAGE", true, false},
        {"NORMAL SIZE", false, false},  {"PAGE WIDTH", false, false},
        {"PAGE HEIGHT", false, false},  {"WHOLE PAGE", false, false},
    };
    // Each choice enables the zoom group only for PERCENTAGE and the page-count group only for
    // MULTIPLE PAGE, sets the view type ViewTypeOf maps the text to, and stores the text at once.
    for (const Case& c : cases) {
        Choose(*preview, "Combo1", c.text);
        EXPECT_EQ(Child<QComboBox>(*preview, "Combo2")->isEnabled(), c.percent) << c.text;
        EXPECT_EQ(Child<QLabel>(*preview, "lblPercent")->isEnabled(), c.percent) << c.text;
        for (const char* name :
             {"txtMultiCnt_0", "txtMultiCnt_1", "Command2", "lblMultiCnt_0", "lblMultiEA_1"}) {
            EXPECT_EQ(Child<QWidget>(*preview, name)->isEnabled(), c.multiple) << c.text << name;
        }
        EXPECT_EQ(static_cast<int>(view->GetViewType()), *ViewTypeOf(c.text)) << c.text;
        EXPECT_EQ(Stored().Combo1, c.text);
    }
    // The loop ended on WHOLE PAGE, so choosing MULTIPLE PAGE again applies the counts set
    // earlier: 2 across from txtMultiCnt_0 and 1 down from txtMultiCnt_1.
    Choose(*preview, "Combo1", "MULTIPLE PAGE");
    EXPECT_EQ(view->PagesAcross(), 2);
    EXPECT_EQ(view->PagesDown(), 1);

    // A typed text that is no view type leaves the view and disables both groups.
    Child<QComboBox>(*preview, "Combo1")->setCurrentText("BIG");
    // Combo1 accepts typed text; since BIG is no view type, the stored value also stays on the
    // last valid one.
    emit Child<QComboBox>(*preview, "Combo1")->activated(0);
    EXPECT_EQ(view->GetViewType(), PagePreview::ViewType::MultiplePage);
    EXPECT_FALSE(Child<QWidget>(*preview, "Command2")->isEnabled());
    EXPECT_EQ(Stored().Combo1, "MULTIPLE PAGE");

    // The zoom from Combo2 reaches the preview and the store as soon as it is chosen.
    Choose(*preview, "Combo1", "PERCENTAGE");
    Choose(*preview, "Combo2", "50");
    EXPECT_EQ(view->Zoom(), 50);
    EXPECT_EQ(Stored().Combo2, "50");
}

TEST_F(PrintPreviewDialogTest, TypedNonDigitsVanishFromMarginsAndPageCounts) {
    auto preview = Open();
    Type(*preview, "txtMagin_0", "1a5");
    EXPECT_EQ(Field(*preview, "txtMagin_0")->text(), "15");
    // txtMagin_3 keeps at most three digits, so the last two keys are dropped.
    Type(*preview, "txtMagin_3", "12345");
    EXPECT_EQ(Field(*preview, "txtMagin_3")->text(), "123");
    // The filter acts on setText as well as on typing, so text set by code loses its letters too.
    Field(*preview, "txtMultiCnt_1")->setText("x3y");
    EXPECT_EQ(Field(*preview, "txtMultiCnt_1")->text(), "3");
}

TEST_F(PrintPreviewDialogTest, ThePageRangeStaysWithinThePages) {
    auto preview = Open();
    Click(*preview, "PageOption_2");
    ASSERT_TRUE(Field(*preview, "txtStartPage")->isEnabled());
    ASSERT_TRUE(Field(*preview, "txtEndPage")->isEnabled());

    // When its edit ends, the start page is held between 1 and the page count of 3: 9 becomes 3
    // and 0 becomes 1.
    Enter(*preview, "txtStartPage", "9");
    EXPECT_EQ(Field(*preview, "txtStartPage")->text(), "3");
    Enter(*preview, "txtStartPage", "0");
    EXPECT_EQ(Field(*preview, "txtStartPage")->text(), "1");
    Enter(*preview, "txtStartPage", "2");
    // An end below the start is raised to the start, here 1 to 2.
    Enter(*preview, "txtEndPage", "1");
    EXPECT_EQ(Field(*preview, "txtEndPage")->text(), "2");

    // Going back to all pages disables the range fields again.
    Click(*preview, "PageOption_0");
    EXPECT_FALSE(Field(*preview, "txtStartPage")->isEnabled());
}

TEST_F(PrintPreviewDialogTest, APageNumberIsCheckedWhenItsEditEnds) {
    auto preview = Open();
    // Wide margins leave room for a few rows a page: more than 12 pages.
    Type(*preview, "txtMagin_0", "120");
    // Typed margins change the page count only once Command3 applies them.
    Type(*preview, "txtMagin_1", "120");
    Click(*preview, "Command3");
    // With at least 13 pages, ends of 12 and 10 can stand as typed.
    ASSERT_GE(NumberPrefix(Label(*preview, "lblTotPage")), 13);
    Click(*preview, "PageOption_2");
    Enter(*preview, "txtStartPage", "7");

    const struct {
        const char* field;
        const char* keys;
        const char* typed;  // while the edit goes on
        const char* taken;  // once it ends
    } cases[] = {
        {"txtEndPage", "12", "12", "12"},
        {"txtEndPage", "5", "5", "7"},
        {"txtEndPage", "x1y0", "10", "10"},
        {"txtStartPage", "999", "999", nullptr},
    };
    // While keys go in, the field keeps what was typed minus its letters; only editingFinished
    // checks the number, raising end 5 to the start of 7 and holding start 999 to the total page
    // count.
    for (const auto& c : cases) {
        Type(*preview, c.field, c.keys);
        EXPECT_EQ(Field(*preview, c.field)->text(), c.typed) << c.field << " " << c.keys;
        emit Field(*preview, c.field)->editingFinished();
        const QString taken =
            c.taken ? QString::fromLatin1(c.taken) : Label(*preview, "lblTotPage");
        EXPECT_EQ(Field(*preview, c.field)->text(), taken) << c.field << " " << c.keys;
    }
}

// A page count the preview cannot show is first shown as the count it can; the next click applies
// it. The boxes always show the counts in use, a stored "0" too.
TEST_F(PrintPreviewDialogTest, APageCountOutOfBoundsIsShownHeldBeforeItIsApplied) {
    auto preview = Open();
    auto* view = Child<PagePreview>(*preview, "vaSpreadPreview1");
    Choose(*preview, "Combo1", "MULTIPLE PAGE");
    // The counts were never stored in this fresh folder, yet the boxes show 1 and 1, the counts
    // the preview uses.
    EXPECT_EQ(Field(*preview, "txtMultiCnt_0")->text(), "1");
    EXPECT_EQ(Field(*preview, "txtMultiCnt_1")->text(), "1");
    Field(*preview, "txtMultiCnt_0")->setText("2");
    Field(*preview, "txtMultiCnt_1")->setText("2");
    // Command2 applies the typed counts to the preview.
    Click(*preview, "Command2");
    ASSERT_EQ(view->PagesAcross(), 2);

    Field(*preview, "txtMultiCnt_0")->setText("0");
    Field(*preview, "txtMultiCnt_1")->setText("99");
    // Out-of-range counts are first only shown held: 0 across becomes 1, and 99 down becomes
    // kMaxPagesAcross, the same limit as across, while the preview stays at 2 by 2.
    Click(*preview, "Command2");
    EXPECT_EQ(Field(*preview, "txtMultiCnt_0")->text(), "1");
    EXPECT_EQ(Field(*preview, "txtMultiCnt_1")->text(),
              QString::number(PagePreview::kMaxPagesAcross));
    EXPECT_EQ(view->PagesAcross(), 2);
    EXPECT_EQ(view->PagesDown(), 2);
    // The second click applies the held counts.
    Click(*preview, "Command2");
    EXPECT_EQ(view->PagesAcross(), 1);
    EXPECT_EQ(view->PagesDown(), PagePreview::kMaxPagesAcross);
}

TEST_F(PrintPreviewDialogTest, APrintOfAPageRangeOutOfBoundsShowsItHeldAndTheNextPrintPrintsIt) {
    auto preview = Open();
    // Wide margins: more than 12 pages.
    Type(*preview, "txtMagin_0", "120");
    Type(*preview, "txtMagin_1", "120");
    Click(*preview, "Command3");
    Click(*preview, "PageOption_2");
    // Each case applies a margin, sets the range with setText, which sends no editingFinished, and
    // prints twice: the first Print only shows the held range and writes nothing, the second
    // prints it.
    const struct {
        const char* start;
        const char* end;
        const char* margin;  // applied before the Print
        int shownStart;
        int shownEnd;
    } cases[] = {
        // Still being typed: the end below the start.
        {"2", "1", "120", 2, 2},
        // Both beyond the pages left after narrower margins.
        {"10", "12", "0", 3, 3},
        {"", "", "0", 1, 1},
    };
    // At 0 mm margins the data fits on 3 pages, so 10 to 12 is held to 3 to 3, and empty fields
    // are held to page 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + "-" + c.end + " at " + c.margin + " mm");
        Type(*preview, "txtMagin_0", c.margin);
        Type(*preview, "txtMagin_1", c.margin);
        Click(*preview, "Command3");
        Field(*preview, "txtStartPage")->setText(c.start);
        Field(*preview, "txtEndPage")->setText(c.end);
        // The old PDF is removed so the first click can be shown to write nothing.
        QFile::remove(Pdf());

        EXPECT_TRUE(Click(*preview, "Command1").isEmpty());
        EXPECT_EQ(Field(*preview, "txtStartPage")->text(), QString::number(c.shownStart));
        EXPECT_EQ(Field(*preview, "txtEndPage")->text(), QString::number(c.shownEnd));
        EXPECT_FALSE(QFileInfo::exists(Pdf()));

        EXPECT_TRUE(Click(*preview, "Command1").isEmpty());
        // Each held range spans one page, so the PDF has a single page showing the held start.
        EXPECT_EQ(target_.settings.printRange, (PageSpan{c.shownStart, c.shownEnd}));
        EXPECT_EQ(test::PdfInfo(Pdf(), "Pages"), "1");
        EXPECT_TRUE(test::PdfText(Pdf()).contains(QStringLiteral("Page #%1").arg(c.shownStart)));
    }
}

TEST_F(PrintPreviewDialogTest, EnterInAPageFieldShowsTheHeldNumberAndPrintsNothing) {
    auto preview = Open();
    // The window must be active for setFocus and the key events below to reach the field.
    preview->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(preview.get()));
    Click(*preview, "PageOption_2");
    QLineEdit* start = Field(*preview, "txtStartPage");
    start->setFocus();
    Type(*preview, "txtStartPage", "7");

    // Return ends the edit: 7 is held to the 3 pages, and the key press does not start a print.
    QTest::keyClick(start, Qt::Key_Return);
    EXPECT_EQ(start->text(), "3");
    // A click on Print leaves the field's editing open: the held number shows first.
    Type(*preview, "txtStartPage", "8");
    // A mouse click on Print while the start field is still being edited only shows the held 3;
    // the field keeps focus and nothing is printed.
    QTest::mouseClick(Child<QPushButton>(*preview, "Command1"), Qt::LeftButton);
    EXPECT_EQ(start->text(), "3");
    EXPECT_TRUE(start->hasFocus());
    EXPECT_FALSE(QFileInfo::exists(Pdf()));
}

TEST_F(PrintPreviewDialogTest, AppliedMarginsChangeThePagesAndComeBackAtTheNextOpening) {
    {
        auto preview = Open();
        Type(*preview, "txtMagin_0", "100");
        Type(*preview, "txtMagin_1", "10");
        // Typed margins take effect only when applied.
        EXPECT_EQ(Label(*preview, "lblTotPage"), "3");
        EXPECT_TRUE(Click(*preview, "Command3").isEmpty());
        // Applied margins reach the grid at 56.7 per millimetre: 100 gives 5670 at the top and 10
        // gives 567 at the bottom, and the data then needs 5 pages.
        EXPECT_DOUBLE_EQ(target_.settings.marginTop, 5670);
        EXPECT_DOUBLE_EQ(target_.settings.marginBottom, 567);
        EXPECT_EQ(Label(*preview, "lblTotPage"), "5");
        EXPECT_EQ(Child<PagePreview>(*preview, "vaSpreadPreview1")->PageCount(), 5);
        // Every stored change stores all fields, also those not applied.
        Field(*preview, "txtFooter")->setText("typed");
        Click(*preview, "Command3");
    }
    // The first preview was destroyed at the closing brace, so the stored file is read after it is
    // gone.
    const PreviewFields stored = Stored();
    EXPECT_EQ(stored.txtMagin[0], "100");
    EXPECT_EQ(stored.txtFooter, "typed");

    // A new preview shows the stored margins already applied, giving 5 pages without another
    // Command3.
    auto again = Open();
    EXPECT_EQ(Field(*again, "txtMagin_0")->text(), "100");
    EXPECT_EQ(Field(*again, "txtMagin_1")->text(), "10");
    EXPECT_EQ(Field(*again, "txtFooter")->text(), "typed");
    EXPECT_EQ(Label(*again, "lblTotPage"), "5");
}

TEST_F(PrintPreviewDialogTest, PrintingAllPagesWritesEveryPageWithHeaderAndFooter) {
    auto preview = Open();
    Type(*preview, "txtHeader", "Line Check");
    // Return in the header field stores the header at once.
    QTest::keyClick(Field(*preview, "txtHeader"), Qt::Key_Return);
    EXPECT_EQ(Stored().txtHeader, "Line Check");
    Field(*preview, "txtFooter")->setText("Plant 7");
    // The footer set by code is taken by Command5 with no message raised.
    EXPECT_TRUE(Click(*preview, "Command5").isEmpty());

    EXPECT_TRUE(Click(*preview, "Command1").isEmpty());

    // All 3 pages are printed, and the PDF title is the grid's job name.
    EXPECT_EQ(test::PdfInfo(Pdf(), "Pages"), "3");
    EXPECT_EQ(test::PdfInfo(Pdf(), "Title"), "Print");
    const QString first = test::PdfText(Pdf(), 1);
    // Page 1 carries the header, page number, print date, footer, column titles and samples from
    // 0.5 up to at least 42.5, but not the last sample at 14:01:39.
    for (const char* text : {"Line Check", "Page #1", "Print Date : 2024-03-05", "Plant 7",
                             "Date / Time", "PV", "2024-03-05 14:00:00", "0.5", "42.5"}) {
        EXPECT_TRUE(first.contains(text)) << text << "\n" << first.toStdString();
    }
    EXPECT_FALSE(first.contains("14:01:39"));
    const QString last = test::PdfText(Pdf(), 3);
    EXPECT_TRUE(last.contains("Page #3"));
    EXPECT_TRUE(last.contains("2024-03-05 14:01:39"));
    EXPECT_TRUE(last.contains("99.5"));
}

TEST_F(PrintPreviewDialogTest, PrintingAPartPrintsThosePagesOnly) {
    auto preview = Open();
    Click(*preview, "PageOption_2");
    Enter(*preview, "txtStartPage", "2");
    Enter(*preview, "txtEndPage", "3");

    EXPECT_TRUE(Click(*preview, "Command1").isEmpty());

    // Only pages 2 and 3 go into the PDF, and its first page is page 2.
    EXPECT_EQ(target_.settings.printRange, (PageSpan{2, 3}));
    EXPECT_EQ(test::PdfInfo(Pdf(), "Pages"), "2");
    EXPECT_TRUE(test::PdfText(Pdf(), 1).contains("Page #2"));
    EXPECT_FALSE(test::PdfText(Pdf()).contains("Page #1"));
}

TEST_F(PrintPreviewDialogTest, ACancelledPrintLeavesNoFileAndTheFileBeforeAsItWas) {
    auto preview = Open();
    // Cancel on the print's progress window as soon as it shows; the pages printed by then.
    const auto printCancelled = [&] {
        int printed = -1;
        QTimer canceller;
        QObject::connect(&canceller, &QTimer::timeout, [&] {
            auto* progress = preview->findChild<QProgressDialog*>();
            if (progress == nullptr || !progress->isVisible() || printed >= 0) return;
            EXPECT_EQ(progress->labelText(), "Printing - Click Cancel to quit");
            printed = progress->value();
            QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
        });
        canceller.start(0);
        // The timer lives only inside this call, so it stops polling once the print returns.
        EXPECT_TRUE(Click(*preview, "Command1").isEmpty());
        return printed;
    };
    const auto files = [&] {
        return QDir(dir_.path()).entryList(QDir::Files).join(" ").toStdString();
    };
    const std::string before = files();

    // Cancelled after 1 or 2 of the 3 pages, the print leaves neither out.pdf nor any other new
    // file in the folder.
    const int printed = printCancelled();
    EXPECT_GE(printed, 1);
    EXPECT_LT(printed, 3);
    EXPECT_FALSE(QFileInfo::exists(Pdf()));
    EXPECT_EQ(files(), before);

    ASSERT_TRUE(Click(*preview, "Command1").isEmpty());
    ASSERT_EQ(test::PdfInfo(Pdf(), "Pages"), "3");
    QFile whole(Pdf());
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    whole.close();
    // Cancelling over an existing out.pdf leaves its bytes unchanged, and the folder gains nothing
    // but out.pdf.
    printCancelled();
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    EXPECT_TRUE(whole.readAll() == bytes);
    EXPECT_EQ(files(), before + " out.pdf");
}

TEST_F(PrintPreviewDialogTest, APrintToAFileNeverReplacesTheOpenDataFile) {
    const QString data = dir_.filePath(QStringLiteral("data.ZQ7"));
    QFile file(data);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    // The last argument marks data.ZQ7 as the open data file; the printer aims at ./data.ZQ7,
    // another spelling of the same path, which is refused all the same.
    frmGV_PrintPreview preview(
        ProgramFolder(dir_.path()), print_,
        [this] { return test::PdfPrinter(dir_.filePath(QStringLiteral("./data.ZQ7"))); }, dialogs_,
        data);
    preview.show();

    // The message names the path as given, in native separators, and the data file keeps its
    // bytes.
    EXPECT_EQ(Click(preview, "Command1"),
              QStringList{QDir::toNativeSeparators(dir_.filePath(QStringLiteral("./data.ZQ7"))) +
                          " is the open data file and cannot be overwritten."});
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
}

TEST_F(PrintPreviewDialogTest, LandscapeTurnsThePaperAndIsStored) {
    auto preview = Open();
    Click(*preview, "optPaperDir_0");

    EXPECT_EQ(target_.settings.orientation, kLandscape);
    // Landscape puts the 100 samples on 4 pages instead of 3, and the choice is stored at once.
    EXPECT_EQ(Label(*preview, "lblTotPage"), "4");
    EXPECT_TRUE(Stored().landscape);
    Click(*preview, "Command1");
    EXPECT_EQ(test::PdfInfo(Pdf(), "Pages"), "4");
    // 842 by 595 points puts the wider side across the page.
    EXPECT_TRUE(test::PdfInfo(Pdf(), "Page size").startsWith("842 x 595 pts"))
        << test::PdfInfo(Pdf(), "Page size").toStdString();

    // A second preview, opened while the first is still alive, restores landscape from the store
    // and shares target_ with the first.
    auto again = Open();
    EXPECT_TRUE(Child<QRadioButton>(*again, "optPaperDir_0")->isChecked());

    // Options changed by an accessibility client's Toggle take effect as a click's do.
    for (const char* option : {"optPaperDir_1", "PageOption_2"}) {
        // The Toggle action goes through the accessibility interface rather than a click, yet
        // portrait is applied and stored, and the range fields are enabled.
        QAccessibleInterface* face =
            QAccessible::queryAccessibleInterface(Child<QRadioButton>(*again, option));
        ASSERT_NE(face, nullptr);
        face->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    }
    EXPECT_EQ(target_.settings.orientation, kPortrait);
    EXPECT_EQ(Label(*again, "lblTotPage"), "3");
    EXPECT_FALSE(Stored().landscape);
    EXPECT_TRUE(Field(*again, "txtStartPage")->isEnabled());
}

TEST_F(PrintPreviewDialogTest, ClosingEmptiesThePrintDateAndKeepsTheSettingsOnTheGrid) {
    auto preview = Open();
    // txtMagin_2 is the left margin: 20 applied gives 1134 on the grid, which closing leaves in
    // place.
    Type(*preview, "txtMagin_2", "20");
    Click(*preview, "Command3");
    // Closing hides the window and empties the hand-over's print date text.
    Click(*preview, "btnClose");

    EXPECT_FALSE(preview->isVisible());
    EXPECT_EQ(print_.PrintDateText, "");
    EXPECT_DOUBLE_EQ(target_.settings.marginLeft, 1134);
}

TEST_F(PrintPreviewDialogTest, AFailedStoreIsReportedAndTheWindowKeepsItsSettings) {
    // A folder with the config file's name makes storing fail.
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("PrintPreView.CFG")));
    auto preview = Open();
    Type(*preview, "txtMagin_0", "30");

    // Exactly one error message is raised; the typed 30 stays in the field and is still applied,
    // as 1701 on the grid at 56.7 per millimetre.
    const QStringList messages = Click(*preview, "Command3");

    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("75 : Path/File access error ("))
        << messages[0].toStdString();
    EXPECT_EQ(Field(*preview, "txtMagin_0")->text(), "30");
    EXPECT_DOUBLE_EQ(target_.settings.marginTop, 1701);
}

TEST_F(PrintPreviewDialogTest, WithoutAPrinterThePagesGoToAChosenPdfFile) {
    // The PDF offer checked below appears only on a machine with no printers.
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this machine has printers";
    // A data file whose name a PDF file could have.
    const QString data = dir_.filePath(QStringLiteral("log.pdf"));
    ASSERT_TRUE(QFile::copy(dir_.filePath(QStringLiteral("data.ZQ7")), data));
    frmGV_PrintPreview preview(ProgramFolder(dir_.path()), print_,
                               &frmGV_PrintPreview::DefaultPrinter, dialogs_, data);
    preview.show();
    const QString pdf = dir_.filePath(QStringLiteral("list.PDF"));
    // Answers every question with the given button and returns the texts asked, in order.
    const auto print = [&](QMessageBox::StandardButton answer) {
        QStringList asked;
        for (const test::Question& question : test::AnswerQuestions(
                 answer, [&] { Child<QAbstractButton>(preview, "Command1")->click(); })) {
            asked << question.text;
        }
        return asked;
    };
    const QString offer = QStringLiteral("No printer is available. Save the print as a PDF file?");
    // The save answer has no extension, yet the file written is list.PDF.
    dialogs_.saveAnswer = dir_.filePath(QStringLiteral("list"));

    // Declining the offer asks nothing more and writes no file.
    EXPECT_EQ(print(QMessageBox::No), QStringList{offer});
    EXPECT_FALSE(QFileInfo::exists(pdf));

    // The open data file is refused, and the save dialog comes again.
    dialogs_.queuedSaves = {dir_.filePath(QStringLiteral("./log.pdf"))};
    // The first queued save names the data file and is refused; the save dialog then returns
    // saveAnswer, and all 3 pages go to list.PDF.
    EXPECT_EQ(print(QMessageBox::Yes),
              (QStringList{offer, QDir::toNativeSeparators(dir_.filePath("./log.pdf")) +
                                      " is the open data file and cannot be overwritten."}));
    EXPECT_EQ(dialogs_.saveFilters.back(), "PDF File(*.PDF)|*.PDF");
    EXPECT_EQ(test::PdfInfo(pdf, "Pages"), "3");
    EXPECT_TRUE(test::PdfText(pdf, 1).contains("Page #1"));
    EXPECT_TRUE(test::PdfText(pdf, 1).contains("2024-03-05 14:00:00"));
    EXPECT_TRUE(test::PdfText(pdf, 3).contains("2024-03-05 14:01:39"));

    // The next print asks again, and replaces the file only after "Overwrite?".
    Click(preview, "PageOption_2");
    Enter(preview, "txtStartPage", "2");
    Enter(preview, "txtEndPage", "2");
    // With list.PDF already there, Yes answers both the offer and Overwrite?, and page 2 alone
    // replaces the file.
    EXPECT_EQ(print(QMessageBox::Yes), (QStringList{offer, "Overwrite?"}));
    EXPECT_EQ(test::PdfInfo(pdf, "Pages"), "1");
    EXPECT_TRUE(test::PdfText(pdf).contains("Page #2"));
}

}  // namespace
}  // namespace zq7
