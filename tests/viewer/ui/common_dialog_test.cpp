#include "viewer/ui/CommonDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace zq7 {
namespace {

// What a file dialog showed when it opened: its folder and the name in its name field.
struct Shown {
    QString folder;
    QString name;
};

// Runs a dialog call; the file dialog it shows answers with `answer` (empty: Cancel).
Shown Answer(const QString& answer, const std::function<void()>& call) {
    Shown shown;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            if (dialog == nullptr || !dialog->isVisible()) continue;
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            if (name == nullptr) {
                shown.name = "no name field";
                dialog->reject();
                continue;
            }
            shown.folder = dialog->directory().path();
            shown.name = name->text();
            if (answer.isEmpty()) {
                dialog->reject();
            } else {
                name->setText(answer);
                QMetaObject::invokeMethod(dialog, "accept");
            }
        }
    });
    answerer.start(20);
    call();
    return shown;
}

TEST(QtCommonDialog, SaveNeverOffersTheOpenedFileAsItsName) {
    QTemporaryDir dir;
    const QString data = dir.filePath("meter_01.ZQ7");
    QFile file(data);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString filter = QStringLiteral("BMP FILES(*.BMP)|*.BMP");
    QtCommonDialog dialogs;

    Answer(data, [&] { EXPECT_EQ(dialogs.ShowOpen("ZQ7 Data(*.ZQ7)|*.ZQ7"), data); });

    // The first save starts in the data file's folder with an empty name.
    Shown first = Answer(data, [&] { EXPECT_EQ(dialogs.ShowSave(filter), data); });
    EXPECT_EQ(first.folder, dir.path());
    EXPECT_EQ(first.name, "");

    // Chosen and refused, the data file is not offered again.
    Shown again = Answer(dir.filePath("chart.BMP"),
                         [&] { EXPECT_EQ(dialogs.ShowSave(filter), dir.filePath("chart.BMP")); });
    EXPECT_EQ(again.folder, dir.path());
    EXPECT_EQ(again.name, "");

    // Another file saved is offered the next time.
    Shown next = Answer({}, [&] { EXPECT_EQ(dialogs.ShowSave(filter), std::nullopt); });
    EXPECT_EQ(next.name, "chart.BMP");
}

}  // namespace
}  // namespace zq7
