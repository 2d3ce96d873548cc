#pragma once

#include "monitor/ui/ParamOptionDialog.h"

namespace zq7 {

// "Input Range Set": the input range by its code, with the ranges of the meter's input type.
// OK queues the write of register 1.
class frmZQ7_P_IRS : public ParamOptionDialog {
    Q_OBJECT

public:
    // inputTypeText: the stored text of register 19.
    frmZQ7_P_IRS(MonitorState& state, const QString& inputTypeText, QWidget* parent = nullptr);
};

}  // namespace zq7
