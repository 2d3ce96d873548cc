#include "monitor/ui/frmZQ7_Main.h"

namespace zq7 {

frmZQ7_Main::frmZQ7_Main(ProgramFolder folder, QWidget* parent)
    : QMainWindow(parent), folder_(std::move(folder)) {
    setObjectName(QStringLiteral("frmZQ7_Main"));
    setWindowTitle(QStringLiteral("ZQ7 VK2.0.0"));
    resize(1024, 720);
}

}  // namespace zq7
