/*
 * Tests the data list dialog opened over a viewer window whose loaded file has four samples a
 * second apart, one of them 1E+308. Each test selects a time range on the window's samples with
 * SelectRange, opens the list with OpenList, and reads the grid back through Rows. Rows turns each
 * row into "label|value" and marks the rows painted in the selected-range colour. The tests cover
 * the two display options, how the grid and the Close button follow a resize, printing through a
 * modal preview into a PDF, and option changes made by an accessibility client.
 */
#include "viewer/ui/frmGV_DataList.h"

#include "common/grid/RgbColor.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>

#include "support/viewer/PdfReading.h"
#include "support/viewer/ViewerWindowFixture.h"
#include "support/DialogTesting.h"

namespace zq7 {
namespace {

using test::Child;

// A viewer window with a loaded file; the data list opened over its state.
class DataListDialogTest : public test::ViewerWindowTest {
protected:
    void SetUp() override {
        ViewerWindowTest::SetUp();
        window_ = Start();
        // The second sample's value, 1E+308, appears as an empty value cell in every expectation
        // below.
        Open(*window_, WriteFile("data.ZQ7",
                                 "2024-01-05\t10:00:00\t1.5\tV\r\n"
                                 "2024-01-05\t10:00:01\t1E+308\tV\r\n"
                                 "2024-01-05\t10:00:02\t-3\tV\r\n"
                                 "2024-01-05\t10:00:03\t7\tV\r\n"));
    }

    std::unique_ptr<frmGV_DataList> OpenList() {
        // The list gets the window's sample state, the fixture clock, the dialogs and a printer
        // factory that writes to list.pdf in the test folder, which the print test reads back.
        auto list = std::make_unique<frmGV_DataList>(
            ProgramFolder(dir_.path()), window_->Samples(),
            frmGV_DataList::Services{clock_, [this] { return test::PdfPrinter(Pdf()); }, dialogs_});
        list->show();
        return list;
    }

    // The shown rows as "label|value", with "|*" for a marked row.
    static QStringList Rows(QWidget& list) {
        const QAbstractItemModel* model = Child<QTableView>(list, "sprdList")->model();
        QStringList rows;
        for (int r = 0; r < model->rowCount(); ++r) {
            // A row counts as marked only if its first cell's background is exactly
            // kSelectedRangeColor; e.g. with All Data and a 10:00:01..10:00:02 range, only those
            // two rows end in "|*".
            const QColor back = model->index(r, 0).data(Qt::BackgroundRole).value<QColor>();
            rows << model->index(r, 0).data().toString() + '|' +
                        model->index(r, 1).data().toString() +
                        (back == ToQColor(kSelectedRangeColor) ? "|*" : "");
        }
        return rows;
    }

    void SelectRange(const char* start, const char* end) {
        window_->Samples().SelStartTime = start;
        window_->Samples().SelEndTime = end;
        // Setting the two range fields alone is not enough; the tests rely on starting
        // tmrApplyXScale and advancing the manual clock by 50 ms to apply the range before the
        // list opens.
        window_->tmrApplyXScale().Start();
        clock_.AdvanceMs(50);
    }

    QString Pdf() const { return dir_.filePath(QStringLiteral("list.pdf")); }

    std::unique_ptr<frmGV_Main> window_;
};

TEST_F(DataListDialogTest, OpensWithTheSelectedRangeInTheCheckedLabelFormat) {
    SelectRange("2024-01-05 10:00:01", "2024-01-05 10:00:03");
    // Triggering mGraphTimeRT changes the window's label format, so the labels below count time
    // from the range start: 10:00:01 shows as "0" and 10:00:02 as "0:00:01".
    Action(*window_, "mGraphTimeRT")->trigger();
    auto list = OpenList();

    EXPECT_EQ(list->windowTitle(), "Data List");
    EXPECT_TRUE(Child<QRadioButton>(*list, "optDispType_0")->isChecked());
    EXPECT_EQ(Child<QRadioButton>(*list, "optDispType_1")->text(), "All Data");
    const QAbstractItemModel* model = Child<QTableView>(*list, "sprdList")->model();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "Date / Time");
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "PV");
    // Vertical headers number rows from 1, so the row at index 2 is headed "3".
    EXPECT_EQ(model->headerData(2, Qt::Vertical).toString(), "3");
    // Only the three samples from 10:00:01 to 10:00:03 are listed, and this option marks none of
    // them.
    EXPECT_EQ(Rows(*list), (QStringList{"0|", "0:00:01|-3", "0:00:02|7"}));
}

TEST_F(DataListDialogTest, AllDataListsEverySampleWithTheRangeMarkedAndSwitchesBack) {
    SelectRange("2024-01-05 10:00:01", "2024-01-05 10:00:02");
    auto list = OpenList();
    // Kept so the test can check that returning to the first option rebuilds the same rows.
    const QStringList selected = Rows(*list);

    Child<QRadioButton>(*list, "optDispType_1")->click();
    // All Data lists all four samples with full stamps and marks only the two inside the range.
    EXPECT_EQ(Rows(*list), (QStringList{"2024-01-05 10:00:00|1.5", "2024-01-05 10:00:01||*",
                                        "2024-01-05 10:00:02|-3|*", "2024-01-05 10:00:03|7"}));

    Child<QRadioButton>(*list, "optDispType_0")->click();
    EXPECT_EQ(Rows(*list), selected);
    EXPECT_EQ(selected, (QStringList{"2024-01-05 10:00:01|", "2024-01-05 10:00:02|-3"}));
}

