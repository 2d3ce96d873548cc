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

// The keywords in alphabetical order, one entry and one name each, since CHM readers show every
// name as a row of its own and list nested entries as rows of their own as well. A keyword of
// several pages has an entry per page, named with the page's title.
QString Index(const Book& book) {
    QMap<QString, QList<const Page*>> entries;
    for (const Page& page : book.pages) {
        entries[page.title.toLower() + QLatin1Char('\t') + page.title].append(&page);
        for (const QString& keyword : page.keywords) {
            entries[keyword.toLower() + QLatin1Char('\t') + keyword].append(&page);
        }
    }
    QString text = QString::fromLatin1(kSitemapHead);
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        const QString keyword = it.key().section(QLatin1Char('\t'), 1);
        const QList<const Page*>& pages = it.value();
        for (const Page* page : pages) {
            text += SitemapEntry(
                pages.size() == 1 ? keyword : keyword + QStringLiteral(", ") + page->title,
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
