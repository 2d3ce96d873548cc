/*
 * Starts the viewer: sets the icon for every window, opens the main form with the program folder
 * taken from the executable's directory, and runs the event loop.
 */
#include "common/ui/AppIcon.h"
#include "viewer/ui/frmGV_Main.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setWindowIcon(zq7::AppWindowIcon());
    zq7::frmGV_Main window{zq7::ProgramFolder(QCoreApplication::applicationDirPath())};
    window.show();
    return app.exec();
}
