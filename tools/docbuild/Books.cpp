/*
 * Loads the help library that books.json in a docs folder describes: a manual file and title, and
 * books whose pages are read from the pages subfolder. Each page yields its title, keywords and h2
 * sections, with tags and a few entities stripped by PlainText. Errors travel through the error
 * string. LoadLibrary clears it at the start and stops at the first error recorded, and ReadPage's
 * own checks only set it while it is still empty. LinkedFiles lists the local files named by a
 * page's href and src attributes.
 */
#include "Books.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace docbuild {
namespace {

// On failure it returns an empty string and sets error; on success error is left as it was.
QString ReadUtf8(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

Page ReadPage(const QString& pagesFolder, const QString& name, QString* error) {
    Page page;
    page.file = name;
    // After a read error the page is still built from empty html, but the checks below keep the
    // first message.
    page.html = ReadUtf8(QDir(pagesFolder).filePath(name), error);
    static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression keywords(
        QStringLiteral("<meta\\s+name=\"keywords\"\\s+content=\"([^\"]*)\""));
    static const QRegularExpression section(
        QStringLiteral("<h2><a\\s+name=\"([^\"]+)\">(.*?)</a></h2>"),
        QRegularExpression::DotMatchesEverythingOption);
    page.title = PlainText(title.match(page.html).captured(1)).simplified();
    if (error->isEmpty() && page.title.isEmpty()) {
        *error = QStringLiteral("%1 has no <title>").arg(name);
    }
    // The content attribute is split on commas, and blank items are dropped: "a, ,b" gives a and
    // b.
    for (const QString& word : keywords.match(page.html).captured(1).split(QLatin1Char(','))) {
        if (!word.trimmed().isEmpty()) page.keywords << PlainText(word).simplified();
    }
    for (auto it = section.globalMatch(page.html); it.hasNext();) {
        const auto match = it.next();
        page.sections.append({match.captured(1), PlainText(match.captured(2)).simplified()});
    }
    // CHM readers follow only <a name> anchors; a heading without one could not be linked to.
    if (error->isEmpty() && page.html.count(QStringLiteral("<h2")) != page.sections.size()) {
        *error = QStringLiteral("%1 has an <h2> without its <a name> anchor").arg(name);
    }
    return page;
}

}  // namespace

Library LoadLibrary(const QString& docsFolder, QString* error) {
    error->clear();
    Library library;
    const QDir docs(docsFolder);
    const QJsonObject root =
        QJsonDocument::fromJson(
            ReadUtf8(docs.filePath(QStringLiteral("books.json")), error).toUtf8())
            .object();
    // A missing file stops here. Unreadable JSON gives an empty object instead and ends in the
    // error about naming no books.
    if (!error->isEmpty()) return library;
    const QJsonObject manual = root.value(QStringLiteral("manual")).toObject();
    library.manualFile = manual.value(QStringLiteral("file")).toString();
    library.manualTitle = manual.value(QStringLiteral("title")).toString();
    const QString pages = docs.filePath(QStringLiteral("pages"));
    for (const QJsonValue& value : root.value(QStringLiteral("books")).toArray()) {
        const QJsonObject entry = value.toObject();
        Book book{entry.value(QStringLiteral("id")).toString(),
                  entry.value(QStringLiteral("file")).toString(),
                  entry.value(QStringLiteral("title")).toString(),
                  {}};
        for (const QJsonValue& name : entry.value(QStringLiteral("pages")).toArray()) {
            book.pages.append(ReadPage(pages, name.toString(), error));
            // The first bad page ends the load, and the books gathered so far are returned with
            // the error.
            if (!error->isEmpty()) return library;
        }
        library.books.append(book);
    }
    if (library.books.isEmpty() || library.manualFile.isEmpty()) {
        *error = QStringLiteral("books.json names no books or no manual");
    }
    return library;
}

QStringList LinkedFiles(const QString& html) {
    // Captures the target up to any # fragment: href="a.htm#x" gives a.htm, and href="#top" gives
    // an empty target that is skipped.
    static const QRegularExpression reference(QStringLiteral("(?:href|src)=\"([^\"#]*)[^\"]*\""));
    // A lowercase scheme such as http: or mailto: marks an outside link.
    static const QRegularExpression external(QStringLiteral("^[a-z]+:"));
    QStringList files;
    for (auto it = reference.globalMatch(html); it.hasNext();) {
        const QString target = it.next().captured(1);
        // Each file appears once, in the order first seen.
        if (!target.isEmpty() && !external.match(target).hasMatch() && !files.contains(target)) {
            files << target;
        }
    }
    return files;
}

QString PlainText(const QString& html) {
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString text = html;
    // Tags go first and &amp; is decoded last, so &amp;lt; becomes &lt; rather than <.
    text.remove(tag);
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

}  // namespace docbuild
