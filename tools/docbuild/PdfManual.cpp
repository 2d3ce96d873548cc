/*
 * Builds the printed manual as one PDF from the loaded library. The books' page bodies are joined
 * into one HTML document behind a cover and a contents table, laid out by Qt's text engine on A4
 * pages less a footer strip, and painted page by page into an in-memory PDF. Layout runs twice so
 * that the contents table can carry the page numbers the first pass found. PdfPages maps heading
 * positions from the final layout to PDF points; these become bookmarks and contents links, which
 * AddNavigation appends to the rendered bytes before they are written to outFile.
 */
#include "PdfManual.h"

#include "ManualLayout.h"
#include "PdfNavigation.h"

#include "common/ui/AboutBanner.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace docbuild {
namespace {

// The writer's dots per inch; document coordinates are device pixels at this density, so 300 units
// make an inch.
constexpr int kResolution = 300;
// The pixel density that CSS sizes assume; used to turn the text width from device pixels into CSS
// pixels.
constexpr int kCssDpi = 96;
// Height kept free at each page's foot for the footer; it is taken off the document's page height,
// not off the PDF page.
constexpr double kFooterMm = 8.0;
// Resource name under which the cover picture is registered and by which the cover markup names
// it.
const QString kBannerName = QStringLiteral("cover-banner.png");

// One line of the table of contents: a part of the manual or a chapter in it.
struct TocEntry {
    QString title;
    // True for a book's row, which is styled as a part heading rather than an indented chapter.
    bool part = false;
    // The 1-based PDF page number; 0 until a layout pass has placed the entry.
    int page = 0;
};

// Greedy and dot-matches-all, so a body spanning many lines is taken whole; a page without a body
// tag yields an empty string.
QString PageBody(const QString& html) {
    static const QRegularExpression body(QStringLiteral("<body[^>]*>(.*)</body>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    return body.match(html).captured(1);
}

// Links between pages lead nowhere on paper: their text stays, the link goes.
QString WithoutPageLinks(const QString& html) {
    // The negative lookahead skips hrefs that start with a scheme such as "http:", so only links
    // between pages are dropped; the lazy group stops at the first closing tag.
    static const QRegularExpression link(
        QStringLiteral("<a\\s+href=\"(?![a-z]+:)[^\"]*\">(.*?)</a>"),
        QRegularExpression::DotMatchesEverythingOption);
    QString text = html;
    // html is const, so the replacement works on a copy.
    return text.replace(link, QStringLiteral("\\1"));
}

// Adds a page break to the first h1 by replacing its three characters "<h1" with a longer opening,
// keeping every attribute that follows: "<h1 class=x>" becomes "<h1 style=\"page-break-before:
// always\" class=x>".
QString StartOnNewPage(QString body) {
    return body.replace(body.indexOf(QStringLiteral("<h1")), 3,
                        QStringLiteral("<h1 style=\"page-break-before: always\""));
}

// The table must be the first table in the document's root frame, since ContentsLinks finds it
// there and pairs its rows with the level-1 headings one for one.
QString TocHtml(const QList<TocEntry>& toc) {
    QString html = QStringLiteral(
        "<p class=\"tochead\">Contents</p><table width=\"100%\" "
        "cellspacing=\"0\" cellpadding=\"3\">");
    for (const TocEntry& entry : toc) {
        // An unplaced entry prints "000", so the first pass reserves room for a three-digit
        // number; page 7 prints "7".
        const QString page = entry.page > 0 ? QString::number(entry.page) : QStringLiteral("000");
        const QString row = entry.part ? QStringLiteral(
                                             "<tr><td class=\"tocpart\">%1</td>"
                                             "<td class=\"tocpart\" align=\"right\">"
                                             "%2</td></tr>")
                                       : QStringLiteral(
                                             "<tr><td class=\"tocchapter\">%1</td>"
                                             "<td align=\"right\">%2</td></tr>");
        // Titles are escaped so that a "&" or "<" in them cannot break the table's markup.
        html += row.arg(entry.title.toHtmlEscaped(), page);
    }
    return html + QStringLiteral("</table>");
}

QString CoverHtml(const Library& library, const QString& version) {
    return QStringLiteral(
               "<p class=\"covertitle\">%1</p><p align=\"center\"><img src=\"%2\"></p>"
               "<p class=\"coversub\">The meter monitor ZQ7 and the graph viewer "
               "ZQ7_GView, version %3</p>")
        .arg(library.manualTitle.toHtmlEscaped(), kBannerName, version);
}

// Every h1 in this markup is a part heading or a page's title heading, in the same order as
// TocEntries, which is what lets WritePdfManual pair them with the contents rows.
QString ManualHtml(const Library& library, const QString& version, const QList<TocEntry>& toc) {
    QString html = CoverHtml(library, version);
    html += QStringLiteral("<div style=\"page-break-before: always\">%1</div>").arg(TocHtml(toc));
    for (const Book& book : library.books) {
        html += QStringLiteral("<h1 class=\"part\" style=\"page-break-before: always\">%1</h1>")
                    .arg(book.title.toHtmlEscaped());
        // A book's first page follows its part heading without a break of its own, so the first
        // chapter shares the part's page.
        bool first = true;
        for (const Page& page : book.pages) {
            const QString body = WithoutPageLinks(PageBody(page.html));
            html += first ? body : StartOnNewPage(body);
            first = false;
        }
    }
    return html;
}

// Counts the h2 sections of all pages; together with the contents entries it gives how many
// level-1 and level-2 headings the layout must contain.
qsizetype SectionCount(const Library& library) {
    qsizetype count = 0;
    for (const Book& book : library.books) {
        for (const Page& page : book.pages)
            count += page.sections.size();
    }
    return count;
}

// One part row per book followed by one chapter row per page, in the order ManualHtml emits their
// h1 headings.
QList<TocEntry> TocEntries(const Library& library) {
    QList<TocEntry> toc;
    for (const Book& book : library.books) {
        toc.append({book.title, true, 0});
        for (const Page& page : book.pages)
            toc.append({page.title, false, 0});
    }
    return toc;
}

// Pictures named by the pages, with the size each is shown at: its screen size, or narrowed to
// the text width (both in CSS pixels).
QString AddPictures(QTextDocument& document, const Library& library, const QString& docsFolder,
                    double textWidthCss, QHash<QString, QSizeF>* sizes) {
    // Pictures are read from the pages folder under the names the pages link them by.
    const QDir pages(QDir(docsFolder).filePath(QStringLiteral("pages")));
    // The cover banner comes first, rendered in code rather than read from a file.
    QList<QPair<QString, QImage>> pictures{{kBannerName, zq7::AboutBanner().toImage()}};
    for (const Book& book : library.books) {
        for (const Page& page : book.pages) {
            for (const QString& file : LinkedFiles(page.html)) {
                // Only PNG files are loaded; linked pages and other files are skipped.
                if (!file.endsWith(QStringLiteral(".png"))) continue;
                const QImage image(pages.filePath(file));
                // An unreadable picture stops the build and names the file.
                if (image.isNull()) return QStringLiteral("cannot read %1").arg(file);
                pictures.append({file, image});
            }
        }
    }
    // A picture linked from several pages is loaded each time; the resource and the size are
    // simply set again.
    for (const auto& [name, image] : pictures) {
        document.addResource(QTextDocument::ImageResource, QUrl(name), image);
        // Only wider pictures shrink: with a text width of 640, a 1280-pixel picture gets scale
        // 0.5 and shows at 640 by half its height; a 400-pixel one keeps scale 1.
        const double scale = std::min(1.0, textWidthCss / image.width());
        sizes->insert(name, QSizeF(image.width() * scale, image.height() * scale));
    }
    return {};
}

// Gives every picture its size in the markup, so that the layout knows it from the start.
QString WithPictureSizes(const QString& html, const QHash<QString, QSizeF>& sizes) {
    // Matches only img tags whose src comes right after "<img ", as the cover and the pages write
    // them; the sizes are inserted right after src's closing quote.
    static const QRegularExpression image(QStringLiteral("<img src=\"([^\"]+)\""));
    QString sized;
    qsizetype from = 0;
    for (auto it = image.globalMatch(html); it.hasNext();) {
        const auto match = it.next();
        const QSizeF size = sizes.value(match.captured(1));
        // Copies everything up to the end of this match unchanged, so the sized markup differs
        // only by the inserted attributes.
        sized += html.mid(from, match.capturedEnd() - from);
        sized += QStringLiteral(" width=\"%1\" height=\"%2\"")
                     .arg(qRound(size.width()))
                     .arg(qRound(size.height()));
        from = match.capturedEnd();
    }
    return sized + html.mid(from);
}

// Order matters: ligatures are switched off before any layout so line breaks use the final glyphs,
// and headings are moved before blocks are split, since each move shifts every later block and so
// the split points.
void LayOut(QTextDocument& document, const QString& html) {
    document.setHtml(html);
    WithoutLigatures(document);
    KeepHeadingsWithTheirText(document);
    SplitBlocksAtPageBreaks(document);
}

// From the document's coordinates to the PDF's pages, in points.
class PdfPages {
public:
    // The paint rect gives the page margins in points; scale_ turns device pixels into points,
    // 72/300 = 0.24 here.
    PdfPages(const QTextDocument& document, const QPdfWriter& writer)
        : document_(document),
          paintRect_(writer.pageLayout().paintRect(QPageLayout::Point)),
          scale_(72.0 / writer.resolution()) {}

    // With a page height of 3000 units, y = 7000 lies on page 2, 1000 units down, so its top is
    // the paint rect's top plus 240 points, measured downward from the page's top edge.
    PdfPlace Place(double y) const {
        const int page = PageOf(document_, y);
        return {page, paintRect_.top() + (y - page * document_.pageSize().height()) * scale_};
    }

    // The full width of the text on the page of area, from its top to its bottom.
    PdfLink Link(const QRectF& area, const PdfPlace& target) const {
        // Only the area's top and height are used; the left edge and width are the text column's.
        const PdfPlace top = Place(area.top());
        return {top.page,
                QRectF(paintRect_.left(), top.top, document_.pageSize().width() * scale_,
                       area.height() * scale_),
                target};
    }

private:
    // Held by reference: the document must outlive this object and keep its page size while places
    // are computed.
    const QTextDocument& document_;
    QRectF paintRect_;
    double scale_;
};

// Part, chapter and section bookmarks, from the headings in the order the manual has them.
QList<OutlineItem> Outline(const Library& library, const QList<Heading>& headings,
                           const PdfPages& pages) {
    QList<OutlineItem> outline;
    qsizetype next = 0;
    // Each call consumes the next heading, so the walk must visit parts, chapters and sections in
    // exactly the order they appear in the document; the caller checks the heading count first.
    const auto place = [&] { return pages.Place(headings[next++].top); };
    for (const Book& book : library.books) {
        OutlineItem part{book.title, place(), {}};
        for (const Page& page : book.pages) {
            OutlineItem chapter{page.title, place(), {}};
            for (const Section& section : page.sections)
                chapter.children.append({section.title, place(), {}});
            part.children.append(chapter);
        }
        outline.append(part);
    }
    return outline;
}

// Each line of the contents, leading to its heading.
QList<PdfLink> ContentsLinks(QTextDocument& document, const QList<PdfPlace>& targets,
                             const PdfPages& pages) {
    // The first table among the root frame's children is taken as the contents; the cover holds
    // none.
    QTextTable* contents = nullptr;
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        contents = qobject_cast<QTextTable*>(frame);
        if (contents) break;
    }
    QList<PdfLink> links;
    // A missing table or a row count that differs from the targets yields no links, which the
    // caller reports.
    if (!contents || contents->rows() != targets.size()) return links;
    for (int row = 0; row < contents->rows(); ++row) {
        QRectF area;
        // The union of each cell's first block gives the row's vertical extent; Link then widens
        // it to the full text width.
        for (int column = 0; column < contents->columns(); ++column) {
            const QTextBlock block = contents->cellAt(row, column).firstCursorPosition().block();
            area |= document.documentLayout()->blockBoundingRect(block);
        }
        links.append(pages.Link(area, targets[row]));
    }
    return links;
}

// A missing style sheet leaves only the cover and contents rules appended below.
QString ReadStyleSheet(const QString& docsFolder) {
    QFile file(QDir(docsFolder).filePath(QStringLiteral("pages/style.css")));
    QString css = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    return css + QStringLiteral(
                     ".covertitle { font-size: 28pt; font-weight: bold; text-align: center; "
                     "margin-top: 120px; margin-bottom: 40px; }"
                     ".coversub { font-size: 13pt; text-align: center; margin-top: 30px; }"
                     ".tochead { font-size: 20pt; font-weight: bold; margin-bottom: 16px; }"
                     ".tocpart { font-weight: bold; padding-top: 10px; }"
                     ".tocchapter { padding-left: 20px; }"
                     "h1.part { font-size: 24pt; margin-top: 200px; text-align: center; }");
}

// Paints each document page onto its own PDF page, the cover included, and a footer on every page
// after the cover.
void PaintPages(QTextDocument& document, QPdfWriter& writer, const QString& title) {
    QPainter painter(&writer);
    const double pageHeight = document.pageSize().height();
    const double width = document.pageSize().width();
    QFont footerFont = painter.font();
    footerFont.setPointSizeF(8.5);
    for (int page = 0; page < document.pageCount(); ++page) {
        // The writer starts on its first page, so a new page is opened only before each later one.
        if (page > 0) writer.newPage();
        painter.save();
        // Shifts the document up so that this page's slice lands at the top of the device.
        painter.translate(0, -page * pageHeight);
        // Qt paints every line that touches the clip, one that ends right where the page begins
        // as well: the clip keeps a device pixel inside the page.
        document.drawContents(
            &painter, QRectF(0, page * pageHeight, width, pageHeight).adjusted(0, 1, 0, -1));
        painter.restore();
        // The cover carries no footer.
        if (page == 0) continue;
        painter.setFont(footerFont);
        painter.setPen(Qt::darkGray);
        // The footer sits in the strip below the document's page height, right-aligned at the
        // bottom; its 1-based number matches the contents table's.
        painter.drawText(QRectF(0, pageHeight, width, writer.height() - pageHeight),
                         Qt::AlignRight | Qt::AlignBottom,
                         QStringLiteral("%1 - page %2").arg(title).arg(page + 1));
    }
}

}  // namespace

QString WritePdfManual(const Library& library, const QString& docsFolder, const QString& outFile,
                       const QString& version) {
    // Rendered into memory because navigation is appended to the finished bytes before anything
    // reaches the disk.
    QBuffer rendered;
    rendered.open(QIODevice::WriteOnly);
    QPdfWriter writer(&rendered);
    writer.setTitle(library.manualTitle);
    writer.setCreator(QStringLiteral("ZQ7 docbuild"));
    writer.setResolution(kResolution);
    // Margins left, top, right and bottom in millimetres.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(20, 18, 20, 12), QPageLayout::Millimeter));
    // 8 mm at 300 dpi is about 94.5 device pixels.
    const double footer = kFooterMm / 25.4 * kResolution;

    QTextDocument document;
    // Fonts are measured for the writer's resolution, so the layout matches what is painted.
    document.documentLayout()->setPaintDevice(&writer);
    document.setPageSize(QSizeF(writer.width(), writer.height() - footer));
    document.setDefaultStyleSheet(ReadStyleSheet(docsFolder));
    QHash<QString, QSizeF> sizes;
    // The text width in CSS pixels, the unit picture widths are compared against.
    const double textWidthCss = writer.width() * double(kCssDpi) / kResolution;
    if (const QString error = AddPictures(document, library, docsFolder, textWidthCss, &sizes);
        !error.isEmpty()) {
        return error;
    }

    QList<TocEntry> toc = TocEntries(library);
    const PdfPages pages(document, writer);
    QList<PdfPlace> chapters;
    QList<Heading> headings;
    // The numbers are filled in once the chapters are laid out; the contents page keeps its
    // length, so the chapters do not move.
    for (int pass = 0; pass < 2; ++pass) {
        // Each pass rebuilds the whole document from markup, so the second pass sees the page
        // numbers the first one found.
        LayOut(document, WithPictureSizes(ManualHtml(library, version, toc), sizes));
        headings = Headings(document);
        chapters.clear();
        for (const Heading& heading : headings) {
            // Level-1 headings are part headings and chapter titles together, the same rows as the
            // contents.
            if (heading.level == 1) chapters << pages.Place(heading.top);
        }
        if (chapters.size() != toc.size()) return QStringLiteral("a page lacks its <h1> heading");
        // PDF pages are counted from 1 in the contents, from 0 in PdfPlace.
        for (qsizetype i = 0; i < toc.size(); ++i)
            toc[i].page = chapters[i].page + 1;
    }
    // Outline consumes exactly one heading per part, chapter and section, so this count must match
    // before it runs.
    if (headings.size() != toc.size() + SectionCount(library)) {
        return QStringLiteral("the manual's headings do not match the pages' sections");
    }
    const QList<OutlineItem> outline = Outline(library, headings, pages);
    // The chapter places double as link targets: contents row i leads to level-1 heading i.
    const QList<PdfLink> links = ContentsLinks(document, chapters, pages);
    if (links.size() != toc.size()) return QStringLiteral("the contents table was not found");
    PaintPages(document, writer, library.manualTitle);

    QByteArray pdf = rendered.data();
    // AddNavigation appends bookmarks and links as an incremental update to the rendered bytes.
    if (const QString error = AddNavigation(&pdf, outline, links); !error.isEmpty()) return error;
    QFile file(outFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(pdf) != pdf.size()) {
        return QStringLiteral("cannot write %1").arg(outFile);
    }
    return {};
}

}  // namespace docbuild
