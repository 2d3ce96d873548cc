#pragma once

#include "common/files/ProgramFolder.h"
#include "common/grid/Grid.h"

#include <QDialog>

class QPushButton;

namespace zq7 {

class GridView;
class MeterGrids;
struct MonitorState;

// "Usable Meter": SetMeter.INI in a grid, one row per meter number with its usable box and its
// description, which takes only what the file can store. OK saves the file and makes the checked
// meters the used-meter list of the state and rows of the main grids; a failed write is reported
// and the dialog stays open with its edits. Cancel changes nothing.
class frmZQ7_SetMeter : public QDialog {
    Q_OBJECT

public:
    frmZQ7_SetMeter(ProgramFolder folder, MonitorState& state, MeterGrids& grids,
                    QWidget* parent = nullptr);
    ~frmZQ7_SetMeter() override;

private:
    void btnOK_Click();

    ProgramFolder folder_;
    MonitorState& state_;
    MeterGrids& grids_;
    Grid list_;

    GridView* sprdList;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};

}  // namespace zq7
