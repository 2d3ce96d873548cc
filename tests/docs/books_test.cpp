// docs/books.json and its pages as the document builder reads them: a section heading that a CHM
// reader could not jump to stops the build.
#include "tools/docbuild/Books.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// An ASSERT failing here leaves only this helper, not the calling test.
void WriteFile(const QString& path, const QString& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

// Only the <a name> form is accepted; an id attribute or a bare heading makes loading fail with an
// error.
TEST(BooksTest, SectionsNeedTheAnchorsThatChmReadersFollow) {
    const struct {
        const char* heading;
        bool accepted;
    } cases[] = {
        {"<h2><a name=\"wiring\">The wiring</a></h2>", true},
        {"<h2 id=\"wiring\">The wiring</h2>", false},
        {"<h2>The wiring</h2>", false},
    };
    for (const auto& [heading, accepted] : cases) {
        SCOPED_TRACE(heading);
        // Each case gets a fresh folder, so no files from an earlier case are left over.
        QTemporaryDir docs;
        ASSERT_TRUE(docs.isValid());
        QDir(docs.path()).mkdir(QStringLiteral("pages"));
        // The smallest library: a manual and one book "b" with the single page p.html.
        WriteFile(docs.filePath(QStringLiteral("books.json")),
                  QStringLiteral("{\"manual\": {\"file\": \"m.pdf\", \"title\": \"M\"}, \"books\": "
                                 "[{\"id\": \"b\", \"file\": \"b.chm\", \"title\": \"B\", "
                                 "\"pages\": [\"p.html\"]}]}"));
        WriteFile(docs.filePath(QStringLiteral("pages/p.html")),
                  QStringLiteral("<html><head><title>Page</title></head><body><h1>Page</h1>%1"
                                 "<p>Text</p></body></html>")
                      .arg(QString::fromLatin1(heading)));
        QString error;
        const docbuild::Library library = docbuild::LoadLibrary(docs.path(), &error);
        // The error is empty exactly when the heading is accepted, and it is printed when the two
        // disagree.
        EXPECT_EQ(error.isEmpty(), accepted) << error.toStdString();
        if (!accepted) continue;
        // value(0) gives an empty book or page when one is absent, so a missing entry fails this
        // size check rather than indexing out of range.
        ASSERT_EQ(library.books.value(0).pages.value(0).sections.size(), 1);
        const docbuild::Section section = library.books[0].pages[0].sections[0];
        // The id comes from the anchor's name and the title from its text.
        EXPECT_EQ(section.id, QStringLiteral("wiring"));
        EXPECT_EQ(section.title, QStringLiteral("The wiring"));
    }
}

}  // namespace
