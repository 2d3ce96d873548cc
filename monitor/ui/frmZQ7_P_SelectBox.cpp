#include "monitor/ui/frmZQ7_P_SelectBox.h"

#include <QLabel>

#include "monitor/core/RegisterTable.h"

namespace zq7 {
namespace {

constexpr int kRegister = 8;

}  // namespace

frmZQ7_P_SelectBox::frmZQ7_P_SelectBox(MonitorState& state, QWidget* parent)
    : ParamOptionDialog(state, kRegister, QStringLiteral("SEL"),
                        {QStringLiteral("OFF"), QStringLiteral("ON")}, {},
                        QStringLiteral("&Cancel"), parent),
      lbSELName(new QLabel(RegisterRowOf(kRegister).description, this)) {
    setObjectName(QStringLiteral("frmZQ7_P_SelectBox"));
    setWindowTitle(QStringLiteral("Select Input"));
    lbSELName->setObjectName(QStringLiteral("lbSELName"));
    // The name line, the click areas' top, buttons and client area of the design, in twips.
    PlaceTwips(lbSELName, 120, 120, 4110, 300);
    LayOutAcross(480, 1200, 4350, 1800);
    SelectParamValue();
}

}  // namespace zq7
