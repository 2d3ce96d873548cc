#pragma once

#include <QDialog>

#include <array>

class QButtonGroup;
class QPushButton;
class QRadioButton;

namespace zq7 {

class ChartSettings;
class ChartWidget;

// "Y-axis Resolve": the decimals of the Y-axis labels. OK stores the first checked option's
// decimals, saves YDP.CFG and gives them to the chart; Cancel changes nothing.
class frmGV_YResolve : public QDialog {
    Q_OBJECT

public:
    frmGV_YResolve(ChartSettings& settings, ChartWidget& chart, QWidget* parent = nullptr);

private:
    void Form_Load();
    void btnOK_Click();

    ChartSettings& settings_;
    ChartWidget& mainChart_;

    QButtonGroup* options_;
    std::array<QRadioButton*, 5> optResolve{};
    QPushButton* btnOK;
    QPushButton* btnCancel;
};

}  // namespace zq7
