// The register edit dialogs on their own: the option family (input range, average delay time,
// peak hold, output type, lock) and the numeric entry.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "monitor/core/MonitorState.h"
#include "monitor/ui/frmZQ7_P_ADT.h"
#include "monitor/ui/frmZQ7_P_IRS.h"
#include "monitor/ui/frmZQ7_P_InputBox.h"
#include "monitor/ui/frmZQ7_P_PDH.h"
#include "monitor/ui/frmZQ7_P_PSOT.h"
#include "monitor/ui/frmZQ7_P_SelectBox.h"
#include "support/DialogTesting.h"
#include "support/TypeText.h"

namespace zq7 {
namespace {

using test::Child;

// Px turns the twip figures used in these tests into pixels at 15 twips per pixel, and integer
// division drops any remainder. For example, 3120 twips gives 208 pixels and 7335 gives 489.
constexpr int Px(int twips) {
    return twips / 15;
}

// What the parameter editor leaves before it shows a dialog; nothing queued.
class ParamDialogTest : public ::testing::Test {
protected:
    // The row and value go into the shared state before the dialog is built, so the dialog finds
    // them there when constructed. Any extra arguments follow the state into the constructor; the
    // input range dialog takes its input type this way. The dialog is shown so that isVisible on
    // its children reflects what it laid out.
    template <typename D, typename... Args>
    std::unique_ptr<D> Open(int row, int value, Args&&... args) {
        state.ParamRow = row;
        state.ParamValue = value;
        auto dialog = std::make_unique<D>(state, std::forward<Args>(args)...);
        dialog->show();
        return dialog;
    }

    // The option is looked up by object name, so prefix "IRS" and index 2 find optIRS_Value_2. The
    // result is null when no such radio button exists.
    static QRadioButton* Option(QDialog& dialog, const QString& prefix, int i) {
        return dialog.findChild<QRadioButton*>(QStringLiteral("opt%1_Value_%2").arg(prefix).arg(i));
    }
    static QLabel* Label(QDialog& dialog, const QString& name) {
        return dialog.findChild<QLabel*>(name);
    }
    // How many options show, and which one has the mark (-1: none).
    static int ShownOptions(QDialog& dialog, const QString& prefix) {
        // The loop ends at the first missing index. Options that exist but are hidden are left out
        // of the count.
        int shown = 0;
        for (int i = 0; QRadioButton* option = Option(dialog, prefix, i); ++i)
            shown += option->isVisible() ? 1 : 0;
        return shown;
    }
    static int Marked(QDialog& dialog, const QString& prefix) {
        // This gives the first checked index. It gives -1 when no option is checked or none exist.
        for (int i = 0; QRadioButton* option = Option(dialog, prefix, i); ++i) {
            if (option->isChecked()) return i;
        }
        return -1;
    }
    // A click at the right end of a click area, away from its option.
    static void ClickArea(QDialog& dialog, const QString& prefix, int i) {
        // A click area is the label named lbl<prefix>_Value_<i>. If it is missing, ASSERT_NE
        // returns from this helper only, and the calling test goes on.
        QLabel* area = Label(dialog, QStringLiteral("lbl%1_Value_%2").arg(prefix).arg(i));
        ASSERT_NE(area, nullptr);
        // The point is in the label's own coordinates, so the press lands on the label rather than
        // the radio button. This tests that the label itself marks the option.
        QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(area->width() - 3, area->height() / 2));
    }
    static void Press(QDialog& dialog, const char* button) {
        Child<QPushButton>(dialog, button)->click();
    }

