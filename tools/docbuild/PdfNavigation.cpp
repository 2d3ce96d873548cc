/*
 * Adds bookmarks and link annotations to a finished PDF as an incremental update: new objects and
 * new versions of existing ones are appended after the untouched bytes, followed by a
 * cross-reference section and a trailer whose /Prev names the old cross-reference. PdfUpdate reads
 * the old trailer, finds objects by searching for their "N 0 obj" headers, numbers new objects
 * from the old /Size on, and writes the appended part. AddNavigation checks every place against
 * the page list, turns top-down points into PDF's bottom-up ones with each page's MediaBox, builds
 * the outline tree, gives the catalog a new version and adds or extends each page's annotations.
 * ReadTrailer must succeed before any other use.
 */
#include "PdfNavigation.h"

#include <QMap>
#include <QRegularExpression>
#include <QStringList>

#include <functional>

namespace docbuild {
namespace {

// Fixed-point with two decimals, e.g. 841.89, the precision of coordinates in the update.
QByteArray Number(double value) {
    return QByteArray::number(value, 'f', 2);
}

// An indirect reference of generation 0: object 12 becomes "12 0 R".
QByteArray Reference(int object) {
    return QByteArray::number(object) + " 0 R";
}

// A text string of any characters: UTF-16BE with its byte order mark, in hex.
QByteArray TextString(const QString& text) {
    // Each QChar is one UTF-16 code unit, high byte first; "A" becomes <FEFF0041>.
    QByteArray bytes("\xFE\xFF", 2);
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() >> 8));
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
    }
    return '<' + bytes.toHex().toUpper() + '>';
}

// The objects of the file as written, and the new versions and new objects of the update.
class PdfUpdate {
public:
    // Keeps a reference: the buffer must outlive the update and keep its size until Appended,
    // since new offsets are counted from it.
    explicit PdfUpdate(const QByteArray& pdf) : pdf_(pdf) {}

    // Only the last 64 bytes are searched for startxref, and the last "trailer" keyword in the
    // file is read, 256 characters of it, for /Size, /Root and /Info.
    bool ReadTrailer(QString* error) {
        static const QRegularExpression startXref(
            QStringLiteral("startxref\\s+(\\d+)\\s+%%EOF\\s*$"));
        const auto xref = startXref.match(QString::fromLatin1(pdf_.right(64)));
        const qsizetype trailerAt = pdf_.lastIndexOf("trailer");
        if (!xref.hasMatch() || trailerAt < 0) {
            *error = QStringLiteral("the PDF has no trailer");
            return false;
        }
        // Becomes /Prev of the new trailer, chaining the new cross-reference section to the old
        // one.
        previousXref_ = xref.captured(1).toLongLong();
        const QString trailer = QString::fromLatin1(pdf_.mid(trailerAt, 256));
        // /Size is one past the highest object number, so it is also the first number free for new
        // objects.
        size_ = Entry(trailer, QStringLiteral("Size"));
        root_ = Entry(trailer, QStringLiteral("Root"));
        info_ = Entry(trailer, QStringLiteral("Info"));
        // /Info is optional; a missing /Size or /Root leaves nothing to update.
        if (size_ <= 0 || root_ <= 0) {
            *error = QStringLiteral("the PDF's trailer names no catalog");
            return false;
        }
        return true;
    }

    // The dictionary or array of an object as written, without "obj" and "endobj".
    QByteArray Body(int object) const {
        // The leading newline keeps object 12 from matching inside "112 0 obj"; only the first
        // version written is found, not versions added by this update.
        const QByteArray head = '\n' + QByteArray::number(object) + " 0 obj\n";
        const qsizetype start = pdf_.indexOf(head);
        if (start < 0) return {};
        const qsizetype from = start + head.size();
        const qsizetype end = pdf_.indexOf("\nendobj", from);
        return end < 0 ? QByteArray() : pdf_.mid(from, end - from);
    }

    // Reads the first "/Key number" in the text; for "/Root 5 0 R" that is 5. An absent key gives
    // 0, which callers treat as missing.
    static int Entry(const QString& dictionary, const QString& key) {
        const QRegularExpression entry(QStringLiteral("/%1\\s+(\\d+)").arg(key));
        return entry.match(dictionary).captured(1).toInt();
    }

    // The number the next new object gets, and the new size of the cross-reference table.
    int NextObject() const { return size_ + static_cast<int>(added_.size()); }
    // A new object whose body is given later, so that others can name it first.
    int Reserve() {
        // With /Size 40 and nothing added yet, the first reservation gets 40 and the next 41.
        added_.append(QByteArray());
        return NextObject() - 1;
    }
    // The object must come from Reserve, since its slot is found by subtracting the old size.
    void Fill(int object, const QByteArray& body) { added_[object - size_] = body; }
    int Add(const QByteArray& body) {
        const int object = Reserve();
        Fill(object, body);
        return object;
    }
    // A new version of an object of the file.
    void Replace(int object, const QByteArray& body) { replaced_.insert(object, body); }

    int Root() const { return root_; }

