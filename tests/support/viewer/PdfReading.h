#pragma once

#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <memory>

namespace zq7::test {

// What a poppler tool prints for a PDF file; empty when it fails.
inline QString PopplerOutput(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of one page (from 1), or of every page when page is 0.
inline QString PdfText(const QString& path, int page = 0) {
    QStringList arguments;
    if (page > 0) arguments << "-f" << QString::number(page) << "-l" << QString::number(page);
    return PopplerOutput("pdftotext", arguments << path << "-");
}

// A field of pdfinfo, such as "Pages" or "Title".
inline QString PdfInfo(const QString& path, const QString& field) {
    const QRegularExpression line("^" + QRegularExpression::escape(field) + ":\\s*(.*)$",
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(PopplerOutput("pdfinfo", {path}));
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

// The first page at 72 dpi, written next to the PDF file as a PNG picture and read back.
inline QImage PdfPagePicture(const QString& path) {
    PopplerOutput("pdftoppm", {"-r", "72", "-png", "-singlefile", path, path});
    return QImage(path + ".png");
}

// A printer that writes an A4 PDF file to path.
inline std::unique_ptr<QPrinter> PdfPrinter(const QString& path) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setPageSize(QPageSize(QPageSize::A4));
    return printer;
}

}  // namespace zq7::test
