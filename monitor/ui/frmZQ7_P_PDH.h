#pragma once

#include "monitor/ui/ParamOptionDialog.h"

namespace zq7 {

// "Peak Auto Detect Hold": the peak hold by its code 0 to 2. OK queues the write of register 7.
class frmZQ7_P_PDH : public ParamOptionDialog {
    Q_OBJECT

public:
    explicit frmZQ7_P_PDH(MonitorState& state, QWidget* parent = nullptr);
};

}  // namespace zq7
