// File > Open loads the chosen file 50 ms after its dialog closes, and the X-axis Scale dialog has
// its range drawn 50 ms after OK. Keys typed at once reach the window's commands before that:
// a window such a command opens shows the new file or range, never the old one while the new
// one replaces it behind.
#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <functional>

#include "support/viewer/ViewerWindowFixture.h"
#include "common/time/Timer.h"
#include "support/DialogTesting.h"

namespace zq7 {
namespace {

using test::Child;

constexpr char kFirstFile[] =
    "2024-01-05\t10:00:00\t1\tV\r\n"
    "2024-01-05\t10:00:01\t2\tV\r\n"
    "2024-01-05\t10:00:02\t3\tV\r\n"
    "2024-01-05\t10:00:03\t4\tV\r\n"
    "2024-01-05\t10:00:04\t5\tV\r\n";
constexpr char kSecondFile[] = "2024-02-01\t08:00:00\t7\tV\r\n";
constexpr char kSecondStart[] = "2024-02-01 08:00:00";

class CommandsDuringLoadTest : public test::ViewerWindowTest {
protected:
    void SetUp() override {
        ViewerWindowTest::SetUp();
        window_ = Start();
        first_ = WriteFile("first.ZQ7", kFirstFile);
        second_ = WriteFile("second.ZQ7", kSecondFile);
        Open(*window_, first_);
    }

    // File > Open of the second file; its load waits for the 50 ms.
    void ChooseSecondFile() {
        dialogs_.openAnswer = second_;
        Action(*window_, "mFileLoad")->trigger();
        dialogs_.openAnswer.reset();
        ASSERT_TRUE(window_->tmrDataLoad().IsActive());
    }

    // Runs keys. Every window shown modally meanwhile, and every common dialog (nullptr), is
    // handed to look as it shows; then msShown pass, as they would while it shows, and a window
    // left open is closed (a question answered No).
    void WhileShown(const std::function<void()>& keys,
                    const std::function<void(QWidget* shown)>& look, int msShown = 50) {
        const auto atShow = [&](QWidget* shown) {
            look(shown);
            clock_.AdvanceMs(msShown);
        };
        dialogs_.whileShown = [&] { atShow(nullptr); };
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || !modal->isVisible()) return;
            atShow(modal);
            if (!modal->isVisible()) return;
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                box->done(QMessageBox::No);
            } else {
                qobject_cast<QDialog*>(modal)->reject();
            }
        });
        closer.start(10);
        keys();
        dialogs_.whileShown = nullptr;
    }

    // A key typed into the window, which a dialog closed before may have left inactive.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        QTest::keyClick(window_.get(), key, modifiers);
    }
    // Keys for the open menu.
    static void MenuKeys(std::initializer_list<Qt::Key> keys) {
        for (const Qt::Key key : keys) {
            QWidget* menu = QApplication::activePopupWidget();
            ASSERT_NE(menu, nullptr);
            QTest::keyClick(menu, key);
        }
    }
    // Graph > Data List, the menu's last item, from the keyboard.
    void DataListKeys() {
        Key(Qt::Key_G, Qt::AltModifier);
        MenuKeys({Qt::Key_Up, Qt::Key_Return});
    }

    // The shown rows as "label|value".
    static QStringList Rows(QWidget& list) {
        const QAbstractItemModel* model = Child<QTableView>(list, "sprdList")->model();
        QStringList rows;
        for (int r = 0; r < model->rowCount(); ++r) {
            rows << model->index(r, 0).data().toString() + '|' +
                        model->index(r, 1).data().toString();
        }
        return rows;
    }

    std::unique_ptr<frmGV_Main> window_;
    QString first_;
    QString second_;
};

TEST_F(CommandsDuringLoadTest, TheDataListOpenedAtOnceListsTheNewFile) {
    ChooseSecondFile();
    QStringList listed;
    WhileShown([&] { DataListKeys(); },
               [&](QWidget* shown) {
                   ASSERT_NE(shown, nullptr);
                   EXPECT_EQ(shown->objectName(), "frmGV_DataList");
                   listed = Rows(*shown);
               });
    EXPECT_EQ(listed.join(" / ").toStdString(), "2024-02-01 08:00:00|7");
    EXPECT_EQ(window_->Samples().AllValues, std::vector<double>{7});
}

