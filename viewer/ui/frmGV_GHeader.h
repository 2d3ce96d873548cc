#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace zq7 {

class ChartSettings;
class ChartWidget;

// "Graph Title Setup": edits the chart title, one line without control characters. OK stores it
// in the settings, saves HSM.CFG and gives it to the chart; a failed save is reported and the
// dialog stays open with the title. Cancel changes nothing.
class frmGV_GHeader : public QDialog {
    Q_OBJECT

public:
    frmGV_GHeader(ChartSettings& settings, ChartWidget& chart, QWidget* parent = nullptr);

private:
    void Form_Load();
    void btnOK_Click();

    ChartSettings& settings_;
    ChartWidget& mainChart_;

    ChartWidget* sample_;
    QLineEdit* txtTitle;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};

}  // namespace zq7
