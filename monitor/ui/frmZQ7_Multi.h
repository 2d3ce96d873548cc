#pragma once

#include "common/files/ProgramFolder.h"
#include "monitor/core/MultiMonitor.h"

#include <QDialog>

#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPoint;
class QPushButton;

namespace zq7 {

class ColorChooser;
class GridView;
class MeterGrids;
class TimerFactory;

// "Multi-Monitoring": every used meter in a block of sprdList, following the main window's meter
// grids every 500 ms, with a right-click menu that recolours a block. It loads on construction
// and opens centred on the window it was opened from. A value too long for its block shows whole
// in a smaller font. Without a chooser of its own it asks Qt's colour dialog.
class frmZQ7_Multi : public QDialog {
    Q_OBJECT

public:
    frmZQ7_Multi(ProgramFolder folder, const MeterGrids& grids, TimerFactory& timers,
                 ColorChooser* chooser = nullptr, QWidget* parent = nullptr);
    ~frmZQ7_Multi() override;

    MultiMonitor& Multi() { return multi_; }

    // Closing stops the refresh.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    // The list and Close follow the window's right and bottom edges.
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
    void sprdList_RightClick(int col, int row, const QPoint& globalPos);
    void mEditBackColor_Click();
    void mEditFontColor_Click();

    std::unique_ptr<ColorChooser> ownChooser_;
    MultiMonitor multi_;

    QLabel* Label1;
    QPushButton* btnClose;
    GridView* sprdList = nullptr;
    QMenu* mEditColor;
    QAction* mEditFontColor;
    QAction* mEditBackColor;
};

}  // namespace zq7
