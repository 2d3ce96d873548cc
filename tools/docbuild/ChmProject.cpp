#include "ChmProject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTextStream>

namespace docbuild {
namespace {

QString Escaped(const QString& text) {
    return text.toHtmlEscaped();
}

QString SitemapEntry(const QString& name, const QString& local) {
    return QStringLiteral(
               "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"%1\">"
               "<param name=\"Local\" value=\"%2\"></OBJECT>\n")
        .arg(Escaped(name), Escaped(local));
}

const char* const kSitemapHead =
    "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\n<HTML><HEAD></HEAD><BODY>\n"
    "<OBJECT type=\"text/site properties\"><param name=\"Window Styles\" value=\"0x800025\">"
    "</OBJECT>\n<UL>\n";
const char* const kSitemapTail = "</UL>\n</BODY></HTML>\n";

QString Contents(const Book& book) {
    QString text = QString::fromLatin1(kSitemapHead);
    for (const Page& page : book.pages) {
        text += SitemapEntry(page.title, page.file);
        if (page.sections.isEmpty()) continue;
        text += QStringLiteral("<UL>\n");
        for (const Section& section : page.sections) {
            text += SitemapEntry(section.title, page.file + QLatin1Char('#') + section.id);
        }
        text += QStringLiteral("</UL>\n");
    }
    return text + QString::fromLatin1(kSitemapTail);
}

// A row of the index: its name, and the pages it leads to in reading order.
struct IndexEntry {
    QString name;
    bool namedByKeyword = false;
    QList<const Page*> pages;
};

// The keywords and page titles in alphabetical order, one entry and one name each, since CHM
// readers show every name as a row of its own and list nested entries as rows of their own as
// well. Names that differ only in letter case are one entry, spelt as a keyword spells it (the
// programs' captions) rather than as a title does. An entry of several pages has a row per page,
// named with the page's title.
QString Index(const Book& book) {
    QMap<QString, IndexEntry> entries;
    const auto add = [&entries](const QString& name, bool keyword, const Page& page) {
        IndexEntry& entry = entries[name.toLower()];
        if (entry.name.isEmpty() || (keyword && !entry.namedByKeyword)) {
            entry.name = name;
            entry.namedByKeyword = keyword;
        }
        if (!entry.pages.contains(&page)) entry.pages.append(&page);
    };
    for (const Page& page : book.pages) {
        add(page.title, false, page);
        for (const QString& keyword : page.keywords)
            add(keyword, true, page);
    }
    QString text = QString::fromLatin1(kSitemapHead);
    for (const IndexEntry& entry : entries) {
        for (const Page* page : entry.pages) {
            text += SitemapEntry(entry.pages.size() == 1
                                     ? entry.name
                                     : entry.name + QStringLiteral(", ") + page->title,
                                 page->file);
        }
    }
    return text + QString::fromLatin1(kSitemapTail);
}

QString Project(const Book& book, const QStringList& files) {
    QString text;
    QTextStream out(&text);
    out << "[OPTIONS]\r\n"
        << "Compatibility=1.1 or later\r\n"
        << "Compiled file=" << book.file << "\r\n"
        << "Contents file=" << book.id << ".hhc\r\n"
        << "Index file=" << book.id << ".hhk\r\n"
        << "Default topic=" << book.pages.first().file << "\r\n"
        << "Display compile progress=No\r\n"
        << "Full-text search=Yes\r\n"
        // The compiler's binary index cuts the start off names that begin like the one before
        // ("Lock OFF" after "lock" shows as "ck OFF"): readers read the index file instead.
        << "Binary Index=No\r\n"
        << "Language=0x409 English (United States)\r\n"
        << "Title=" << book.title << "\r\n\r\n"
        << "[FILES]\r\n";
    for (const QString& file : files)
        out << file << "\r\n";
    return text;
}

bool WriteText(const QString& path, const QString& text) {
    QFile file(path);
    const QByteArray bytes = text.toUtf8();
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

bool CopyOver(const QString& from, const QString& to) {
    QDir().mkpath(QFileInfo(to).path());
    QFile::remove(to);
    return QFile::copy(from, to);
}

}  // namespace

QString WriteChmProject(const Book& book, const QString& docsFolder, const QString& outFolder) {
    if (book.pages.isEmpty()) return QStringLiteral("book %1 has no pages").arg(book.id);
    const QDir pages(QDir(docsFolder).filePath(QStringLiteral("pages")));
    const QDir out(outFolder);
    QDir().mkpath(outFolder);
    QStringList files;
    for (const Page& page : book.pages) {
        files << page.file;
        for (const QString& linked : LinkedFiles(page.html)) {
            if (!linked.endsWith(QStringLiteral(".html")) && !files.contains(linked)) {
                files << linked;
            }
        }
    }
    for (const QString& file : files) {
        if (!CopyOver(pages.filePath(file), out.filePath(file))) {
            return QStringLiteral("cannot copy %1").arg(pages.filePath(file));
        }
    }
    if (!WriteText(out.filePath(book.id + QStringLiteral(".hhc")), Contents(book)) ||
        !WriteText(out.filePath(book.id + QStringLiteral(".hhk")), Index(book)) ||
        !WriteText(out.filePath(book.id + QStringLiteral(".hhp")), Project(book, files))) {
        return QStringLiteral("cannot write the project files in %1").arg(outFolder);
    }
    return {};
}

}  // namespace docbuild
