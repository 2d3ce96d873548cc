#pragma once

#include "monitor/ui/ParamOptionDialog.h"

namespace zq7 {

// "Output Type Select": the output type by its code 0 to 5. OK queues the write of register 12.
class frmZQ7_P_PSOT : public ParamOptionDialog {
    Q_OBJECT

public:
    explicit frmZQ7_P_PSOT(MonitorState& state, QWidget* parent = nullptr);
};

}  // namespace zq7
