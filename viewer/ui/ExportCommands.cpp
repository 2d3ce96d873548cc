#include "viewer/ui/ExportCommands.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>

#include <functional>
#include <optional>

#include "common/ui/ChartWidget.h"
#include "common/ui/MessageBoxes.h"
#include "viewer/core/ChartExport.h"
#include "viewer/core/ExcelExport.h"
#include "viewer/core/ExportFileName.h"
#include "viewer/core/TextExport.h"
#include "viewer/ui/CommonDialog.h"

namespace zq7 {
namespace {

using RangeWriter = std::function<WriteResult(const QString& path, const SampleState& samples)>;

bool ConfirmOverwrite() {
    return AskConfirm(QStringLiteral("Overwrite?"));
}

// The steps that Save to Text and Save to Excel share, around the writer of the file.
void SaveRange(CommonDialog& dialogs, const QString& filter, const QString& extension,
               const RangeWriter& write, const SampleState& samples, QLabel& lblMSG) {
    const std::optional<QString> chosen = dialogs.ShowSave(filter);
    if (!chosen) return;
    const QString file = WithExportExtension(*chosen, extension);
    if (QFileInfo::exists(file) && !ConfirmOverwrite()) return;

    lblMSG.setText(QStringLiteral("Please wait. Data saving..."));
    lblMSG.show();
    // The window takes no events until the file is written: draw the label now.
    lblMSG.repaint();
    const WriteResult written = write(file, samples);
    lblMSG.hide();
    if (!written.ok) {
        ShowMessage(QStringLiteral("The data could not be saved to %1: %2")
                        .arg(QDir::toNativeSeparators(file), written.error));
    }
}

}  // namespace

void SaveToText(CommonDialog& dialogs, const SampleState& samples, QLabel& lblMSG) {
    SaveRange(dialogs, QStringLiteral("Text File(*.TXT)|*.TXT"),
              QLatin1String(kTextExportExtension), &WriteTextExport, samples, lblMSG);
}

void SaveToExcel(CommonDialog& dialogs, const SampleState& samples, QLabel& lblMSG) {
    SaveRange(dialogs, QStringLiteral("Excel File(*.XLS)|*.XLS"),
              QLatin1String(kExcelExportExtension), &ExportExcel, samples, lblMSG);
}

void SaveGraph(CommonDialog& dialogs, ChartWidget& chart) {
    const std::optional<QString> chosen =
        dialogs.ShowSave(QStringLiteral("BMP FILES(*.BMP)|*.BMP"));
    if (!chosen) return;
    if (!chart.SaveBmp(*chosen)) {
        ShowMessage(QStringLiteral("The graph could not be saved to %1.")
                        .arg(QDir::toNativeSeparators(*chosen)));
    }
}

void PrintChart(ChartWidget& chart, const Grid& sprdHSM, QPrinter& printer) {
    const std::optional<ChartPrintMargins> margins = ChartPrintMarginsOf(sprdHSM);
    ChartWidget::PrintResult result = ChartWidget::PrintResult::Failed;
    if (margins) {
        // A chart is wider than it is tall: landscape.
        result = chart.Print(printer,
                             {margins->top, margins->bottom, margins->left, margins->right}, true);
    }
    switch (result) {
        case ChartWidget::PrintResult::Printed:
            return;
        case ChartWidget::PrintResult::NoPrinter:
            ShowMessage(QStringLiteral("No printer is available."));
            return;
        case ChartWidget::PrintResult::Failed:
            ShowMessage(QStringLiteral("The chart could not be printed."));
            return;
    }
}

}  // namespace zq7
