#pragma once

#include "common/ui/AboutBox.h"

namespace zq7 {

// The graph viewer's About box.
class frmGV_About : public AboutBox {
    Q_OBJECT

public:
    explicit frmGV_About(QWidget* parent = nullptr);
};

}  // namespace zq7