    // Every test gets a fresh state that Open hands to each dialog. The tests then read
    // PendingCommand and ParamWriteValue from it to see what OK queued.
    MonitorState state;
};

TEST_F(ParamDialogTest, InputRangeDialogFollowsTheInputType) {
    struct Case {
        const char* inputType;
        QStringList descriptions;
        int buttonsTop;
        int clientHeight;
    };
    // The empty type lays out like "0". Types "2" and "3" show three options with the buttons at
    // 2160 twips (144 px) and a height of 3150-375 = 2775 twips (185 px). Types "1" and "7" show
    // six options, with the buttons at 240 px and a height of 281 px.
    const Case cases[] = {
        {"0", {"50 mV", "5 V", "10 V", "50 V", "500 V"}, 3120, 4110 - 375},
        {"", {"50 mV", "5 V", "10 V", "50 V", "500 V"}, 3120, 4110 - 375},
        {"2", {"5 V", "50 V", "500 V"}, 2160, 3150 - 375},
        {"3", {"50 mA", "500 mA", "5 A"}, 2160, 3150 - 375},
        {"1", {"5 mA", "20 mA", "20 mA", "50 mA", "500 mA", "5 A"}, 3600, 4215},
        {"7", {"50 mV", "5 V", "10 V", "50 V", "500 V", "5A"}, 3600, 4215},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inputType);
        // Every case opens row 1 with value 0, so option 0 must be marked whatever the type.
        const auto dialog = Open<frmZQ7_P_IRS>(1, 0, QString(c.inputType));
        EXPECT_EQ(dialog->windowTitle(), "Input Range Set");
        EXPECT_EQ(ShownOptions(*dialog, "IRS"), c.descriptions.size());
        for (int i = 0; i < c.descriptions.size(); ++i) {
            EXPECT_EQ(Option(*dialog, "IRS", i)->text(), QString::number(i));
            EXPECT_EQ(Label(*dialog, QStringLiteral("lblIRS_Desc_%1").arg(i))->text(),
                      c.descriptions[i]);
            EXPECT_TRUE(Label(*dialog, QStringLiteral("lblIRS_Value_%1").arg(i))->isVisible());
        }
        EXPECT_EQ(Child<QPushButton>(*dialog, "btnOK")->y(), Px(c.buttonsTop));
        EXPECT_EQ(Child<QPushButton>(*dialog, "btnCancel")->y(), Px(c.buttonsTop));
        EXPECT_EQ(dialog->height(), Px(c.clientHeight));
        EXPECT_EQ(Marked(*dialog, "IRS"), 0);
    }
}

TEST_F(ParamDialogTest, HiddenRangeStaysChosenAndOkWritesItAgain) {
    const auto dialog = Open<frmZQ7_P_IRS>(1, 5, QStringLiteral("0"));
    // Value 5 lies past the five ranges of type "0" (indices 0 to 4). Its option exists and is
    // checked, but it is not shown.
    EXPECT_TRUE(Option(*dialog, "IRS", 5)->isChecked());
    EXPECT_FALSE(Option(*dialog, "IRS", 5)->isVisible());
    EXPECT_FALSE(Label(*dialog, "lblIRS_Desc_5")->isVisible());
    Press(*dialog, "btnOK");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // Written codes in these tests are 200 plus the row. Row 1 gives 201, row 12 gives 212, row 8
    // gives 208, and row 14 gives 214.
    EXPECT_EQ(state.PendingCommand, 201);
    EXPECT_EQ(state.ParamWriteValue, 5);
}

TEST_F(ParamDialogTest, ClickAreaMarksItsOptionAndOkQueuesTheWrite) {
    const auto dialog = Open<frmZQ7_P_PSOT>(12, 1);
    EXPECT_EQ(dialog->windowTitle(), "Output Type Select");
    EXPECT_EQ(Child<QPushButton>(*dialog, "btnCancel")->text(), "&Cancel");
    EXPECT_EQ(Label(*dialog, "lblPSOT_Desc_3")->text(), "LHOT");
    EXPECT_EQ(Marked(*dialog, "PSOT"), 1);
    ClickArea(*dialog, "PSOT", 3);
    EXPECT_EQ(Marked(*dialog, "PSOT"), 3);
    // A click on an area updates ParamValue at once, but nothing is queued until OK.
    EXPECT_EQ(state.ParamValue, 3);
    EXPECT_EQ(state.PendingCommand, 0);
    Press(*dialog, "btnOK");
    EXPECT_EQ(state.PendingCommand, 212);
    EXPECT_EQ(state.ParamWriteValue, 3);
}

