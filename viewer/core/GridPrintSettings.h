#pragma once

#include "common/grid/TableSource.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace zq7 {

// Pages first to last, counted from 1.
struct PageSpan {
    int first = 1;
    int last = 1;

    friend bool operator==(const PageSpan&, const PageSpan&) = default;
};

// Orientation values of the print settings.
constexpr int kPortrait = 1;
constexpr int kLandscape = 2;

// The print settings that the preview gives a grid. Pages always print with borders, column and
// row headers, colours, grid lines and shaded headers, every row up to the last one.
struct GridPrintSettings {
    // Twips.
    double marginTop = 0;
    double marginBottom = 0;
    double marginLeft = 0;
    double marginRight = 0;
    int orientation = kPortrait;
    QString abortMessage;
    QString jobName;
    // Header and footer codes (/fn /fz /fb /fi /fu /fk /fs /f /c /r /n /p).
    QString pageHeader;
    QString pageFooter;
    // All pages when not set.
    std::optional<PageSpan> printRange;
};

// PrintTarget: the table to preview and print, with the settings it keeps after the preview
// closed.
struct GridPrintTarget {
    const TableSource& cells;
    GridPrintSettings settings;
};

// What a printing screen hands the print preview before it shows it.
struct PrintHandOver {
    GridPrintTarget* PrintTarget = nullptr;
    QString PrintScreenName;  // the printing screen's caption, its key in PrintPreView.CFG
    QString PrintDateText;    // the last line of the page header; emptied when the preview closes
};

// A margin field (millimetres) in twips: NumberPrefix(text) x 56.7.
double MarginTwips(QStringView millimetres);

// The page header: the header text centred in Arial 20 bold, five line breaks, "Page #" and the
// page number right-aligned in Arial 12 bold, a line break and the print date text.
QString PageHeaderCodes(const QString& header, const QString& printDateText);
// The footer text centred in Arial 16 bold.
QString PageFooterCodes(const QString& footer);

// Abort message, job name, page header and footer, all pages.
void ApplyPrintOptions(GridPrintSettings& settings, const QString& header, const QString& footer,
                       const QString& printDateText);

// The pages a print range asks for, cut to the pages there are (at least one).
PageSpan PagesToPrint(const std::optional<PageSpan>& range, int pageCount);

}  // namespace zq7