TEST_F(DataListDialogTest, TheGridAndCloseFollowTheWindowAboveTheirThresholds) {
    auto list = OpenList();
    QTableView* grid = Child<QTableView>(*list, "sprdList");
    QPushButton* close = Child<QPushButton>(*list, "btnClose");

    list->resize(500, 400);
    const QSize outer = list->frameGeometry().size();
    // The grid follows the outer frame less fixed margins: (w*15 - 345)/15 is w - 23 and (h*15 -
    // 1200)/15 is h - 80, so a 510-pixel-wide frame gives a 487-pixel-wide grid.
    EXPECT_EQ(grid->size(),
              QSize((outer.width() * 15 - 345) / 15, (outer.height() * 15 - 1200) / 15));
    // Integer division truncates here: a 510-pixel frame gives (7650 - 1460)/15 = 6190/15 = 412.
    EXPECT_EQ(close->x(), (outer.width() * 15 - 1460) / 15);

    // Each side at or below its margin keeps its size.
    const QSize kept = grid->size();
    // The ASSERT confirms that the frame really ended at or below the width margin, since the
    // frame can come out wider than the 10 pixels asked for.
    list->resize(10, 400);
    ASSERT_LE(list->frameGeometry().width() * 15, 345);
    EXPECT_EQ(grid->width(), kept.width());
    EXPECT_EQ(grid->height(), (list->frameGeometry().height() * 15 - 1200) / 15);
    // The Close button keeps its x from the 500-wide layout, because a frame at most 23 pixels
    // wide is also below the button's margin.
    EXPECT_EQ(close->x(), (outer.width() * 15 - 1460) / 15);
    const int height = grid->height();
    list->resize(500, 50);
    ASSERT_LE(list->frameGeometry().height() * 15, 1200);
    // With the height below its margin the grid keeps its height, while the width, back above its
    // margin, follows the frame again.
    EXPECT_EQ(grid->height(), height);
    EXPECT_EQ(grid->width(), (list->frameGeometry().width() * 15 - 345) / 15);

    Child<QPushButton>(*list, "btnClose")->click();
    // Close only hides the list; the unique_ptr still owns it and deletes it at the end of the
    // test.
    EXPECT_FALSE(list->isVisible());
}

TEST_F(DataListDialogTest, PrintHandsTheListToAModalPreviewWithTodaysDate) {
    SelectRange("2024-01-05 10:00:02", "2024-01-05 10:00:03");
    auto list = OpenList();
    Child<QRadioButton>(*list, "optDispType_1")->click();

    bool previewSeen = false;
    // The preview is modal, so btnPrint's click does not return until the preview closes. This
    // zero-delay timer fires inside that modal loop, finds the visible preview, records whether it
    // is modal and parentless, clicks Command1 and closes it.
    QTimer::singleShot(0, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* preview = qobject_cast<frmGV_PrintPreview*>(widget);
            if (preview == nullptr || !preview->isVisible()) continue;
            previewSeen = preview->isModal() && preview->parentWidget() == nullptr;
            Child<QPushButton>(*preview, "Command1")->click();
            preview->close();
        }
    });
    Child<QPushButton>(*list, "btnPrint")->click();

    EXPECT_TRUE(previewSeen);
    // The list stays open after printing.
    EXPECT_TRUE(list->isVisible());
    const QString text = test::PdfText(Pdf());
    // The manual clock stands at serial day 45000.
    for (const char* expected : {"Print Date : 2023-03-15", "Page #1", "2024-01-05 10:00:00",
                                 "2024-01-05 10:00:03", "-3"}) {
        // On failure the message shows the missing text together with everything extracted from
        // the PDF.
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
    }
    // The preview's settings stay on the list's grid.
    EXPECT_TRUE(list->ListPrintSettings().pageHeader.endsWith("Print Date : 2023-03-15"));
    // Printing leaves the grid's marking as it was, so the 10:00:02 row is still marked in All
    // Data.
    EXPECT_TRUE(Rows(*list).contains("2024-01-05 10:00:02|-3|*"));
}

TEST_F(DataListDialogTest, AnOptionToggledByAnAccessibilityClientRefillsTheList) {
    SelectRange("2024-01-05 10:00:02", "2024-01-05 10:00:03");
    auto list = OpenList();
    ASSERT_EQ(Rows(*list).size(), 2);

    // AccessibleToggle drives the radio button through the accessibility interface instead of a
    // click, and the list must still refill from 2 rows to all 4.
    AccessibleToggle(*Child<QRadioButton>(*list, "optDispType_1"));
    EXPECT_TRUE(Child<QRadioButton>(*list, "optDispType_1")->isChecked());
    EXPECT_EQ(Rows(*list).size(), 4);

    AccessibleToggle(*Child<QRadioButton>(*list, "optDispType_0"));
    EXPECT_TRUE(Child<QRadioButton>(*list, "optDispType_0")->isChecked());
    // Toggling the first option back lists exactly the selected range again.
    EXPECT_EQ(Rows(*list), (QStringList{"2024-01-05 10:00:02|-3", "2024-01-05 10:00:03|7"}));
}

}  // namespace
}  // namespace zq7