TEST_F(ParamDialogTest, CancelAfterAChangeQueuesNothing) {
    // ParamWriteValue starts at 42 so the test can show that Cancel leaves it untouched.
    state.ParamWriteValue = 42;
    const auto dialog = Open<frmZQ7_P_ADT>(4, 2);
    EXPECT_EQ(dialog->windowTitle(), "Average Delay Time");
    // ASSERT stops here so the lookups at index 11 below never dereference a null option.
    ASSERT_EQ(ShownOptions(*dialog, "ADT"), 12);
    EXPECT_EQ(Label(*dialog, "lblADT_Desc_11")->text(), "5");
    EXPECT_EQ(Option(*dialog, "ADT", 11)->text(), "11");
    EXPECT_EQ(Child<QPushButton>(*dialog, "btnOK")->y(), Px(6600));
    // 3150 x 7335 twips is 210 x 489 pixels.
    EXPECT_EQ(dialog->size(), QSize(Px(3150), Px(7335)));
    QTest::mouseClick(Option(*dialog, "ADT", 7), Qt::LeftButton);
    EXPECT_EQ(state.ParamValue, 7);
    auto* cancel = Child<QPushButton>(*dialog, "btnCancel");
    // This dialog's cancel button reads Close, while the output type dialog's reads Cancel.
    EXPECT_EQ(cancel->text(), "&Close");
    cancel->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(state.PendingCommand, 0);
    EXPECT_EQ(state.ParamWriteValue, 42);
}

TEST_F(ParamDialogTest, ValueWithoutAnOptionOpensUnmarkedAndOkWritesNothing) {
    // Value 3 matches no peak hold option, so nothing is marked. OK still accepts, but it writes
    // nothing.
    const auto peak = Open<frmZQ7_P_PDH>(7, 3);
    EXPECT_EQ(peak->windowTitle(), "Peak Auto Detect Hold");
    EXPECT_EQ(Label(*peak, "lblPDH_Desc_0")->text(), "0.05V");
    EXPECT_EQ(Marked(*peak, "PDH"), -1);
    Press(*peak, "btnOK");
    EXPECT_EQ(peak->result(), QDialog::Accepted);
    EXPECT_EQ(state.PendingCommand, 0);

    // The second dialog shares the same state, so PendingCommand is still 0 from the first.
    const auto lock = Open<frmZQ7_P_SelectBox>(8, -1);
    EXPECT_EQ(Marked(*lock, "SEL"), -1);
    Press(*lock, "btnOK");
    EXPECT_EQ(state.PendingCommand, 0);
}

TEST_F(ParamDialogTest, LockDialogOffersOffAndOnSideBySide) {
    const auto dialog = Open<frmZQ7_P_SelectBox>(8, 1);
    EXPECT_EQ(dialog->windowTitle(), "Select Input");
    EXPECT_EQ(Label(*dialog, "lbSELName")->text(), "Lock");
    EXPECT_EQ(Option(*dialog, "SEL", 0)->text(), "OFF");
    EXPECT_EQ(Option(*dialog, "SEL", 1)->text(), "ON");
    // Option 1's click area sits at 2160, 480 twips (144, 32 px), beside option 0 rather than
    // under it.
    EXPECT_EQ(Label(*dialog, "lblSEL_Value_1")->pos(), QPoint(Px(2160), Px(480)));
    // The lock dialog has no description labels at all.
    EXPECT_EQ(Label(*dialog, "lblSEL_Desc_0"), nullptr);
    EXPECT_EQ(Marked(*dialog, "SEL"), 1);
    // The click moves the mark from ON (1) to OFF (0), so OK writes 0 with code 208.
    ClickArea(*dialog, "SEL", 0);
    Press(*dialog, "btnOK");
    EXPECT_EQ(state.PendingCommand, 208);
    EXPECT_EQ(state.ParamWriteValue, 0);
}

class InputBoxTest : public ParamDialogTest {
protected:
    // Types a text into the entry and ends the editing.
    static QString Enter(frmZQ7_P_InputBox& dialog, const QString& text) {
        auto* entry = Child<QLineEdit>(dialog, "txtPVal");
        // setText alone does not emit editingFinished. The signal is emitted by hand so the dialog
        // runs its bounds check, and the returned text is what that check left.
        entry->setText(text);
        emit entry->editingFinished();
        return entry->text();
    }
};

