#include "monitor/ui/frmZQ7_P_PDH.h"

#include "monitor/core/RegisterTable.h"

namespace zq7 {
namespace {

constexpr int kRegister = 7;

}  // namespace

frmZQ7_P_PDH::frmZQ7_P_PDH(MonitorState& state, QWidget* parent)
    : ParamOptionDialog(state, kRegister, QStringLiteral("PDH"),
                        CodeCaptions(RegisterCodeTexts(kRegister).size()),
                        RegisterCodeTexts(kRegister), QStringLiteral("&Cancel"), parent) {
    setObjectName(QStringLiteral("frmZQ7_P_PDH"));
    setWindowTitle(QStringLiteral("Peak Auto Detect Hold"));
    // First row, buttons and client area of the design, in twips.
    LayOutDown(600, 2160, 4245, 2805);
    SelectParamValue();
}

}  // namespace zq7
