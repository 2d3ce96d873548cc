#pragma once

#include "common/files/ProgramFolder.h"

#include <QMainWindow>

namespace zq7 {

// The graph viewer's one main window.
class frmGV_Main : public QMainWindow {
    Q_OBJECT

public:
    explicit frmGV_Main(ProgramFolder folder, QWidget* parent = nullptr);

private:
    ProgramFolder folder_;
};

}  // namespace zq7