TEST_F(InputBoxTest, ShowsTheRegisterAndHoldsEntriesToItsRange) {
    const auto dialog = Open<frmZQ7_P_InputBox>(2, 1500);
    EXPECT_EQ(dialog->windowTitle(), "Data Input");
    EXPECT_EQ(Label(*dialog, "lblPName")->text(), "Mul and Div");
    EXPECT_EQ(Label(*dialog, "lblInRangeDesc")->text(), "500 ~ 1800");
    EXPECT_EQ(dialog->InputMin, 500);
    EXPECT_EQ(dialog->InputMax, 1800);
    EXPECT_EQ(Child<QLineEdit>(*dialog, "txtPVal")->text(), "1500");
    // Entries outside 500 to 1800 are held to the nearer bound: 2000 gives 1800 and 120 gives 500.
    // An empty entry takes the lower bound.
    EXPECT_EQ(Enter(*dialog, "2000"), "1800");
    EXPECT_EQ(Enter(*dialog, "120"), "500");
    EXPECT_EQ(Enter(*dialog, ""), "500");
    EXPECT_EQ(Enter(*dialog, "1800"), "1800");
    // Holding an entry to its bounds only changes the text; it queues no write.
    EXPECT_EQ(state.PendingCommand, 0);
    Press(*dialog, "btnOK");
    EXPECT_EQ(state.PendingCommand, 202);
    EXPECT_EQ(state.ParamWriteValue, 1800);
}

TEST_F(InputBoxTest, BoundsOfTheSignedRegistersPassUnchanged) {
    // Row 14's range reaches below zero. -1999 and 9999 stand as typed, and -2500 is raised to
    // -1999.
    const auto dialog = Open<frmZQ7_P_InputBox>(14, 0);
    EXPECT_EQ(Label(*dialog, "lblPName")->text(), "Output High Set");
    EXPECT_EQ(Enter(*dialog, "-1999"), "-1999");
    EXPECT_EQ(Enter(*dialog, "9999"), "9999");
    EXPECT_EQ(Enter(*dialog, "-2500"), "-1999");
    Press(*dialog, "btnOK");
    EXPECT_EQ(state.PendingCommand, 214);
    EXPECT_EQ(state.ParamWriteValue, -1999);
}

TEST_F(InputBoxTest, OkNeverSendsAValueOutsideTheRange) {
    // A present value out of range shows held to the bounds from the start.
    const auto untouched = Open<frmZQ7_P_InputBox>(2, 0);
    // Present value 0 is below row 2's minimum of 500, so the entry opens showing 500.
    EXPECT_EQ(Child<QLineEdit>(*untouched, "txtPVal")->text(), "500");

    // OK reached without the editing having ended (its shortcut) shows the bounds first.
    const auto typed = Open<frmZQ7_P_InputBox>(13, 5);
    // Setting the text skips editingFinished. The first OK only holds "1E+12" to row 13's maximum
    // of 99 and stays open, and the second OK writes 99 as code 213.
    Child<QLineEdit>(*typed, "txtPVal")->setText("1E+12");
    Press(*typed, "btnOK");
    EXPECT_EQ(Child<QLineEdit>(*typed, "txtPVal")->text(), "99");
    EXPECT_EQ(state.PendingCommand, 0);
    Press(*typed, "btnOK");
    EXPECT_EQ(state.PendingCommand, 213);
    EXPECT_EQ(state.ParamWriteValue, 99);
}

