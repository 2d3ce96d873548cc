#pragma once

#include <QList>
#include <QTextDocument>

namespace docbuild {

// The page (from 0) on which a height of a paged document lies.
int PageOf(const QTextDocument& document, double y);

// A chapter (level 1) or section (level 2) heading: its level and where it starts.
struct Heading {
    int level = 0;
    double top = 0;
};

// The chapter and section headings of a laid-out document, in document order.
QList<Heading> Headings(QTextDocument& document);

// Moves every heading whose following text starts on the next page to that page as well.
void KeepHeadingsWithTheirText(QTextDocument& document);

// Splits every block whose lines run over a page break into one block per page. Qt paints such
// a block on its later page from the last line before the break on, that line clipped away above
// the page: text in the PDF that a search finds and nobody sees.
void SplitBlocksAtPageBreaks(QTextDocument& document);

// Letters stay letters in the PDF's text: a font's ligatures would turn "fi" into one character
// that a search for "file" does not find.
void WithoutLigatures(QTextDocument& document);

}  // namespace docbuild
