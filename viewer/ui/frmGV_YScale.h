#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zq7 {

class ChartSettings;
class ChartWidget;

// "Y-axis Scale": the Y-axis minimum and maximum, previewed on a sample chart as they are edited.
// OK stores the texts as typed, saves HSM.CFG and sets the chart's Y axis; Cancel changes nothing.
class frmGV_YScale : public QDialog {
    Q_OBJECT

public:
    frmGV_YScale(ChartSettings& settings, ChartWidget& chart, QWidget* parent = nullptr);

private:
    void Form_Load();
    void txtPSV_Change(int index);
    void btnOK_Click();

    ChartSettings& settings_;
    ChartWidget& mainChart_;

    ChartWidget* Chart1;
    // Index 0 the minimum (lower field), 1 the maximum (upper field).
    std::array<QLineEdit*, 2> txtPSV{};
    // The MV scale is never shown: its fields stay empty.
    QLabel* lblMV;
    std::array<QLineEdit*, 2> txtMV{};
    QPushButton* btnOK;
    QPushButton* btnCancel;
};

}  // namespace zq7
