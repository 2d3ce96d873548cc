// The parameter editor's window: its load, the refresh, the clicks on its grid that open the edit
// dialogs or show a message, the blinking message line and the unload.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include "common/time/ManualClock.h"
#include "common/ui/GridView.h"
#include "monitor/core/MeterGrids.h"
#include "monitor/core/MonitorState.h"
#include "monitor/ui/frmZQ7_P_Main.h"
#include "support/DialogTesting.h"

namespace zq7 {
namespace {

using test::Child;

class ParamWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.SelectedMeterNo = 7;
        window = std::make_unique<frmZQ7_P_Main>(state, grids.ParameterStore(), "7", clock);
        // Read from the meter after the load.
        Store(1, "2");
        Store(4, "3");
        Store(14, "1200");
        Store(19, "2");
        window->Editor().RefreshParameterGrid();
        window->show();
    }

    // A value read from the selected meter.
    void Store(int reg, const QString& text) {
        grids.ParameterStore().SetText(kStoreValueCol, reg, text);
        grids.ParameterStore().SetText(kStoreMeterCol, reg, "7");
        grids.ParameterStore().SetText(kStoreReadCol, reg, QString::number(++reads_));
    }
    GridView& View() { return *Child<GridView>(*window, "sprdMap"); }
    QString Shown(int reg) {
        return View().model()->index(reg - 1, kParamValueCol - 1).data().toString();
    }
    QString Message() { return Child<QLabel>(*window, "lblMsg")->text(); }

    // A click on a cell of the grid, as the operator makes it; the dialog it opens is handed to
    // `answer`, which must close it. Gives the object name of that dialog, if one opened.
    QString ClickCell(int col, int row, const std::function<void(QDialog&)>& answer = {}) {
        QString opened;
        QObject guard;  // no answer runs after this click
        QTimer::singleShot(0, &guard, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            opened = dialog->objectName();
            if (answer) answer(*dialog);
            if (dialog->isVisible()) dialog->reject();
        });
        GridView& view = View();
        const QModelIndex cell = view.model()->index(row - 1, col - 1);
        view.scrollTo(cell);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(cell).center());
        QApplication::processEvents();
        return opened;
    }

    ManualClock clock{45000.0};
    MonitorState state;
    MeterGrids grids{state};
    std::unique_ptr<frmZQ7_P_Main> window;

private:
    int reads_ = 0;
};

TEST_F(ParamWindowTest, LoadShowsTheStoreAndQueuesTheSweep) {
    EXPECT_EQ(window->windowTitle(), "Parameter Setup");
    EXPECT_EQ(Child<QLabel>(*window, "lblMC_No")->text(), "7");
    EXPECT_EQ(Child<QPushButton>(*window, "btnClose")->text(), "&Close");
    EXPECT_EQ(Message(), "");
    EXPECT_TRUE(View().isRowHidden(8));
    EXPECT_EQ(View().model()->headerData(2, Qt::Horizontal).toString(), "VALUE");
    EXPECT_EQ(View().model()->headerData(18, Qt::Vertical).toString(), "19");
    EXPECT_EQ(Shown(1), "2");
    EXPECT_EQ(Shown(4), "0.5");
    EXPECT_EQ(Shown(19), "AV");
    EXPECT_EQ(state.PendingCommand, 101);
    EXPECT_TRUE(state.ParamEditorOpen);

    // The engine's refresh request, 50 ms before the grid changes.
    Store(14, "-5");
    window->tmrRefresh().Start();
    clock.AdvanceMs(49);
    EXPECT_EQ(Shown(14), "1200");
    clock.AdvanceMs(1);
    EXPECT_EQ(Shown(14), "-5");

    Child<QPushButton>(*window, "btnClose")->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(state.ParamEditorOpen);
    EXPECT_FALSE(window->tmrRefresh().IsActive());
}

TEST_F(ParamWindowTest, EachRegisterOpensItsDialog) {
    for (int reg : {2, 7, 8, 12, 17})
        Store(reg, "1");
    window->Editor().RefreshParameterGrid();
    const std::pair<int, const char*> dialogs[] = {
        {1, "frmZQ7_P_IRS"},      {2, "frmZQ7_P_InputBox"},  {4, "frmZQ7_P_ADT"},
        {7, "frmZQ7_P_PDH"},      {8, "frmZQ7_P_SelectBox"}, {12, "frmZQ7_P_PSOT"},
        {17, "frmZQ7_P_InputBox"}};
    for (const auto& [row, name] : dialogs) {
        EXPECT_EQ(ClickCell(kParamValueCol, row), name) << row;
        EXPECT_EQ(state.ParamRow, row);
    }
    // Cancelled every time: the sweep is still the queued code.
    EXPECT_EQ(state.PendingCommand, 101);
}

