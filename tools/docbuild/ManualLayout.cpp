#include "ManualLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextList>

namespace docbuild {
namespace {

// Where the first line of a block ends, in document coordinates.
double FirstLineBottom(QTextDocument& document, const QTextBlock& block) {
    const QRectF bounds = document.documentLayout()->blockBoundingRect(block);
    const QTextLayout* layout = block.layout();
    return layout->lineCount() > 0 ? bounds.top() + layout->lineAt(0).rect().bottom()
                                   : bounds.bottom();
}

// The first line of a block that lies on a later page than the line before it; 0 when the
// block lies on one page.
int FirstLineAfterPageBreak(QTextDocument& document, const QTextBlock& block) {
    const double top = document.documentLayout()->blockBoundingRect(block).top();
    const QTextLayout* layout = block.layout();
    for (int line = 1; line < layout->lineCount(); ++line) {
        if (PageOf(document, top + layout->lineAt(line).y()) !=
            PageOf(document, top + layout->lineAt(line - 1).y())) {
            return line;
        }
    }
    return 0;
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

// The later part keeps the block's look but starts no new list item and adds no margin or
// indent of a first line; each split lays out as before, so the lines stay where they were.
void SplitBlocksAtPageBreaks(QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        document.documentLayout()->documentSize();
        const int line = FirstLineAfterPageBreak(document, block);
        if (line == 0) continue;
        QTextBlockFormat rest = block.blockFormat();
        rest.setTopMargin(0);
        rest.setTextIndent(0);
        rest.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
        QTextCursor cursor(block);
        QTextBlockFormat noBottomMargin;
        noBottomMargin.setBottomMargin(0);
        cursor.mergeBlockFormat(noBottomMargin);
        cursor.setPosition(block.position() + block.layout()->lineAt(line).textStart());
        cursor.insertBlock(rest);
        if (QTextList* list = cursor.block().textList()) list->remove(cursor.block());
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
