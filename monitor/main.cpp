/*
 * Starts the Qt application, sets its icon, shows the main window on the executable's folder and
 * runs the event loop.
 */
#include "common/ui/AppIcon.h"
#include "monitor/ui/frmZQ7_Main.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setWindowIcon(zq7::AppWindowIcon());
    zq7::frmZQ7_Main window{zq7::ProgramFolder(QCoreApplication::applicationDirPath())};
    window.show();
    return app.exec();
}
