#pragma once

// Ending the monitor as the operator does: Setting > Quit, "Quit?" answered Yes.
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

namespace zq7::test {

inline void QuitWithYes(QWidget& window) {
    QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->done(QMessageBox::Yes);
    });
    if (auto* quit = window.findChild<QAction*>("mSetExit")) quit->trigger();
}

}  // namespace zq7::test
