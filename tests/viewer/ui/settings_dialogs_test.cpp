/*
 * Tests the viewer's settings dialogs against a started main window: Y scale, Y decimals, X label
 * angle, graph title, print margins and display enable. Each test shows a dialog through the
 * fixture, fills its fields as a user would, and presses OK, Cancel or Close. It then checks three
 * places: the main chart, the window's in-memory ChartSettings, and what a fresh ChartSettings
 * reads back from the CFG files in the fixture's folder. Previews are expected to follow edits
 * while the main chart waits for OK. Some tests remove the CFG folder to see how saving fails and
 * what still holds for the run.
 */
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "support/viewer/ViewerWindowFixture.h"
#include "common/text/NumberText.h"
#include "common/ui/GridView.h"
#include "support/DialogTesting.h"
#include "support/TestFiles.h"
#include "support/TypeText.h"
#include "viewer/core/ChartSettings.h"
#include "viewer/core/ChartSettingsEdits.h"
#include "viewer/ui/frmGV_DispEnable.h"
#include "viewer/ui/frmGV_GHeader.h"
#include "viewer/ui/frmGV_PMargin.h"
#include "viewer/ui/frmGV_XAngle.h"
#include "viewer/ui/frmGV_YResolve.h"
#include "viewer/ui/frmGV_YScale.h"

namespace zq7 {
namespace {

// Starts a main window before each test. The helpers find a dialog's widgets by object name and
// read back the CFG files under the fixture's folder dir_.
class SettingsDialogsTest : public test::ViewerWindowTest {
protected:
    void SetUp() override {
        ViewerWindowTest::SetUp();
        // window_ must exist before any Show, since every dialog here is built on its settings and
        // chart.
        window_ = Start();
    }

    // A dialog on the window's settings and chart, shown without waiting for it.
    template <typename Dialog>
    std::unique_ptr<Dialog> Show() {
        // Passing the window's own settings and chart lets the tests see an accepted dialog reach
        // MainChart() and Settings().
        auto dialog = std::make_unique<Dialog>(window_->Settings(), window_->Chart());
        dialog->show();
        return dialog;
    }

    static QLineEdit* Entry(QWidget& dialog, const char* name) {
        return Find<QLineEdit>(dialog, name);
    }
    // Types into the field and ends the edit, as leaving the field does.
    static void Edit(QWidget& dialog, const char* name, const QString& text) {
        QLineEdit* entry = Entry(dialog, name);
        entry->setText(text);
        // QLineEdit::setText does not emit editingFinished, so without this emit the previews in
        // the Y scale and X angle tests would not update.
        emit entry->editingFinished();
    }
    static void Click(QWidget& dialog, const char* button) {
        Find<QPushButton>(dialog, button)->click();
    }

    QByteArray Cfg(const char* name) const {
        // Returns raw bytes, so tests can compare exact spacing and the trailing CRLF.
        return test::ReadBytes(dir_.filePath(QStringLiteral("CFG/") + name));
    }
    // The settings as the next start reads them.
    std::unique_ptr<ChartSettings> Restarted() const {
        // A new ChartSettings on the same folder sees only what was written to disk, not the
        // window's in-memory state.
        auto settings = std::make_unique<ChartSettings>(ProgramFolder(dir_.path()));
        // The tests read sprdHSM from the result only after this load.
        settings->LoadScaleTitle();
        return settings;
    }

    ChartSettings& Settings() { return window_->Settings(); }
    ChartWidget& MainChart() { return window_->Chart(); }

