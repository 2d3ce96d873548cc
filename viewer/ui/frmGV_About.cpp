/*
 * The graph viewer's About box: the shared AboutBox with this program's title and object name.
 */
#include "viewer/ui/frmGV_About.h"

namespace zq7 {

frmGV_About::frmGV_About(QWidget* parent)
    : AboutBox(QStringLiteral("ZQ7 Graph Viewer VK2.0.0"), parent) {
    setObjectName(QStringLiteral("frmGV_About"));
}

}  // namespace zq7