    // Replaced objects come first, then new ones; each offset is the old file size plus what is
    // written so far, pointing at its "N 0 obj" line.
    QByteArray Appended() const {
        QByteArray text("\n");
        QMap<int, qint64> offsets;
        auto write = [&](int object, const QByteArray& body) {
            offsets.insert(object, pdf_.size() + text.size());
            text += QByteArray::number(object) + " 0 obj\n" + body + "\nendobj\n";
        };
        // Replacing an object of the file gives it a new version with the same number, so the new
        // cross-reference entry supersedes the old one.
        for (auto it = replaced_.cbegin(); it != replaced_.cend(); ++it)
            write(it.key(), it.value());
        for (int i = 0; i < added_.size(); ++i)
            write(size_ + i, added_[i]);
        const qint64 xref = pdf_.size() + text.size();
        text += "xref\n";
        // One subsection per run of consecutive object numbers.
        for (auto it = offsets.cbegin(); it != offsets.cend();) {
            auto end = it;
            int count = 0;
            // Collects consecutive numbers into one subsection: objects 3, 40, 41, 42 give "3 1"
            // with one entry, then "40 3" with three.
            while (end != offsets.cend() && end.key() == it.key() + count) {
                ++end;
                ++count;
            }
            text += QByteArray::number(it.key()) + ' ' + QByteArray::number(count) + '\n';
            for (; it != end; ++it)
                text += QByteArray::number(it.value()).rightJustified(10, '0') + " 00000 n \n";
        }
        // The new /Size covers every added object; /Root stays the same number, whose new version
        // the table now points to.
        text += "trailer\n<<\n/Size " + QByteArray::number(NextObject()) + "\n/Root " +
                Reference(root_) + '\n';
        if (info_ > 0) text += "/Info " + Reference(info_) + '\n';
        text += "/Prev " + QByteArray::number(previousXref_) + "\n>>\nstartxref\n" +
                QByteArray::number(xref) + "\n%%EOF\n";
        return text;
    }

private:
    const QByteArray& pdf_;
    qint64 previousXref_ = 0;
    int size_ = 0;
    int root_ = 0;
    int info_ = 0;
    QList<QByteArray> added_;
    QMap<int, QByteArray> replaced_;
};

// The page objects in reading order, from the catalog's page tree (one level, as Qt writes it).
QList<int> PageObjects(const PdfUpdate& update) {
    const QString catalog = QString::fromLatin1(update.Body(update.Root()));
    const QString pages =
        QString::fromLatin1(update.Body(PdfUpdate::Entry(catalog, QStringLiteral("Pages"))));
    const qsizetype kids = pages.indexOf(QStringLiteral("/Kids"));
    if (kids < 0) return {};
    const QString list = pages.mid(kids, pages.indexOf(QLatin1Char(']'), kids) - kids);
    static const QRegularExpression reference(QStringLiteral("(\\d+)\\s+0\\s+R"));
    QList<int> objects;
    for (auto it = reference.globalMatch(list); it.hasNext();)
        objects << it.next().captured(1).toInt();
    return objects;
}

// Takes the fourth MediaBox number, the top edge; with the box starting at 0 this is the page
// height, about 842 points for A4.
double PageHeight(const PdfUpdate& update, int pageObject) {
    static const QRegularExpression box(
        QStringLiteral("/MediaBox\\s*\\[\\s*[-\\d.]+\\s+[-\\d.]+\\s+[-\\d.]+\\s+([-\\d.]+)"));
    return box.match(QString::fromLatin1(update.Body(pageObject))).captured(1).toDouble();
}

// The /XYZ top flips from down-from-the-top to PDF's up-from-the-bottom: height 842 and top 144
// give 698.00; null keeps the reader's zoom.
QByteArray Destination(const QList<int>& pages, const QList<double>& heights,
                       const PdfPlace& place) {
    return '[' + Reference(pages[place.page]) + " /XYZ 0 " +
           Number(heights[place.page] - place.top) + " null]";
}

// Writes the outline items of one level; returns how many items the reader sees of them.
int WriteOutlineLevel(PdfUpdate& update, const QList<OutlineItem>& items, int parent,
                      const std::function<QByteArray(const PdfPlace&)>& destination, bool open,
                      int* first, int* last) {
    // Numbers are handed out first, so that each item can name its neighbours.
    QList<int> objects;
    // Called only with a non-empty list; every item's number is reserved before any body is
    // written.
    for (qsizetype i = 0; i < items.size(); ++i)
        objects << update.Reserve();
    // The items of this level, plus, when open, the visible items below them.
    int visible = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const OutlineItem& item = items[i];
        QByteArray body = "<<\n/Title " + TextString(item.title) + "\n/Parent " +
                          Reference(parent) + "\n/Dest " + destination(item.place) + '\n';
        if (i > 0) body += "/Prev " + Reference(objects[i - 1]) + '\n';
        if (i + 1 < items.size()) body += "/Next " + Reference(objects[i + 1]) + '\n';
        ++visible;
        if (!item.children.isEmpty()) {
            int childFirst = 0;
            int childLast = 0;
            // Levels below are written closed, so only the first level is expanded.
            const int shown = WriteOutlineLevel(update, item.children, objects[i], destination,
                                                false, &childFirst, &childLast);
            body += "/First " + Reference(childFirst) + "\n/Last " + Reference(childLast) + '\n';
            // Open items give the count of descendants shown, closed ones the negative count of
            // their children: a part with three chapters of two sections each gets /Count 3, each
            // chapter /Count -2.
            body += "/Count " +
                    QByteArray::number(open ? shown : -static_cast<int>(item.children.size())) +
                    '\n';
            if (open) visible += shown;
        }
        update.Fill(objects[i], body + ">>");
    }
    *first = objects.first();
    *last = objects.last();
    return visible;
}

}  // namespace

