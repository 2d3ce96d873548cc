/*
 * Checks the usable-meter dialog against a fixture that stands in for the main window's side:
 * meter 1 in use and responding, with a count of 5 in its comm count row. The dialog shows
 * SetMeter.INI as 100 rows, one per meter number from 0. OK writes the file back in the dialog's
 * own form, then rebuilds MeterNumbers, MeterResponding, the selected meter and the three grids
 * from the checked boxes. Cancel changes nothing, a failed write leaves the dialog open with its
 * edits, and the description editor refuses characters that the file cannot store. PressOk clicks
 * OK and returns the text of every message box it raised, which lets the file and state checks
 * follow.
 */
#include "monitor/ui/frmZQ7_SetMeter.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include "common/ui/GridView.h"
#include "monitor/core/MeterGrids.h"
#include "monitor/core/MonitorState.h"
#include "monitor/core/UsableMeters.h"
#include "support/DialogTesting.h"
#include "support/TestFiles.h"
#include "support/TypeText.h"

namespace zq7 {
namespace {

using test::AnswerMessageBoxes;
using test::Child;

// The main window's side: meter 1 alone in use (the start-up list after a failed read), with a
// connection's traces in its row.
class MeterDialogTest : public ::testing::Test {
protected:
    // The "5" in meter 1's comm count row is the connection trace that OK should clear once the
    // list is rebuilt and that Cancel should leave in place.
    void SetUp() override {
        ASSERT_TRUE(folder_.EnsureCfgFolder());
        BuildMeterList({1}, state_, grids_);
        state_.MeterResponding = {true};
        state_.SelectedMeterNo = 1;
        grids_.sprdCommCNT.SetText(kCountOkCol, 1, "5");
    }

    // The dialog works directly on the fixture's folder, state and grids, so its effects can be
    // read from state_ and grids_ after OK.
    std::unique_ptr<frmZQ7_SetMeter> Open() {
        auto dialog = std::make_unique<frmZQ7_SetMeter>(folder_, state_, grids_);
        dialog->show();
        return dialog;
    }
    static GridView& List(frmZQ7_SetMeter& dialog) { return *Child<GridView>(dialog, "sprdList"); }
    static Grid& ListGrid(frmZQ7_SetMeter& dialog) { return *List(dialog).Model().GetGrid(); }
    // A click on the usable box of row r, as the operator does it.
    static void ClickBox(frmZQ7_SetMeter& dialog, int r) {
        GridView& view = List(dialog);
        const QModelIndex cell = view.model()->index(r - 1, kListUsableCol - 1);
        view.scrollTo(cell);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(cell).center());
    }
    // An empty list means OK raised no message box.
    static QStringList PressOk(frmZQ7_SetMeter& dialog) {
        return AnswerMessageBoxes([&] { Child<QPushButton>(dialog, "btnOK")->click(); });
    }
    QByteArray MeterFile() const { return test::ReadBytes(MeterFilePath(folder_)); }

