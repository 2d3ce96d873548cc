#pragma once

#include "monitor/ui/ParamOptionDialog.h"

namespace zq7 {

// "Average Delay Time": the average delay time by its code 0 to 11. OK queues the write of
// register 4.
class frmZQ7_P_ADT : public ParamOptionDialog {
    Q_OBJECT

public:
    explicit frmZQ7_P_ADT(MonitorState& state, QWidget* parent = nullptr);
};

}  // namespace zq7