TEST_F(InputBoxTest, TheBoxTakesOnlyWhatItCanWriteAndWritesWhatItShows) {
    struct Case {
        int reg;
        const char* typed;
        const char* shown;  // when OK is pressed
        int written;
    };
    // The box filters text as it is typed. Letters are dropped ("12abc" gives 12), and so are
    // commas and points ("2.5" gives 25, "1E3" gives 13). "123456" is cut to four characters. An
    // empty entry or a lone "-" shows 0 on row 3 but 500, the minimum, on row 2. "+7" shows as
    // typed but is written as 7.
    const Case cases[] = {
        {3, "12abc", "12", 12},       {14, "1,234", "1234", 1234},
        {14, "2.5", "25", 25},        {3, "", "0", 0},
        {2, "", "500", 500},          {3, "-", "0", 0},
        {14, "123456", "1234", 1234}, {14, "-25000", "-1999", -1999},
        {13, "+7", "+7", 7},          {16, "1E3", "13", 13},
    };
    for (const Case& c : cases) {
        const auto dialog = Open<frmZQ7_P_InputBox>(c.reg, 0);
        auto* entry = Child<QLineEdit>(*dialog, "txtPVal");
        entry->clear();
        test::TypeText(entry, QString::fromLatin1(c.typed));
        // An OK that changes the text only shows it; the next one writes it.
        const bool changes = entry->text() != c.shown;
        Press(*dialog, "btnOK");
        EXPECT_EQ(entry->text(), c.shown) << c.reg << " " << c.typed;
        EXPECT_EQ(dialog->isVisible(), changes) << c.reg << " " << c.typed;
        if (changes) {
            EXPECT_EQ(state.PendingCommand, 0) << c.typed;
            Press(*dialog, "btnOK");
        }
        EXPECT_FALSE(dialog->isVisible()) << c.reg << " " << c.typed;
        EXPECT_EQ(state.PendingCommand, 200 + c.reg) << c.typed;
        EXPECT_EQ(state.ParamWriteValue, c.written) << c.reg << " " << c.typed;
        // The reset makes the next case's check that nothing is queued before the second OK
        // meaningful.
        state.PendingCommand = 0;
    }
}

TEST_F(InputBoxTest, EnterOrAClickOnOkFirstShowsWhatOkWouldWrite) {
    struct Case {
        int reg;
        int present;
        const char* typed;
        const char* shown;  // after the first press
    };
    // An empty entry shows 0 on row 14, but 500, its minimum, on row 2. 5000 on row 2 shows the
    // maximum, 1800.
    const Case cases[] = {{14, 7, "", "0"}, {2, 600, "", "500"}, {2, 600, "5000", "1800"}};
    const std::pair<const char*, std::function<void(frmZQ7_P_InputBox&)>> presses[] = {
        {"Enter",
         [](frmZQ7_P_InputBox& d) {
             QTest::keyClick(Child<QLineEdit>(d, "txtPVal"), Qt::Key_Return);
         }},
        {"click",
         [](frmZQ7_P_InputBox& d) {
             QTest::mouseClick(Child<QPushButton>(d, "btnOK"), Qt::LeftButton);
         }},
    };
    for (const auto& [press, run] : presses) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(press) + " " + c.typed + " on " + std::to_string(c.reg));
            const auto dialog = Open<frmZQ7_P_InputBox>(c.reg, c.present);
            // The window must be active so the key clicks reach the focused entry. The ASSERT ends
            // the test if focus never arrives.
            dialog->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
            auto* entry = Child<QLineEdit>(*dialog, "txtPVal");
            entry->setFocus();
            entry->selectAll();
            // Select-all plus Backspace clears the present value through a key event rather than
            // through clear().
            QTest::keyClick(entry, Qt::Key_Backspace);
            test::TypeText(entry, QString::fromLatin1(c.typed));
            run(*dialog);
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(entry->text(), c.shown);
            EXPECT_EQ(state.PendingCommand, 0);
            run(*dialog);
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_EQ(state.PendingCommand, 200 + c.reg);
            // Whatever the first press showed is exactly what the second press writes.
            EXPECT_EQ(state.ParamWriteValue, QString::fromLatin1(c.shown).toInt());
            state.PendingCommand = 0;
        }
    }
}

TEST_F(InputBoxTest, CancelQueuesNothing) {
    const auto dialog = Open<frmZQ7_P_InputBox>(5, 10);
    EXPECT_EQ(Label(*dialog, "lblPName")->text(), "Peak Detect Delay Time");
    // Editing to 20 and then cancelling leaves ParamWriteValue at 0 and queues nothing.
    Enter(*dialog, "20");
    Press(*dialog, "btnCancel");
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(state.PendingCommand, 0);
    EXPECT_EQ(state.ParamWriteValue, 0);
}

}  // namespace
}  // namespace zq7
