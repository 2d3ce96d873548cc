#pragma once

#include "monitor/ui/ParamOptionDialog.h"

class QLabel;

namespace zq7 {

// "Select Input": the lock register switched "OFF" (0) or "ON" (1). OK queues the write of
// register 8.
class frmZQ7_P_SelectBox : public ParamOptionDialog {
    Q_OBJECT

public:
    explicit frmZQ7_P_SelectBox(MonitorState& state, QWidget* parent = nullptr);

private:
    QLabel* lbSELName;
};

}  // namespace zq7