QString AddNavigation(QByteArray* pdf, const QList<OutlineItem>& outline,
                      const QList<PdfLink>& links) {
    // The update reads from the caller's buffer, which is appended to only at the end.
    PdfUpdate update(*pdf);
    QString error;
    if (!update.ReadTrailer(&error)) return error;
    const QList<int> pages = PageObjects(update);
    if (pages.isEmpty()) return QStringLiteral("the PDF's page tree lists no pages");
    QList<double> heights;
    // One height per page, used to flip every destination and link rectangle.
    for (int page : pages)
        heights << PageHeight(update, page);

    // Walks the whole tree, so a bad place at any depth is found before anything is written.
    std::function<bool(const QList<OutlineItem>&)> placesValid =
        [&](const QList<OutlineItem>& items) {
            for (const OutlineItem& item : items) {
                if (item.place.page < 0 || item.place.page >= pages.size()) return false;
                if (!placesValid(item.children)) return false;
            }
            return true;
        };
    // Both the page holding a link and the page it leads to must exist in the PDF.
    for (const PdfLink& link : links) {
        if (link.page < 0 || link.page >= pages.size() || link.target.page < 0 ||
            link.target.page >= pages.size()) {
            return QStringLiteral("a link leads to or from a page the PDF does not have");
        }
    }
    if (!placesValid(outline))
        return QStringLiteral("a bookmark leads to a page the PDF does not have");

    const auto destination = [&](const PdfPlace& place) {
        return Destination(pages, heights, place);
    };

    // The catalog's closing ">>" is cut off so that new entries can be added before it.
    QByteArray catalog = update.Body(update.Root()).trimmed();
    if (!catalog.endsWith(">>")) return QStringLiteral("the PDF's catalog cannot be read");
    catalog.chop(2);
    if (!outline.isEmpty()) {
        // The outline root is reserved before its items so that they can name it as their parent.
        const int root = update.Reserve();
        int first = 0;
        int last = 0;
        const int visible =
            WriteOutlineLevel(update, outline, root, destination, true, &first, &last);
        update.Fill(root, "<<\n/Type /Outlines\n/First " + Reference(first) + "\n/Last " +
                              Reference(last) + "\n/Count " + QByteArray::number(visible) + "\n>>");
        // /PageMode /UseOutlines opens the bookmarks pane when the file is opened.
        catalog += "/Outlines " + Reference(root) + "\n/PageMode /UseOutlines\n";
    }
    // The catalog gets a new version in every case; without an outline its content is unchanged.
    update.Replace(update.Root(), catalog + ">>");

    // Links are grouped by page index, since each page lists its annotations in one array.
    QMap<int, QList<int>> annotationsOfPage;
    for (const PdfLink& link : links) {
        // Flips the rectangle: with height 842, an area from 100 to 120 points down becomes y 722
        // to 742.
        const double height = heights[link.page];
        annotationsOfPage[link.page]
            << update.Add("<<\n/Type /Annot\n/Subtype /Link\n/Rect [" + Number(link.area.left()) +
                          ' ' + Number(height - link.area.bottom()) + ' ' +
                          Number(link.area.right()) + ' ' + Number(height - link.area.top()) +
                          "]\n/Border [0 0 0]\n/Dest " + destination(link.target) + "\n>>");
    }
    for (auto it = annotationsOfPage.cbegin(); it != annotationsOfPage.cend(); ++it) {
        QByteArray references;
        for (int annotation : it.value())
            references += Reference(annotation) + '\n';
        const int page = pages[it.key()];
        QByteArray body = update.Body(page).trimmed();
        const int array = PdfUpdate::Entry(QString::fromLatin1(body), QStringLiteral("Annots"));
        // When the page names an annotation array object, that array gets a new version with the
        // links added; otherwise the page dictionary itself gets one with a new /Annots array.
        if (array > 0) {
            QByteArray existing = update.Body(array).trimmed();
            if (!existing.endsWith(']')) return QStringLiteral("a page's links cannot be read");
            existing.chop(1);
            update.Replace(array, existing + '\n' + references + ']');
        } else {
            body.chop(2);
            update.Replace(page, body + "/Annots [\n" + references + "]\n>>");
        }
    }
    // The update follows the original bytes, which stay as they were.
    pdf->append(update.Appended());
    return {};
}

}  // namespace docbuild
