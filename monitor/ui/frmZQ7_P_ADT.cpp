#include "monitor/ui/frmZQ7_P_ADT.h"

#include "monitor/core/RegisterTable.h"

namespace zq7 {
namespace {

constexpr int kRegister = 4;

}  // namespace

frmZQ7_P_ADT::frmZQ7_P_ADT(MonitorState& state, QWidget* parent)
    : ParamOptionDialog(state, kRegister, QStringLiteral("ADT"),
                        CodeCaptions(RegisterCodeTexts(kRegister).size()),
                        RegisterCodeTexts(kRegister), QStringLiteral("&Close"), parent) {
    setObjectName(QStringLiteral("frmZQ7_P_ADT"));
    setWindowTitle(QStringLiteral("Average Delay Time"));
    // First row, buttons and client area of the design, in twips.
    LayOutDown(720, 6600, 3150, 7335);
    SelectParamValue();
}

}  // namespace zq7
