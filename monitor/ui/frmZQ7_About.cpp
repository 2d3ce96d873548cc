/*
 * The monitor's About box: the shared AboutBox given the program's title text and an object name.
 */
#include "monitor/ui/frmZQ7_About.h"

namespace zq7 {

frmZQ7_About::frmZQ7_About(QWidget* parent) : AboutBox(QStringLiteral("ZQ7 - VK2.0.0"), parent) {
    setObjectName(QStringLiteral("frmZQ7_About"));
}

}  // namespace zq7
