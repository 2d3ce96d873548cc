#include "viewer/ui/frmGV_Main.h"

namespace zq7 {

frmGV_Main::frmGV_Main(ProgramFolder folder, QWidget* parent)
    : QMainWindow(parent), folder_(std::move(folder)) {
    setObjectName(QStringLiteral("frmGV_Main"));
    setWindowTitle(QStringLiteral("ZQ7 Graph Viewer VK2.0.0"));
    resize(1016, 691);
}

}  // namespace zq7