    QTemporaryDir dir_;
    ProgramFolder folder_{dir_.path()};
    MonitorState state_;
    MeterGrids grids_{state_};
};

TEST_F(MeterDialogTest, ShowsTheFileAndOkAppliesTheCheckedBoxes) {
    // The third line has no TAB. The checks show the dialog stops reading there, so the fourth
    // line's "valve" is not shown.
    test::WriteBytes(MeterFilePath(folder_), "0\tinlet\r\n1\tpump\r\n0\r\n1\tvalve\r\n");
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), "Usable Meter");
    EXPECT_EQ(Child<QPushButton>(*dialog, "btnOK")->text(), "&OK");
    EXPECT_EQ(Child<QPushButton>(*dialog, "btnCancel")->text(), "&Cancel");
    const GridModel& model = List(*dialog).Model();
    ASSERT_EQ(model.rowCount(), 100);
    EXPECT_EQ(model.headerData(0, Qt::Vertical).toString(), "0");
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Usable");
    EXPECT_EQ(model.index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(model.index(1, 1).data().toString(), "pump");
    // The unchecked row and the checked row get different background colours.
    EXPECT_EQ(model.index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(0xC0, 0xFF, 0xC0));
    EXPECT_EQ(model.index(1, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    // Line 3 has no TAB: the dialog stops there, so line 4 is not shown.
    EXPECT_EQ(model.index(3, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);

    // Model row 1 is grid row 2, which is meter 1; row 6 is meter 5 and row 100 is meter 99.
    ClickBox(*dialog, 2);  // meter 1 off
    ClickBox(*dialog, 6);  // meter 5 on
    ClickBox(*dialog, 100);
    EXPECT_TRUE(List(*dialog).Model().setData(model.index(5, 1), "tank"));
    EXPECT_EQ(PressOk(*dialog), QStringList{});
    EXPECT_EQ(dialog->result(), QDialog::Accepted);

    // The file is rewritten with all 100 lines, each as flag, TAB and description. The unread
    // fourth line becomes "0\t" like every other empty row.
    EXPECT_EQ(MeterFile(), "0\tinlet\r\n0\tpump\r\n0\t\r\n0\t\r\n0\t\r\n1\ttank\r\n" +
                               QByteArray("0\t\r\n").repeated(93) + "1\t\r\n");
    // The list is rebuilt from the checked rows in order. Responding flags start false, and meter
    // 1's comm count trace is cleared with its row. The selection moves to meter 5, the first
    // meter still in use.
    EXPECT_EQ(state_.MeterNumbers, (std::vector<std::int32_t>{5, 99}));
    EXPECT_EQ(state_.MeterResponding, (std::vector<bool>{false, false}));
    EXPECT_EQ(state_.SelectedMeterNo, 5);  // meter 1 is no longer used
    ASSERT_EQ(grids_.sprdStatus.MaxRows(), 2);
    EXPECT_EQ(grids_.sprdStatus.Text(kStatusMeterCol, 2), "99");
    EXPECT_EQ(grids_.sprdMonitoring.Text(0, 1), "5");
    EXPECT_EQ(grids_.sprdCommCNT.Text(kCountOkCol, 1), "");
}

TEST_F(MeterDialogTest, OkWithoutChangeRewritesTheFileInTheDialogsForm) {
    // The extra "\tnote" field is dropped, and both " 1" and "2" read as checked. All three come
    // back as "1" lines, followed by 97 empty lines.
    test::WriteBytes(MeterFilePath(folder_), "1\tA\tnote\r\n 1\tB\r\n2\tC\r\n");
    auto dialog = Open();
    EXPECT_EQ(PressOk(*dialog), QStringList{});
    EXPECT_EQ(MeterFile(), "1\tA\r\n1\tB\r\n1\tC\r\n" + QByteArray("0\t\r\n").repeated(97));
    EXPECT_EQ(state_.MeterNumbers, (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(state_.SelectedMeterNo, 1);  // still used
}

TEST_F(MeterDialogTest, OkWithNoCheckedBoxLeavesNoUsedMeter) {
    auto dialog = Open();  // no file: 100 unchecked rows
    // The top-left header cell reads "M-NO".
    EXPECT_EQ(ListGrid(*dialog).Text(0, 0), "M-NO");
    EXPECT_EQ(PressOk(*dialog), QStringList{});
    EXPECT_EQ(MeterFile(), QByteArray("0\t\r\n").repeated(100));
    // With no box checked, the meter list and all three grids end up empty.
    EXPECT_TRUE(state_.MeterNumbers.empty());
    EXPECT_EQ(grids_.sprdStatus.MaxRows(), 0);
    EXPECT_EQ(grids_.sprdCommCNT.MaxRows(), 0);
    EXPECT_EQ(grids_.sprdMonitoring.MaxRows(), 0);
}

TEST_F(MeterDialogTest, CancelChangesNothing) {
    test::WriteBytes(MeterFilePath(folder_), "0\ta\r\n1\tb\r\n");
    auto dialog = Open();
    ClickBox(*dialog, 1);
    Child<QPushButton>(*dialog, "btnCancel")->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(MeterFile(), "0\ta\r\n1\tb\r\n");
    EXPECT_EQ(state_.MeterNumbers, std::vector<std::int32_t>{1});
    EXPECT_EQ(state_.MeterResponding, std::vector<bool>{true});
    EXPECT_EQ(grids_.sprdCommCNT.Text(kCountOkCol, 1), "5");
}

TEST_F(MeterDialogTest, AFailedWriteIsReportedAndTheDialogKeepsItsEdits) {
    // A directory with the file's name makes the write fail without touching the dialog's code.
    ASSERT_TRUE(QDir(folder_.CfgPath()).mkdir("SetMeter.INI"));
    auto dialog = Open();
    ClickBox(*dialog, 4);
    GridModel& model = List(*dialog).Model();
    EXPECT_TRUE(model.setData(model.index(3, 1), "tank"));
    const QStringList messages = PressOk(*dialog);
    ASSERT_EQ(messages.size(), 1);
    // The message names the file by its native path.
    EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(MeterFilePath(folder_))))
        << messages[0].toStdString();
    // After the failed write the dialog stays open and not accepted, still holding the checked box
    // and the description. The main window's state and grids are unchanged.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(ListGrid(*dialog).Text(kListUsableCol, 4), "1");
    EXPECT_EQ(ListGrid(*dialog).Text(kListDescriptionCol, 4), "tank");
    EXPECT_EQ(state_.MeterNumbers, std::vector<std::int32_t>{1});
    EXPECT_EQ(grids_.sprdCommCNT.Text(kCountOkCol, 1), "5");

    // Once the file can be written, the same OK saves and applies the edits.
    ASSERT_TRUE(QDir(folder_.CfgPath()).rmdir("SetMeter.INI"));
    EXPECT_EQ(PressOk(*dialog), QStringList{});
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The fourth line is meter 3, so MeterNumbers becomes {3}.
    EXPECT_TRUE(MeterFile().startsWith("0\t\r\n0\t\r\n0\t\r\n1\ttank\r\n"));
    EXPECT_EQ(state_.MeterNumbers, std::vector<std::int32_t>{3});
}

TEST_F(MeterDialogTest, ADescriptionTakesOnlyWhatTheFileCanStore) {
    auto dialog = Open();
    GridView& view = List(*dialog);
    const QModelIndex cell = view.model()->index(0, kListDescriptionCol - 1);
    view.edit(cell);
    auto* editor = view.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    test::TypeText(editor, QStringLiteral("Tank 温度 °C"));
    // "温度" cannot be stored, so it is dropped as it is typed. The hint names the first refused
    // character with its code point, and "°" is kept.
    EXPECT_EQ(editor->text(), "Tank  °C");
    EXPECT_TRUE(test::ShownHint(*dialog).contains("\"度\" (U+5EA6) cannot be stored"))
        << test::ShownHint(*dialog).toStdString();
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();  // the view takes the edit in a queued call
    EXPECT_EQ(ListGrid(*dialog).Text(kListDescriptionCol, 1), "Tank  °C");
    EXPECT_EQ(PressOk(*dialog), QStringList{});
    // "°" is written to the file as the single byte 0xB0.
    EXPECT_TRUE(
        MeterFile().startsWith("0\tTank  \xB0"
                               "C\r\n"));
}

}  // namespace
}  // namespace zq7
