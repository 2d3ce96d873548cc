#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace docbuild {

// A second-level heading with its anchor (<h2><a name="id">title</a></h2>), listed under its page
// in the tables of contents.
struct Section {
    QString id;
    QString title;
};

// One HTML page of the help: its file name under docs/pages and what the indexes need of it.
struct Page {
    QString file;
    QString title;
    QStringList keywords;
    QList<Section> sections;
    QString html;
};

// One compiled help file: its pages in reading order.
struct Book {
    QString id;
    QString file;
    QString title;
    QList<Page> pages;
};

// Everything docs/books.json names: the two help files and the manual made of both.
struct Library {
    QString manualFile;
    QString manualTitle;
    QList<Book> books;
};

// Reads docs/books.json and every page it names; an empty error text when all went well.
Library LoadLibrary(const QString& docsFolder, QString* error);

// The page and image files that a page's links and pictures name, in order of appearance,
// without anchors and without addresses that leave the help (http:, mailto:).
QStringList LinkedFiles(const QString& html);

// Text with the HTML tags removed and the common entities replaced.
QString PlainText(const QString& html);

}  // namespace docbuild
