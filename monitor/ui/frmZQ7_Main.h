#pragma once

#include "common/files/ProgramFolder.h"

#include <QMainWindow>

namespace zq7 {

// The operator's station: the monitor's one main window.
class frmZQ7_Main : public QMainWindow {
    Q_OBJECT

public:
    explicit frmZQ7_Main(ProgramFolder folder, QWidget* parent = nullptr);

private:
    ProgramFolder folder_;
};

}  // namespace zq7