    std::unique_ptr<frmGV_Main> window_;
};

TEST_F(SettingsDialogsTest, YScaleShowsTheAxisPreviewsEditsAndSetsItOnOk) {
    // Columns 5 and 6 are filled first, so the test can check that OK rewrites the scale columns
    // and leaves these two as they were.
    Settings().sprdHSM.SetText(5, 1, "Oven");
    Settings().sprdHSM.SetText(6, 1, "10");
    auto dialog = Show<frmGV_YScale>();
    EXPECT_EQ(dialog->windowTitle(), "Y-axis Scale");
    // With no stored scale the fields show the chart's 0 to 100, with the three decimals that
    // YResolve starts on.
    EXPECT_EQ(Entry(*dialog, "txtPSV_0")->text(), "0.000");
    EXPECT_EQ(Entry(*dialog, "txtPSV_1")->text(), "100.000");
    EXPECT_TRUE(Entry(*dialog, "txtMV_0")->isHidden());
    EXPECT_TRUE(Entry(*dialog, "txtMV_1")->isHidden());
    const ChartWidget& preview = *Find<ChartWidget>(*dialog, "Chart1");
    EXPECT_EQ(preview.YMax(), 100);

    // Only the preview follows the edit; the main chart keeps 100 until OK.
    Edit(*dialog, "txtPSV_1", "50");
    EXPECT_EQ(preview.YMin(), 0);
    EXPECT_EQ(preview.YMax(), 50);
    EXPECT_EQ(MainChart().YMax(), 100);

    Click(*dialog, "btnOK");

    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // OK switches fitting off, so later draws keep this scale instead of fitting the axis to the
    // data.
    EXPECT_FALSE(MainChart().IsYFitted());
    EXPECT_EQ(MainChart().YMin(), 0);
    EXPECT_EQ(MainChart().YMax(), 50);
    // Column 1 keeps the text as it was shown (0.000) and column 2 the text as typed (50). Columns
    // 3 and 4 stay empty, and 5 and 6 keep the values set above.
    const QStringList row{"0.000", "50", "", "", "Oven", "10"};
    for (int col = 1; col <= 6; ++col) {
        EXPECT_EQ(Settings().sprdHSM.Text(col, 1), row[col - 1]) << col;
        // Each column must match both in memory and after a reload from disk.
        EXPECT_EQ(Restarted()->sprdHSM.Text(col, 1), row[col - 1]) << col;
    }

    // The next draw keeps the stored scale.
    Open(*window_, WriteFile("a.ZQ7", "2024-01-05\t10:00:00\t500\tV\r\n"));
    // A reading of 500 would widen a fitted axis, so a YMax still at 50 shows that the stored
    // scale won.
    EXPECT_EQ(MainChart().YMax(), 50);

    // Cancel changes nothing.
    auto cancelled = Show<frmGV_YScale>();
    // The stored 50 comes back formatted with three decimals.
    EXPECT_EQ(Entry(*cancelled, "txtPSV_1")->text(), "50.000");
    Edit(*cancelled, "txtPSV_0", "-20");
    Click(*cancelled, "btnCancel");
    EXPECT_EQ(MainChart().YMin(), 0);
    // Column 1 still holds the accepted 0.000, not the cancelled -20.
    EXPECT_EQ(Settings().sprdHSM.Text(1, 1), "0.000");
}

TEST_F(SettingsDialogsTest, YResolveChecksTheDecimalsInForce) {
    auto dialog = Show<frmGV_YResolve>();
    EXPECT_EQ(dialog->windowTitle(), "Y-axis Resolve");
    // The captions show the digits 1234 at each count of decimals from 0 to 4, padded to a common
    // width.
    const char* captions[] = {"  1234 (Decimal : 0)", " 123.4 (Decimal : 1)",
                              " 12.34 (Decimal : 2)", " 1.234 (Decimal : 3)",
                              "0.1234 (Decimal : 4)"};
    for (int i = 0; i < 5; ++i) {
        const auto* option = Find<QRadioButton>(*dialog, QStringLiteral("optResolve_%1").arg(i));
        EXPECT_EQ(option->text(), captions[i]);
        // Option 3 starts checked, which matches the three decimals the Y scale fields show by
        // default.
        EXPECT_EQ(option->isChecked(), i == 3) << i;
        // Option 4 exists but stays hidden; the next test shows that 4 decimals still survive an
        // OK.
        EXPECT_EQ(option->isHidden(), i == 4) << i;
    }

    Find<QRadioButton>(*dialog, "optResolve_2")->click();
    Click(*dialog, "btnOK");

    EXPECT_EQ(Settings().YDecimals, 2);
    EXPECT_EQ(MainChart().YDecimals(), 2);
    // YDP.CFG holds the count with a space on each side and a CRLF, compared byte for byte.
    EXPECT_EQ(Cfg("YDP.CFG"), " 2 \r\n");
    // A fresh dialog reads the stored 2 back and checks its option.
    EXPECT_TRUE(Find<QRadioButton>(*Show<frmGV_YResolve>(), "optResolve_2")->isChecked());
}

TEST_F(SettingsDialogsTest, YResolveKeepsDecimalsItHasNoVisibleOptionFor) {
    // Option 4 is hidden, and 7 and -1 have no option at all. In each case OK must leave the value
    // as it was.
    for (const std::int32_t decimals : {4, 7, -1}) {
        SCOPED_TRACE(decimals);
        Settings().YDecimals = decimals;
        auto dialog = Show<frmGV_YResolve>();
        for (int i = 0; i < 5; ++i) {
            const auto* option =
                Find<QRadioButton>(*dialog, QStringLiteral("optResolve_%1").arg(i));
            // For 7 and -1 no option is checked; for 4 only the hidden one is.
            EXPECT_EQ(option->isChecked(), i == decimals) << i;
        }
        Click(*dialog, "btnOK");
        // OK with no visible choice keeps the decimals rather than resetting them to a default.
        EXPECT_EQ(Settings().YDecimals, decimals);
        EXPECT_EQ(MainChart().YDecimals(), decimals);
    }
}

TEST_F(SettingsDialogsTest, XAnglePreviewsTheAngleAndStoresItOnOk) {
    auto dialog = Show<frmGV_XAngle>();
    EXPECT_EQ(dialog->windowTitle(), "X Label Angle");
    EXPECT_EQ(Entry(*dialog, "txtAngle")->text(), "0");
    const ChartWidget& preview = *Find<ChartWidget>(*dialog, "Chart1");

    Edit(*dialog, "txtAngle", "45");
    // The preview takes 45 while the main chart stays at 0 until OK.
    EXPECT_EQ(preview.XLabelAngle(), 45);
    EXPECT_EQ(MainChart().XLabelAngle(), 0);
    Click(*dialog, "btnOK");

    EXPECT_EQ(Settings().XLabelAngle, 45);
    EXPECT_EQ(MainChart().XLabelAngle(), 45);
    // XAngle.CFG stores the angle as plain text followed by CRLF.
    EXPECT_EQ(Cfg("XAngle.CFG"), "45\r\n");

    auto again = Show<frmGV_XAngle>();
    EXPECT_EQ(Entry(*again, "txtAngle")->text(), "45");
    // setText gets past the three-character limit that typing meets, and emits no editingFinished.
    // OK still stores 999 as it stands in the field.
    Entry(*again, "txtAngle")->setText("999");
    Click(*again, "btnOK");
    EXPECT_EQ(Settings().XLabelAngle, 999);
    EXPECT_EQ(Cfg("XAngle.CFG"), "999\r\n");

    auto cancelled = Show<frmGV_XAngle>();
    Edit(*cancelled, "txtAngle", "10");
    Click(*cancelled, "btnCancel");
    // Cancel keeps the 999 from the previous OK.
    EXPECT_EQ(Settings().XLabelAngle, 999);
}

TEST_F(SettingsDialogsTest, FieldsTakeOnlyWhatTheyAllow) {
    auto angle = Show<frmGV_XAngle>();
    // The margin dialog takes only the settings, not the chart.
    auto margins = std::make_unique<frmGV_PMargin>(Settings());
    margins->show();
    auto scale = Show<frmGV_YScale>();
    // Each case is typed key by key into a cleared field and must leave the accepted text. The
    // angle takes at most three characters and a leading minus, with no point: 123456 leaves 123
    // and 4.5 leaves 45. Margins take one decimal place and no minus or comma: 10.55 leaves 10.5
    // and -2 leaves 2. PSV takes a minus and three decimals but no exponent: -2.30623 leaves
    // -2.306 and 1E+5 leaves 15.
    const struct {
        QWidget& dialog;
        const char* field;
        const char* keys;
        const char* taken;
    } cases[] = {
        {*angle, "txtAngle", "123456", "123"}, {*angle, "txtAngle", "-45", "-45"},
        {*angle, "txtAngle", "4.5", "45"},     {*angle, "txtAngle", "abc", ""},
        {*margins, "txtMarginT", "abc", ""},   {*margins, "txtMarginT", "10.55", "10.5"},
        {*margins, "txtMarginB", "1,5", "15"}, {*margins, "txtMarginL", "-2", "2"},
        {*scale, "txtPSV_0", "abc", ""},       {*scale, "txtPSV_0", "-2.30623", "-2.306"},
        {*scale, "txtPSV_1", "1E+5", "15"},
    };
    for (const auto& c : cases) {
        QLineEdit* entry = Entry(c.dialog, c.field);
        // Clearing first stops the field's current text from counting against its length limit or
        // its decimals.
        entry->clear();
        QTest::keyClicks(entry, QLatin1String(c.keys));
        EXPECT_EQ(entry->text(), c.taken) << c.field << " " << c.keys;
    }

    // The angle reads back as typed at the next start.
    Entry(*angle, "txtAngle")->clear();
    // The typed 123456 is cut to 123, and that is what a new start reads from XAngle.CFG.
    QTest::keyClicks(Entry(*angle, "txtAngle"), "123456");
    Click(*angle, "btnOK");
    ChartSettings restarted{ProgramFolder(dir_.path())};
    EXPECT_EQ(restarted.LoadXLabelAngle(), 123);
}

TEST_F(SettingsDialogsTest, YScaleShowsAFittedBoundWithTheYDecimalsFromItsFirstDigit) {
    // Without HSM.CFG every draw fits the Y axis to the data.
    Open(*window_, WriteFile("a.ZQ7",
                             "2024-01-05\t10:00:00\t2.4062374245\tV\r\n"
                             "2024-01-05\t10:00:01\t7.1913\tV\r\n"));
    // The axis is fitted before the dialog opens, so its fields show the fitted bounds and not a
    // stored scale.
    ASSERT_TRUE(MainChart().IsYFitted());
    auto dialog = Show<frmGV_YScale>();
    for (const char* name : {"txtPSV_0", "txtPSV_1"}) {
        const QLineEdit* entry = Entry(*dialog, name);
        const QString text = entry->text();
        // Counts the digits after the point, e.g. "2.406": a size of 5 with the point at 1 gives 5
        // - 1 - 1 = 3.
        EXPECT_EQ(text.size() - text.indexOf('.') - 1, 3) << text.toStdString();
        // QLineEdit::setText leaves the cursor at the end, so the dialog must move it back to 0.
        EXPECT_EQ(entry->cursorPosition(), 0) << name;
    }
    // YBoundText with 3 decimals must reproduce both fields from the chart's fitted minimum and
    // maximum.
    EXPECT_EQ(Entry(*dialog, "txtPSV_0")->text(), YBoundText(MainChart().YMin(), 3));
    EXPECT_EQ(Entry(*dialog, "txtPSV_1")->text(), YBoundText(MainChart().YMax(), 3));

    // OK unchanged sets the axis to the bounds shown.
    const QString min = Entry(*dialog, "txtPSV_0")->text();
    Click(*dialog, "btnOK");
    EXPECT_FALSE(MainChart().IsYFitted());
    // The axis takes the rounded bound as shown, and column 1 stores that same text.
    EXPECT_EQ(MainChart().YMin(), NumberPrefix(min));
    EXPECT_EQ(Settings().sprdHSM.Text(1, 1), min);
}

TEST_F(SettingsDialogsTest, GraphTitleSetsAndClearsTheTitle) {
    auto dialog = Show<frmGV_GHeader>();
    EXPECT_EQ(dialog->windowTitle(), "Graph Title Setup");
    EXPECT_EQ(Entry(*dialog, "txtTitle")->text(), "");
    Entry(*dialog, "txtTitle")->setText("Oven 3");
    Click(*dialog, "btnOK");
    EXPECT_EQ(MainChart().Title(), "Oven 3");
    // The title is stored in column 5 of sprdHSM and survives a reload.
    EXPECT_EQ(Restarted()->sprdHSM.Text(5, 1), "Oven 3");

    auto clearing = Show<frmGV_GHeader>();
    EXPECT_EQ(Entry(*clearing, "txtTitle")->text(), "Oven 3");
    Entry(*clearing, "txtTitle")->clear();
    Click(*clearing, "btnOK");
    EXPECT_EQ(MainChart().Title(), "");
    EXPECT_EQ(Settings().sprdHSM.Text(5, 1), "");
    // Clearing stores an empty title rather than keeping the old one.
    EXPECT_EQ(Restarted()->sprdHSM.Text(5, 1), "");

    auto cancelled = Show<frmGV_GHeader>();
    Entry(*cancelled, "txtTitle")->setText("Lost");
    Click(*cancelled, "btnCancel");
    // The typed "Lost" is dropped, and the cleared title stays.
    EXPECT_EQ(MainChart().Title(), "");
}

TEST_F(SettingsDialogsTest, GraphTitleTakesAnyTextOfOneLine) {
    auto dialog = Show<frmGV_GHeader>();
    QLineEdit* title = Entry(*dialog, "txtTitle");
    // TypeText types characters outside ASCII.
    test::TypeText(title, QStringLiteral("Tank 温度 °C"));
    // Inserting a tab followed by 2 leaves the text unchanged, so the whole insertion is refused
    // and not just the tab.
    title->insert(QStringLiteral("\t2"));
    EXPECT_EQ(title->text(), "Tank 温度 °C");
    Click(*dialog, "btnOK");
    EXPECT_EQ(MainChart().Title(), "Tank 温度 °C");
    // The mixed-script title survives both the save and the reload.
    EXPECT_EQ(Restarted()->sprdHSM.Text(5, 1), "Tank 温度 °C");
}

TEST_F(SettingsDialogsTest, GraphTitleThatCannotBeSavedKeepsTheDialogOpen) {
    // Without the CFG folder, writing HSM.CFG fails.
    ASSERT_TRUE(QDir(dir_.filePath("CFG")).removeRecursively());
    auto dialog = Show<frmGV_GHeader>();
    Entry(*dialog, "txtTitle")->setText("Oven");
    // AnswerMessageBoxes returns the texts of the boxes that opened during the click.
    const QStringList messages = test::AnswerMessageBoxes([&] { Click(*dialog, "btnOK"); });
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("The graph title could not be saved."))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("HSM.CFG")) << messages[0].toStdString();
    // On failure the dialog stays open with the typed text, and neither the chart nor the settings
    // take the title, so the same OK can be retried.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Entry(*dialog, "txtTitle")->text(), "Oven");
    EXPECT_EQ(MainChart().Title(), "");
    EXPECT_EQ(Settings().sprdHSM.Text(5, 1), "");

