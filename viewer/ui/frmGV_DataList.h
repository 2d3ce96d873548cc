#pragma once

#include "common/files/ProgramFolder.h"
#include "viewer/core/DataList.h"
#include "viewer/core/DataListResize.h"
#include "viewer/core/GridPrintSettings.h"
#include "viewer/core/SampleState.h"
#include "viewer/ui/frmGV_PrintPreview.h"

#include <QDialog>

#include <array>

class QPushButton;
class QRadioButton;
class QTableView;

namespace zq7 {

class Clock;
class CommonDialog;
class TableSourceModel;

// "Data List": the selected range, or every loaded sample with the selected range marked, as a
// two-column list; Print hands the list to the print preview. Open it only with a file loaded.
class frmGV_DataList : public QDialog {
    Q_OBJECT

public:
    struct Services {
        const Clock& clock;  // the print date
        // frmGV_PrintPreview::DefaultPrinter: the system's default printer.
        frmGV_PrintPreview::PrinterSource printers;
        CommonDialog& dialogs;  // the PDF file to print to where no printer is available
    };

    frmGV_DataList(ProgramFolder folder, const SampleState& state, Services services,
                   QWidget* parent = nullptr);
    ~frmGV_DataList() override;

    const DataList& List() const { return list_; }
    // The print settings the preview gave the list.
    const GridPrintSettings& ListPrintSettings() const { return sprdListPrint_.settings; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
    void optDispType_Click();
    void FillDataList();
    void btnPrint_Click();
    void Form_Resize();

    ProgramFolder folder_;
    const SampleState& state_;
    Services services_;
    DataList list_;
    GridPrintTarget sprdListPrint_;
    PrintHandOver print_;
    DataListPlacement placement_;

    std::array<QRadioButton*, 2> optDispType;
    QPushButton* btnPrint;
    QPushButton* btnClose;
    QTableView* sprdList;
    TableSourceModel* listModel_;
};

}  // namespace zq7
