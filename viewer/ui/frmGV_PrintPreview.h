#pragma once

#include "common/files/ProgramFolder.h"
#include "viewer/core/GridPages.h"
#include "viewer/core/GridPrintSettings.h"
#include "viewer/core/PrintPreviewSettings.h"

#include <QDialog>
#include <QPrinter>

#include <array>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zq7 {

class CommonDialog;
class EntryFixUp;
class PagePreview;

// "Print Preview": shows the grid that a screen hands over page by page and prints it, with the
// view, margins, paper direction, header and footer that PrintPreView.CFG keeps for that screen.
// The print settings it gives the grid stay on it; closing empties PrintDateText.
class frmGV_PrintPreview : public QDialog {
    Q_OBJECT

public:
    // The printer the preview lays its pages out for and prints on.
    using PrinterSource = std::function<std::unique_ptr<QPrinter>()>;
    // The system's default printer.
    static std::unique_ptr<QPrinter> DefaultPrinter();

    // print.PrintTarget must be set. A printer that prints to a file never replaces dataFile,
    // the open data file. Where no printer is available, dialogs chooses a PDF file to print to.
    frmGV_PrintPreview(ProgramFolder folder, PrintHandOver& print, PrinterSource printers,
                       CommonDialog& dialogs, QString dataFile = {}, QWidget* parent = nullptr);
    ~frmGV_PrintPreview() override;

    // Unload: PrintDateText becomes empty.
    void done(int result) override;

private:
    // Layout.
    void BuildControls();
    void BuildLayout();
    void ConnectHandlers();
    void SetPercentEnabled(bool enabled);
    void SetMultiplePageEnabled(bool enabled);

    void Form_Load();
    void LoadPreviewSettings();
    void ApplyViewType();
    void ApplyPrintOptions();
    void SavePreviewSettings();
    PreviewFields Fields() const;
    void ApplyMargins();
    void ApplyMultiplePages();
    // Lays the pages out again with the grid's present print settings.
    void BindPreview();
    // Print: on the printer, or into a PDF file where none is available.
    void PrintGrid();
    // Whether every page was printed.
    bool PrintPages();

    void Combo1_Click();
    void Combo2_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void optPaperDir_Click();
    void PageOption_Click();
    void DigitsOnly_Change(QLineEdit* field);
    void vaSpreadPreview1_PageChange(int page);

    PrintHandOver& print_;
    GridPrintTarget& target_;
    PrinterSource printers_;
    CommonDialog& dialogs_;
    QString dataFile_;
    PrintPreviewConfig config_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<GridPages> pages_;

    QComboBox* Combo1;
    QComboBox* Combo2;
    QLabel* lblPercent;
    std::array<QLineEdit*, 2> txtMultiCnt;
    std::array<QLabel*, 2> lblMultiCnt;
    std::array<QLabel*, 2> lblMultiEA;
    QPushButton* Command2;
    std::array<QLineEdit*, 4> txtMagin;
    QPushButton* Command3;
    std::array<QRadioButton*, 2> optPaperDir;
    QLineEdit* txtHeader;
    QLineEdit* txtFooter;
    QPushButton* Command4;
    QPushButton* Command5;
    QRadioButton* PageOption_0;
    QRadioButton* PageOption_2;
    QLineEdit* txtStartPage;
    QLineEdit* txtEndPage;
    // The page range held to the pages when its editing ends, or shown so held by a Print.
    EntryFixUp* startPageFixUp_ = nullptr;
    EntryFixUp* endPageFixUp_ = nullptr;
    std::array<EntryFixUp*, 2> pageCountFixUps_{};
    QPushButton* Command1;
    QLabel* lblCurrPage;
    QLabel* lblTotPage;
    QPushButton* btnClose;
    PagePreview* vaSpreadPreview1;
};

}  // namespace zq7