    ASSERT_TRUE(QDir(dir_.path()).mkdir("CFG"));
    // Once the folder exists again, the same OK saves without any message.
    EXPECT_EQ(test::AnswerMessageBoxes([&] { Click(*dialog, "btnOK"); }), QStringList{});
    EXPECT_EQ(MainChart().Title(), "Oven");
    EXPECT_EQ(Restarted()->sprdHSM.Text(5, 1), "Oven");
}

TEST_F(SettingsDialogsTest, PrintMarginStoresTheTextsAsTypedAndLeavesTheChart) {
    Settings().sprdHSM.SetText(6, 1, "10");
    // A non-numeric stored text is shown as it is, without being checked.
    Settings().sprdHSM.SetText(8, 1, "abc");
    auto dialog = std::make_unique<frmGV_PMargin>(Settings());
    dialog->show();
    EXPECT_EQ(dialog->windowTitle(), "Print Margin Setup");
    EXPECT_EQ(Find<QPushButton>(*dialog, "btnClose")->text(), "&Close");
    // Columns 6, 7 and 8 of sprdHSM fill top, bottom and left: 10, empty and abc.
    EXPECT_EQ(Entry(*dialog, "txtMarginT")->text(), "10");
    EXPECT_EQ(Entry(*dialog, "txtMarginB")->text(), "");
    EXPECT_EQ(Entry(*dialog, "txtMarginL")->text(), "abc");

    Entry(*dialog, "txtMarginT")->setText("10.5");
    Entry(*dialog, "txtMarginR")->setText("7");
    // YMax is taken before OK, to show that the margins leave the chart alone.
    const double yMax = MainChart().YMax();
    Click(*dialog, "btnOK");

    // The texts are stored as typed, including the non-numeric abc, and are not reformatted as
    // numbers.
    const PrintMarginTexts stored = Restarted()->PrintMargins();
    EXPECT_EQ(stored.top, "10.5");
    EXPECT_EQ(stored.bottom, "");
    EXPECT_EQ(stored.left, "abc");
    EXPECT_EQ(stored.right, "7");
    EXPECT_EQ(MainChart().YMax(), yMax);

    // The dialog is never shown. Close discards the typed 99, and the top margin keeps 10.5.
    frmGV_PMargin closed(Settings());
    Entry(closed, "txtMarginT")->setText("99");
    Click(closed, "btnClose");
    EXPECT_EQ(Settings().PrintMargins().top, "10.5");
}

