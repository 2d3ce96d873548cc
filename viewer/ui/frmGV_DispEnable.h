#pragma once

#include "common/grid/Grid.h"

#include <QDialog>

class QPushButton;

namespace zq7 {

class ChartSettings;
class ChartWidget;
class GridView;

// "Display Enable Setup": switches the chart's series on and off in a grid of its own (CH, PV,
// SV, MV). OK copies the grid into the settings, saves GDisp.CFG and shows or hides the series;
// Cancel changes nothing.
class frmGV_DispEnable : public QDialog {
    Q_OBJECT

public:
    frmGV_DispEnable(ChartSettings& settings, ChartWidget& chart, QWidget* parent = nullptr);
    ~frmGV_DispEnable() override;

private:
    void Form_Load();
    void btnOK_Click();

    ChartSettings& settings_;
    ChartWidget& mainChart_;

    Grid grid_;
    GridView* sprdDisp;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};

}  // namespace zq7