TEST_F(CommandsDuringLoadTest, TheXAxisScaleOpenedAtOnceShowsAndTakesTheNewFilesBounds) {
    ChooseSecondFile();
    QStringList told;
    WhileShown(
        [&] { Key(Qt::Key_X, Qt::ControlModifier); },
        [&](QWidget* shown) {
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(Child<QLabel>(*shown, "lblLoadSDate")->text().toStdString(), kSecondStart);
            EXPECT_EQ(Child<QLabel>(*shown, "lblLoadEDate")->text().toStdString(), kSecondStart);
            // OK a while later.
            clock_.AdvanceMs(50);
            told = test::AnswerMessageBoxes([&] { Child<QPushButton>(*shown, "btnOK")->click(); });
            EXPECT_FALSE(shown->isVisible());
        });
    EXPECT_EQ(told.join(" / ").toStdString(), "");
    clock_.AdvanceMs(50);
    EXPECT_EQ(window_->Samples().SelStartTime.toStdString(), kSecondStart);
    EXPECT_EQ(window_->Samples().RangeValues.size(), 1);
}

TEST_F(CommandsDuringLoadTest, TheDataListOpenedAtOnceAfterTheXAxisScaleListsTheNewRange) {
    WhileShown([&] { Key(Qt::Key_X, Qt::ControlModifier); },
               [&](QWidget* shown) {
                   ASSERT_NE(shown, nullptr);
                   Child<QLineEdit>(*shown, "txtSelectSTime")->setText("10:00:03");
                   Child<QPushButton>(*shown, "btnOK")->click();
               },
               0);
    ASSERT_TRUE(window_->tmrApplyXScale().IsActive());
    QStringList listed;
    WhileShown([&] { DataListKeys(); },
               [&](QWidget* shown) {
                   ASSERT_NE(shown, nullptr);
                   listed = Rows(*shown);
               });
    EXPECT_EQ(listed.join(" / ").toStdString(), "2024-01-05 10:00:03|4 / 2024-01-05 10:00:04|5");
}

TEST_F(CommandsDuringLoadTest, EveryCommandThatOpensAWindowLoadsTheChosenFileFirst) {
    QToolBar* toolbar = Find<QToolBar>(*window_, "Toolbar1");
    const struct {
        const char* command;
        std::function<void()> keys;
    } commands[] = {
        {"File Open", [&] { Key(Qt::Key_F5); }},
        {"Save to Text", [&] { Key(Qt::Key_F2); }},
        {"Save to Excel", [&] { Key(Qt::Key_F3); }},
        {"Save Graph", [&] { Key(Qt::Key_F4); }},
        {"Display Enable",
         [&] {
             QTest::mouseClick(toolbar->widgetForAction(Action(*window_, "GE")), Qt::LeftButton);
         }},
        {"Line Color", [&] { Key(Qt::Key_F9); }},
        {"X Label Angle", [&] { Key(Qt::Key_F7); }},
        {"Y-axis Scale", [&] { Key(Qt::Key_Y, Qt::ControlModifier); }},
        {"X-axis Scale", [&] { Key(Qt::Key_X, Qt::ControlModifier); }},
        {"Y-axis Resolve", [&] { Key(Qt::Key_R, Qt::ControlModifier); }},
        {"Graph Title", [&] { Key(Qt::Key_T, Qt::ControlModifier); }},
        {"Data List", [&] { DataListKeys(); }},
        {"Print Margin", [&] { Key(Qt::Key_M, Qt::ControlModifier); }},
        {"Print", [&] { Key(Qt::Key_P, Qt::ControlModifier); }},
        {"About",
         [&] {
             Key(Qt::Key_H, Qt::AltModifier);
             MenuKeys({Qt::Key_Return});
         }},
    };
    // A printer would print the chart: the print's question shows only without one.
    const bool printer = !QPrinterInfo::availablePrinters().isEmpty();
    for (const auto& c : commands) {
        if (printer && QLatin1String(c.command) == QLatin1String("Print")) continue;
        SCOPED_TRACE(c.command);
        Open(*window_, first_);
        ChooseSecondFile();
        int shown = 0;
        WhileShown(c.keys, [&](QWidget*) {
            ++shown;
            EXPECT_EQ(window_->Samples().LoadStartTime.toStdString(), kSecondStart);
        });
        EXPECT_EQ(shown, 1);
    }
}

}  // namespace
}  // namespace zq7
