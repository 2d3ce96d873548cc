#pragma once

#include <QDialog>

#include <memory>

#include "common/grid/Grid.h"
#include "common/time/Timer.h"
#include "monitor/core/ParamEditor.h"

class QLabel;
class QPushButton;

namespace zq7 {

class GradientLabel;
class GridView;
struct MonitorState;

// "Parameter Setup": the 19 registers of the selected meter, and the edit dialog of the register
// whose VALUE cell is clicked. Loading queues the register sweep; the polling engine switches
// tmrRefresh on when the registers have been read. Closing the window unloads it.
class frmZQ7_P_Main : public QDialog {
    Q_OBJECT

public:
    static constexpr int kToggleColorMs = 1000;

    // parameterStore: the main window's register grid; meterNoCaption: the caption of its
    // lblMC_No. The window's timers come from timers.
    frmZQ7_P_Main(MonitorState& state, const Grid& parameterStore, const QString& meterNoCaption,
                  TimerFactory& timers, QWidget* parent = nullptr);
    ~frmZQ7_P_Main() override;

    ParamEditor& Editor() { return editor_; }
    Timer& tmrRefresh() { return editor_.tmrRefresh(); }
    Timer& tmrToggleColor() { return *tmrToggleColor_; }

    // The unload: the editor stops taking refresh requests.
    void done(int result) override;

private:
    void Form_Load(const QString& meterNoCaption);
    void sprdMap_Click(int col, int row);
    void ShowRegisterDialog(RegisterEditor dialog);
    void tmrToggleColor_Timer();
    void ShowMessageColor();

    MonitorState& state_;
    ParamEditor editor_;
    std::unique_ptr<Timer> tmrToggleColor_;
    Rgb messageColor_;

    GradientLabel* lblMsg;
    QLabel* lblMC_No;
    QPushButton* btnClose;
    GridView* sprdMap;
};

}  // namespace zq7
