/*
 * Builds the code strings for a grid print's page header and footer, turns a margin field into
 * twips, fills the print options that never change, and cuts a requested page range to the pages
 * that exist.
 */
#include "viewer/core/GridPrintSettings.h"

#include "common/text/NumberText.h"

#include <algorithm>

namespace zq7 {
namespace {

// The /fs1, /fs2 and /fs3 at the end keep each font as font 1, 2 or 3, so that /f1, /f2 and /f3 in
// the header and footer can select them again.
const QString kFont1 = QStringLiteral(R"(/fn"Arial" /fz"20"/fb1 /fi0 /fu0 /fk0 /fs1)");
const QString kFont2 = QStringLiteral(R"(/fn"Arial" /fz"12"/fb1 /fi0 /fu0 /fk0 /fs2)");
const QString kFont3 = QStringLiteral(R"(/fn"Arial" /fz"16"/fb1 /fi0 /fu0 /fk0 /fs3)");

}  // namespace

double MarginTwips(QStringView millimetres) {
    // A millimetre is 56.7 twips, so a field of "10" gives 567 twips.
    return NumberPrefix(millimetres) * 56.7;
}

QString PageHeaderCodes(const QString& header, const QString& printDateText) {
    // The font definitions go in front of the header text, because a /f code can only take a font
    // that an earlier /fs has kept.
    return kFont1 + kFont2 + QStringLiteral("/f1/c") + header +
           QStringLiteral("/n/n/n/n/n/f2/rPage #/p/n") + printDateText;
}

QString PageFooterCodes(const QString& footer) {
    return kFont3 + QStringLiteral("/f3/c") + footer;
}

void ApplyPrintOptions(GridPrintSettings& settings, const QString& header, const QString& footer,
                       const QString& printDateText) {
    settings.abortMessage = QStringLiteral("Printing - Click Cancel to quit");
    settings.jobName = QStringLiteral("Print");
    settings.pageHeader = PageHeaderCodes(header, printDateText);
    settings.pageFooter = PageFooterCodes(footer);
    // With no range set, every page prints.
    settings.printRange.reset();
}

PageSpan PagesToPrint(const std::optional<PageSpan>& range, int pageCount) {
    // A table with 0 pages still prints page 1. For example, range {0, 9} with 3 pages gives {1,
    // 3}, and range {5, 2} with 4 pages gives {4, 4}. Last is clamped from first upward, so first
    // is never above last.
    const int last = std::max(pageCount, 1);
    if (!range) return {1, last};
    const int first = std::clamp(range->first, 1, last);
    return {first, std::clamp(range->last, first, last)};
}

}  // namespace zq7
