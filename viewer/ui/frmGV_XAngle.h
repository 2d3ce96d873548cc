#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace zq7 {

class ChartSettings;
class ChartWidget;

// "X Label Angle": the angle of the X-axis labels in degrees, previewed on a sample chart as it
// is edited. OK stores it, gives it to the chart and saves XAngle.CFG; Cancel changes nothing.
class frmGV_XAngle : public QDialog {
    Q_OBJECT

public:
    frmGV_XAngle(ChartSettings& settings, ChartWidget& chart, QWidget* parent = nullptr);

private:
    void Form_Load();
    void txtAngle_Change();
    void btnOK_Click();

    ChartSettings& settings_;
    ChartWidget& mainChart_;

    ChartWidget* Chart1;
    QLineEdit* txtAngle;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};

}  // namespace zq7