TEST_F(ParamWindowTest, RegistersWithoutADialogShowWhyAndOtherCellsDoNothing) {
    EXPECT_EQ(ClickCell(kParamValueCol, 10), "");
    EXPECT_EQ(Message(), "Do not support from this program.");
    EXPECT_EQ(ClickCell(kParamValueCol, 19), "");
    EXPECT_EQ(Message(), "Read Only Area.");
    EXPECT_EQ(ClickCell(kParamDescriptionCol, 14), "");
    EXPECT_EQ(ClickCell(kParamRangeCol, 1), "");
    EXPECT_EQ(Message(), "Read Only Area.");
    EXPECT_EQ(state.ParamRow, 19);
    EXPECT_EQ(state.PendingCommand, 101);
}

TEST_F(ParamWindowTest, AnEditIsQueuedWithItsValueAndClearsTheMessage) {
    ClickCell(kParamValueCol, 11);
    ASSERT_EQ(Message(), "Do not support from this program.");
    const QString opened = ClickCell(kParamValueCol, 14, [](QDialog& dialog) {
        auto* entry = dialog.findChild<QLineEdit*>("txtPVal");
        if (entry == nullptr || entry->text() != "1200") return;
        entry->setText("12000");
        emit entry->editingFinished();
        dialog.findChild<QPushButton*>("btnOK")->click();
    });
    EXPECT_EQ(opened, "frmZQ7_P_InputBox");
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(state.PendingCommand, 214);
    EXPECT_EQ(state.ParamWriteValue, 9999);
}

TEST_F(ParamWindowTest, InputRangeDialogGetsTheShownInputType) {
    int shownRanges = 0;
    ClickCell(kParamValueCol, 1, [&](QDialog& dialog) {
        for (int i = 0; i < 6; ++i) {
            auto* option = dialog.findChild<QWidget*>(QStringLiteral("optIRS_Value_%1").arg(i));
            if (option != nullptr && option->isVisible()) ++shownRanges;
        }
    });
    EXPECT_EQ(shownRanges, 3);  // AC voltage
}

// What the operator sees when the selected meter's values are missing: a register not read from
// it opens no dialog, and a read or write that it never answered is named in the message line.
TEST_F(ParamWindowTest, MissingValuesAndASilentMeterShowInTheMessageLine) {
    EXPECT_EQ(ClickCell(kParamValueCol, 15), "");
    EXPECT_EQ(Message(), "Register 15 has not been read from meter 7.");
    state.ParamFailure = "Meter 7 does not answer.";
    window->tmrRefresh().Start();
    clock.AdvanceMs(50);
    EXPECT_EQ(Message(), "Meter 7 does not answer.");
    EXPECT_TRUE(state.ParamFailure.isEmpty());
}

// A click that reaches the grid behind a register's dialog, as an accessibility client's does,
// neither retargets that dialog nor stacks a second one.
TEST_F(ParamWindowTest, AClickBehindARegistersDialogDoesNothing) {
    QStringList stacked;
    const QString opened = ClickCell(kParamValueCol, 14, [&](QDialog& dialog) {
        QTimer::singleShot(50, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || modal == &dialog) return;
            stacked.append(modal->objectName());
            qobject_cast<QDialog*>(modal)->reject();
        });
        emit View().CellClicked(kParamValueCol, 1);
        QTest::qWait(100);
    });
    EXPECT_EQ(opened, "frmZQ7_P_InputBox");
    EXPECT_EQ(stacked, QStringList{});
    EXPECT_EQ(state.ParamRow, 14);
}

TEST_F(ParamWindowTest, MessageLineBlinksBetweenBlueAndGreen) {
    auto color = [&] {
        return Child<QLabel>(*window, "lblMsg")->palette().color(QPalette::WindowText);
    };
    EXPECT_EQ(color(), QColor(0, 0, 255));
    clock.AdvanceMs(1000);
    EXPECT_EQ(color(), QColor(0, 255, 0));
    clock.AdvanceMs(1000);
    EXPECT_EQ(color(), QColor(0, 0, 255));
}

}  // namespace
}  // namespace zq7
