#include "viewer/ui/ExportCommands.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPrinter>

#include <functional>
#include <optional>

#include "common/ui/ChartWidget.h"
#include "common/ui/MessageBoxes.h"
#include "viewer/core/ChartExport.h"
#include "viewer/core/ExcelExport.h"
#include "viewer/core/ExportFileName.h"
#include "viewer/core/TextExport.h"
#include "viewer/core/WholeFileWrite.h"
#include "viewer/ui/CommonDialog.h"
#include "viewer/ui/ExportProgressDialog.h"

namespace zq7 {
namespace {

using RangeWriter = std::function<WriteResult(const QString& path, const SampleState& samples,
                                              const ExportProgress& progress)>;
// The file a chosen name stands for.
using FileOfName = std::function<QString(const QString& chosen)>;

bool ConfirmOverwrite() {
    return AskConfirm(QStringLiteral("Overwrite?"));
}

// A BMP picture, as far as its headers tell: a text that merely begins with "BM" is none.
bool IsBmpPicture(const QString& file) {
    QImageReader reader(file, "bmp");
    return reader.canRead() && reader.size().isValid();
}

// The save dialog, shown again while the name it gives leads to the open data file.
std::optional<QString> ChooseTarget(CommonDialog& dialogs, const QString& filter,
                                    const FileOfName& fileOf, const QString& dataFile) {
    for (;;) {
        const std::optional<QString> chosen = dialogs.ShowSave(filter);
        if (!chosen) return std::nullopt;
        const QString file = fileOf(*chosen);
        if (!RefuseDataFile(file, dataFile)) return file;
    }
}

// The steps that Save to Text and Save to Excel share, around the writer of the file.
void SaveRange(CommonDialog& dialogs, const QString& filter, const QString& extension,
               const RangeWriter& write, const SampleState& samples, QLabel& lblMSG) {
    const std::optional<QString> file = ChooseTarget(
        dialogs, filter,
        [&extension](const QString& chosen) { return WithExportExtension(chosen, extension); },
        samples.DataFilePath);
    if (!file) return;
    if (QFileInfo::exists(*file) && !ConfirmOverwrite()) return;

    lblMSG.setText(QStringLiteral("Please wait. Data saving..."));
    lblMSG.show();
    // The window takes no events until the file is written: draw the label now.
    lblMSG.repaint();
    const WriteResult written = RunWithProgress(
        lblMSG, [&](const ExportProgress& progress) { return write(*file, samples, progress); });
    lblMSG.hide();
    if (!written.ok) {
        ShowMessage(QStringLiteral("The data could not be saved to %1: %2")
                        .arg(QDir::toNativeSeparators(*file), written.error));
    }
}

// The chart on one landscape page of printer, within the margins of sprdHSM; whether it
// printed.
bool PrintChartOn(ChartWidget& chart, const Grid& sprdHSM, QPrinter& printer) {
    const std::optional<ChartPrintMargins> margins = ChartPrintMarginsOf(sprdHSM);
    ChartWidget::PrintResult result = ChartWidget::PrintResult::Failed;
    if (margins) {
        // A chart is wider than it is tall: landscape.
        result = chart.Print(printer,
                             {margins->top, margins->bottom, margins->left, margins->right}, true);
    }
    switch (result) {
        case ChartWidget::PrintResult::Printed:
            return true;
        case ChartWidget::PrintResult::NoPrinter:
        case ChartWidget::PrintResult::Failed:
            break;
    }
    ShowMessage(QStringLiteral("The chart could not be printed."));
    return false;
}

// Runs print on printer. Into a file, the pages go to a file beside it that takes its place only
// once print has printed them all.
void PrintWhole(QPrinter& printer, const std::function<bool()>& print) {
    const QString file = printer.outputFileName();
    if (file.isEmpty()) {
        print();
        return;
    }
    const WriteResult written = WriteWholeFile(file, [&](const QString& path) {
        printer.setOutputFileName(path);
        return print();
    });
    printer.setOutputFileName(file);
    // A print that stopped has said why, or was cancelled.
    if (written.ok || written.error.isEmpty()) return;
    ShowMessage(QStringLiteral("The print could not be saved to %1: %2")
                    .arg(QDir::toNativeSeparators(file), written.error));
}

}  // namespace

bool RefuseDataFile(const QString& file, const QString& dataFile) {
    if (!IsSameFile(file, dataFile)) return false;
    ShowMessage(QStringLiteral("%1 is the open data file and cannot be overwritten.")
                    .arg(QDir::toNativeSeparators(file)));
    return true;
}

void SaveToText(CommonDialog& dialogs, const SampleState& samples, QLabel& lblMSG) {
    SaveRange(dialogs, QStringLiteral("Text File(*.TXT)|*.TXT"),
              QLatin1String(kTextExportExtension), &WriteTextExport, samples, lblMSG);
}

void SaveToExcel(CommonDialog& dialogs, const SampleState& samples, QLabel& lblMSG) {
    SaveRange(dialogs, QStringLiteral("Excel File(*.XLS)|*.XLS"),
              QLatin1String(kExcelExportExtension), &ExportExcel, samples, lblMSG);
}

void SaveGraph(CommonDialog& dialogs, ChartWidget& chart, const QString& dataFile) {
    const std::optional<QString> file = ChooseTarget(
        dialogs, QStringLiteral("BMP FILES(*.BMP)|*.BMP"),
        [](const QString& chosen) { return chosen; }, dataFile);
    if (!file) return;
    // A picture is replaced without a question; anything else is asked for, as the exports do.
    if (QFileInfo::exists(*file) && !IsBmpPicture(*file) && !ConfirmOverwrite()) return;
    if (!WriteWholeFile(*file, [&chart](const QString& path) { return chart.SaveBmp(path); }).ok) {
        ShowMessage(QStringLiteral("The graph could not be saved to %1.")
                        .arg(QDir::toNativeSeparators(*file)));
    }
}

void PrintOrSaveAsPdf(QPrinter& printer, CommonDialog& dialogs, const QString& dataFile,
                      const std::function<bool()>& print) {
    // Without a printer Qt hands out one that writes nowhere.
    if (!printer.outputFileName().isEmpty() || ChartWidget::HasPrinter()) {
        PrintWhole(printer, print);
        return;
    }
    if (!AskConfirm(QStringLiteral("No printer is available. Save the print as a PDF file?")))
        return;
    const std::optional<QString> file = ChooseTarget(
        dialogs, QStringLiteral("PDF File(*.PDF)|*.PDF"),
        [](const QString& chosen) { return WithExportExtension(chosen, QStringLiteral(".PDF")); },
        dataFile);
    if (!file) return;
    if (QFileInfo::exists(*file) && !ConfirmOverwrite()) return;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(*file);
    PrintWhole(printer, print);
    // The next print asks for its file again.
    printer.setOutputFileName(QString());
}

void PrintChart(ChartWidget& chart, const Grid& sprdHSM, QPrinter& printer, CommonDialog& dialogs,
                const QString& dataFile) {
    if (RefuseDataFile(printer.outputFileName(), dataFile)) return;
    PrintOrSaveAsPdf(printer, dialogs, dataFile,
                     [&] { return PrintChartOn(chart, sprdHSM, printer); });
}

}  // namespace zq7
