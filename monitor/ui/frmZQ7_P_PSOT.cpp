#include "monitor/ui/frmZQ7_P_PSOT.h"

#include "monitor/core/RegisterTable.h"

namespace zq7 {
namespace {

constexpr int kRegister = 12;

}  // namespace

frmZQ7_P_PSOT::frmZQ7_P_PSOT(MonitorState& state, QWidget* parent)
    : ParamOptionDialog(state, kRegister, QStringLiteral("PSOT"),
                        CodeCaptions(RegisterCodeTexts(kRegister).size()),
                        RegisterCodeTexts(kRegister), QStringLiteral("&Cancel"), parent) {
    setObjectName(QStringLiteral("frmZQ7_P_PSOT"));
    setWindowTitle(QStringLiteral("Output Type Select"));
    // First row, buttons and client area of the design, in twips.
    LayOutDown(600, 3600, 3900, 4230);
    SelectParamValue();
}

}  // namespace zq7
