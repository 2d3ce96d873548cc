#pragma once

#include "common/ui/AboutBox.h"

namespace zq7 {

// The monitor's About box.
class frmZQ7_About : public AboutBox {
    Q_OBJECT

public:
    explicit frmZQ7_About(QWidget* parent = nullptr);
};

}  // namespace zq7
