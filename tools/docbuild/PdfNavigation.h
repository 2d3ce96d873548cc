#pragma once

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QString>

namespace docbuild {

// A spot in a PDF: a page (from 0) and a height on it, in points from the page's top edge.
struct PdfPlace {
    int page = 0;
    double top = 0;
};

// A bookmark of the PDF's outline, with the bookmarks under it.
struct OutlineItem {
    QString title;
    PdfPlace place;
    QList<OutlineItem> children;
};

// A clickable area of a page (points from the page's top left corner) that leads to a place.
struct PdfLink {
    int page = 0;
    QRectF area;
    PdfPlace target;
};

// Adds an outline and links to a PDF as Qt's PDF writer makes it (plain object dictionaries and
// one cross-reference table), as an incremental update appended to the file: Qt's writer can
// make neither. The top bookmarks show their children when the PDF is opened; deeper ones are
// closed. An empty error text when all went well.
QString AddNavigation(QByteArray* pdf, const QList<OutlineItem>& outline,
                      const QList<PdfLink>& links);

}  // namespace docbuild
