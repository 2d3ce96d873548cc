#include "ManualLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

namespace docbuild {
namespace {

// Where the first line of a block ends, in document coordinates.
double FirstLineBottom(QTextDocument& document, const QTextBlock& block) {
    const QRectF bounds = document.documentLayout()->blockBoundingRect(block);
    const QTextLayout* layout = block.layout();
    return layout->lineCount() > 0 ? bounds.top() + layout->lineAt(0).rect().bottom()
                                   : bounds.bottom();
}

}  // namespace

int PageOf(const QTextDocument& document, double y) {
    return static_cast<int>(y / document.pageSize().height());
}

QList<Heading> Headings(QTextDocument& document) {
    QList<Heading> headings;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level != 1 && level != 2) continue;
        headings.append({level, document.documentLayout()->blockBoundingRect(block).top()});
    }
    return headings;
}

// One heading at a time, since each move pushes everything after it down.
void KeepHeadingsWithTheirText(QTextDocument& document) {
    for (bool moved = true; moved;) {
        moved = false;
        document.documentLayout()->documentSize();
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const QTextBlockFormat format = block.blockFormat();
            if (format.headingLevel() == 0 || !block.next().isValid() ||
                (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)) {
                continue;
            }
            const double top = document.documentLayout()->blockBoundingRect(block).top();
            if (PageOf(document, FirstLineBottom(document, block.next())) ==
                PageOf(document, top)) {
                continue;
            }
            QTextBlockFormat breakBefore;
            breakBefore.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(block).mergeBlockFormat(breakBefore);
            moved = true;
            break;
        }
    }
}

void WithoutLigatures(QTextDocument& document) {
    QTextCursor all(&document);
    all.select(QTextCursor::Document);
    QTextCharFormat noShaping;
    noShaping.setFontStyleStrategy(QFont::PreferNoShaping);
    all.mergeCharFormat(noShaping);
}

}  // namespace docbuild
