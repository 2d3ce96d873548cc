#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace zq7 {

class ChartSettings;

// "Print Margin Setup": edits the chart print's margins in millimetres. OK stores the texts as
// typed and saves HSM.CFG; the next chart print reads them. Close changes nothing.
class frmGV_PMargin : public QDialog {
    Q_OBJECT

public:
    explicit frmGV_PMargin(ChartSettings& settings, QWidget* parent = nullptr);

private:
    void Form_Load();
    void btnOK_Click();

    ChartSettings& settings_;

    QLineEdit* txtMarginT;
    QLineEdit* txtMarginB;
    QLineEdit* txtMarginL;
    QLineEdit* txtMarginR;
    QPushButton* btnOK;
    QPushButton* btnClose;
};

}  // namespace zq7