TEST_F(SettingsDialogsTest, DisplayEnableSwitchesTheChartsSeries) {
    auto dialog = Show<frmGV_DispEnable>();
    EXPECT_EQ(dialog->windowTitle(), "Display Enable Setup");
    auto* view = Find<GridView>(*dialog, "sprdDisp");
    QAbstractItemModel& model = *view->model();
    // Column 0, headed CH, exists in the model but is hidden in the view.
    EXPECT_TRUE(view->isColumnHidden(0));
    const QStringList headers{"CH", "PV", "SV", "MV"};
    for (int col = 0; col < 4; ++col) {
        EXPECT_EQ(model.headerData(col, Qt::Horizontal).toString(), headers[col]);
    }
    const auto checked = [&model](int col) {
        return model.index(0, col).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    };
    EXPECT_TRUE(checked(1));
    EXPECT_FALSE(checked(2));  // the main grid has no SV and MV
    EXPECT_FALSE(checked(3));

    // A click at the centre of the PV cell toggles its check, as a user's click would.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(model.index(0, 1)).center());
    EXPECT_FALSE(checked(1));
    Click(*dialog, "btnOK");

    EXPECT_FALSE(MainChart().IsSeriesVisible());
    // sprdDisp keeps two columns, and column 2 holds 0 for the hidden PV.
    EXPECT_EQ(Settings().sprdDisp.Text(2, 1), "0");
    EXPECT_EQ(Settings().sprdDisp.MaxCols(), 2);
    ChartSettings restarted{ProgramFolder(dir_.path())};
    // A fresh start reads the stored flag as not visible.
    EXPECT_FALSE(restarted.LoadDispEnable().at(0).visible);

    // Each draw keeps it hidden; switching PV on again shows it.
    Open(*window_, WriteFile("a.ZQ7", "2024-01-05\t10:00:00\t500\tV\r\n"));
    // Drawing a new file applies the stored flag instead of showing the series again.
    EXPECT_FALSE(MainChart().IsSeriesVisible());
    auto again = Show<frmGV_DispEnable>();
    auto* againView = Find<GridView>(*again, "sprdDisp");
    // A second click on the same cell checks PV again.
    QTest::mouseClick(againView->viewport(), Qt::LeftButton, {},
                      againView->visualRect(againView->model()->index(0, 1)).center());
    Click(*again, "btnOK");
    EXPECT_TRUE(MainChart().IsSeriesVisible());
}

TEST_F(SettingsDialogsTest, WithoutACfgFolderTheSettingsStillHoldForThisRun) {
    ASSERT_TRUE(QDir(dir_.filePath("CFG")).removeRecursively());

    auto angle = Show<frmGV_XAngle>();
    Entry(*angle, "txtAngle")->setText("30");
    Click(*angle, "btnOK");
    auto decimals = Show<frmGV_YResolve>();
    Find<QRadioButton>(*decimals, "optResolve_1")->click();
    Click(*decimals, "btnOK");

    EXPECT_EQ(MainChart().XLabelAngle(), 30);
    EXPECT_EQ(MainChart().YDecimals(), 1);
    // The dialogs do not recreate the folder, so the angle and decimals hold only in memory for
    // this run.
    EXPECT_FALSE(QDir(dir_.filePath("CFG")).exists());
}

}  // namespace
}  // namespace zq7
