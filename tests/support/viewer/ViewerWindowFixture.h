#pragma once

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/time/ManualClock.h"
#include "common/ui/ChartWidget.h"
#include "viewer/ui/CommonDialog.h"
#include "viewer/ui/frmGV_Main.h"

namespace zq7::test {

// The common dialog's answers, set by the test; what the window asked is kept.
class FakeCommonDialog final : public CommonDialog {
public:
    std::optional<QString> ShowOpen(const QString& filter) override {
        Shown();
        openFilters.push_back(filter);
        return openAnswer;
    }
    std::optional<Rgb> ShowColor(Rgb initial) override {
        Shown();
        colorInitials.push_back(initial);
        return colorAnswer;
    }
    std::optional<QString> ShowSave(const QString& filter) override {
        Shown();
        saveFilters.push_back(filter);
        if (queuedSaves.empty()) return saveAnswer;
        const QString first = queuedSaves.front();
        queuedSaves.pop_front();
        return first;
    }

    // Runs while a dialog shows, before it answers.
    std::function<void()> whileShown;
    std::optional<QString> openAnswer;
    // The save dialog gives these first, then saveAnswer every time.
    std::deque<QString> queuedSaves;
    std::optional<QString> saveAnswer;
    std::vector<QString> saveFilters;
    std::optional<Rgb> colorAnswer;
    std::vector<QString> openFilters;
    std::vector<Rgb> colorInitials;

private:
    void Shown() {
        if (whileShown) whileShown();
    }
};

// A program folder with a CFG folder, a viewer window on a manual clock, and the data files the
// test writes.
class ViewerWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("CFG"))); }

    std::unique_ptr<frmGV_Main> Start() {
        auto window = std::make_unique<frmGV_Main>(
            ProgramFolder(dir_.path()),
            frmGV_Main::Services{clock_, clock_, dialogs_,
                                 [this](const QString& file, const QString& folder) {
                                     launched_.push_back({file, folder});
                                 }});
        window->show();
        return window;
    }

    QString WriteFile(const QString& name, const QByteArray& bytes) const {
        const QString path = dir_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
        return path;
    }

    QString WriteCfg(const char* name, const QByteArray& bytes) const {
        return WriteFile(QStringLiteral("CFG/") + QLatin1String(name), bytes);
    }

    // File > Open of path, then the 50 ms of the load timer.
    void Open(frmGV_Main& window, const QString& path) {
        dialogs_.openAnswer = path;
        Action(window, "mFileLoad")->trigger();
        clock_.AdvanceMs(50);
    }

    template <typename T>
    static T* Find(QWidget& window, const QString& name) {
        T* child = window.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name.toStdString();
        return child;
    }
    static QAction* Action(QWidget& window, const QString& name) {
        return Find<QAction>(window, name);
    }
    static QString Panel(QWidget& window, int panel) {
        return Find<QLabel>(window, QStringLiteral("StatusBar1_Panel%1").arg(panel))->text();
    }
    static ChartWidget& Chart(QWidget& window) { return *Find<ChartWidget>(window, "Chart1"); }
    // What an accessibility client (a screen reader) finds for the widget.
    static QAccessibleInterface& Accessible(QWidget& widget) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&widget);
        EXPECT_NE(face, nullptr) << widget.objectName().toStdString();
        return *face;
    }
    // The client's Toggle action on the widget: its check mark changes without a click.
    static void AccessibleToggle(QWidget& widget) {
        QAccessibleActionInterface* actions = Accessible(widget).actionInterface();
        ASSERT_NE(actions, nullptr) << widget.objectName().toStdString();
        ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        actions->doAction(QAccessibleActionInterface::toggleAction());
    }

    struct Launch {
        QString file, folder;
    };

    QTemporaryDir dir_;
    ManualClock clock_{45000.0};
    FakeCommonDialog dialogs_;
    std::vector<Launch> launched_;
};

}  // namespace zq7::test
