// Each CHM unpacked by chmlib's extract_chmLib and the manual read by poppler's pdftotext,
// pdfimages and pdftohtml: every chapter is there, every link of every page leads to a page and an
// anchor that CHM readers follow, the index shows each entry once, and the manual's contents,
// bookmarks and text lead to and hold what the pages say.
#include "tools/docbuild/Books.h"

#include "tests/docs/ToolRun.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using zq7::docs::ReadText;
using zq7::docs::RunTool;
using zq7::docs::ToolRun;

using docbuild::Book;
using docbuild::Library;

Library TheLibrary() {
    QString error;
    Library library = docbuild::LoadLibrary(QStringLiteral(ZQ7_DOCS_SOURCE), &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return library;
}

QString BuiltHelpFile(const Book& book) {
    return QStringLiteral(ZQ7_DOCS_BUILD "/Help/") + book.file;
}

// The first group of every match of a pattern in a text.
QStringList FirstGroups(const QRegularExpression& pattern, const QString& text) {
    QStringList found;
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        found << it.next().captured(1);
    return found;
}

// The anchors a page offers to CHM readers, which follow <a name> and ignore id attributes.
QStringList Anchors(const QString& html) {
    static const QRegularExpression anchor(QStringLiteral("<a\\s+name=\"([^\"]+)\""));
    return FirstGroups(anchor, html);
}

// Every href and src of a page or sitemap that stays inside the help file, anchor included.
QStringList InternalReferences(const QString& html) {
    static const QRegularExpression reference(
        QStringLiteral("(?:href|src|value)=\"([^\"]+\\.(?:html|png|css)(?:#[^\"]*)?)\""),
        QRegularExpression::CaseInsensitiveOption);
    return FirstGroups(reference, html);
}

class HelpFileTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        library_ = TheLibrary();
        ASSERT_LT(GetParam(), library_.books.size());
        book_ = library_.books[GetParam()];
        ASSERT_TRUE(out_.isValid());
        const ToolRun extract =
            RunTool(QStringLiteral("extract_chmLib"), {BuiltHelpFile(book_), out_.path()});
        ASSERT_EQ(extract.exitCode, 0) << extract.output.toStdString();
    }

    QString Extracted(const QString& name) const { return QDir(out_.path()).filePath(name); }

    Library library_;
    Book book_;
    QTemporaryDir out_;
};

TEST_P(HelpFileTest, HoldsEveryChapterInItsContentsAndIndex) {
    const QString contents = ReadText(Extracted(book_.id + QStringLiteral(".hhc")));
    const QString index = ReadText(Extracted(book_.id + QStringLiteral(".hhk")));
    ASSERT_FALSE(contents.isEmpty()) << "no table of contents in " << book_.file.toStdString();
    ASSERT_FALSE(index.isEmpty()) << "no index in " << book_.file.toStdString();
    for (const docbuild::Page& page : book_.pages) {
        SCOPED_TRACE(page.file.toStdString());
        const QString html = ReadText(Extracted(page.file));
        EXPECT_TRUE(html.contains(QStringLiteral("<h1>") + page.title.toHtmlEscaped()));
        EXPECT_TRUE(
            contents.contains(QStringLiteral("value=\"%1\"").arg(page.title.toHtmlEscaped())));
        EXPECT_TRUE(contents.contains(QStringLiteral("value=\"%1\"").arg(page.file)));
        EXPECT_TRUE(index.contains(QStringLiteral("value=\"%1\"").arg(page.file)));
    }
}

TEST_P(HelpFileTest, EveryLinkLeadsToAFileAndAnchorInside) {
    QStringList sources{book_.id + QStringLiteral(".hhc"), book_.id + QStringLiteral(".hhk")};
    for (const docbuild::Page& page : book_.pages)
        sources << page.file;
    int links = 0;
    for (const QString& source : sources) {
        for (const QString& reference : InternalReferences(ReadText(Extracted(source)))) {
            SCOPED_TRACE((source + QStringLiteral(" -> ") + reference).toStdString());
            ++links;
            const QString file = reference.section(QLatin1Char('#'), 0, 0);
            const QString anchor = reference.section(QLatin1Char('#'), 1);
            ASSERT_TRUE(QFile::exists(Extracted(file)));
            if (!anchor.isEmpty()) {
                EXPECT_TRUE(Anchors(ReadText(Extracted(file))).contains(anchor));
            }
        }
    }
    EXPECT_GT(links, book_.pages.size());
}

// CHM readers show every Name of an index entry as a row of its own.
TEST_P(HelpFileTest, EachIndexEntryHasOneNameAndOnePlace) {
    const QString index = ReadText(Extracted(book_.id + QStringLiteral(".hhk")));
    static const QRegularExpression entry(
        QStringLiteral("<OBJECT type=\"text/sitemap\">(.*?)</OBJECT>"),
        QRegularExpression::DotMatchesEverythingOption);
    QStringList names;
    for (auto it = entry.globalMatch(index); it.hasNext();) {
        const QString params = it.next().captured(1);
        SCOPED_TRACE(params.toStdString());
        EXPECT_EQ(params.count(QStringLiteral("name=\"Name\"")), 1);
        EXPECT_EQ(params.count(QStringLiteral("name=\"Local\"")), 1);
        names << params;
    }
    EXPECT_GT(names.size(), book_.pages.size());
}

// The names of an index's rows.
QStringList IndexNames(const QString& index) {
    static const QRegularExpression name(
        QStringLiteral("<param name=\"Name\" value=\"([^\"]*)\">"));
    return FirstGroups(name, index);
}

// A name in lower case with only its letters and digits: two names alike in it read as one.
QString Folded(const QString& name) {
    QString folded;
    for (const QChar c : name.toLower()) {
        if (c.isLetterOrNumber()) folded += c;
    }
    return folded;
}

// "Multi-Monitoring" and "Multi-monitoring", or "Comm. Data View" and "Comm Data View", would be
// two rows for one thing.
TEST_P(HelpFileTest, IndexNamesDifferInMoreThanCaseAndPunctuation) {
    const QStringList names = IndexNames(ReadText(Extracted(book_.id + QStringLiteral(".hhk"))));
    ASSERT_GT(names.size(), book_.pages.size());
    QHash<QString, QString> seen;
    for (const QString& name : names) {
        const QString folded = Folded(name);
        EXPECT_FALSE(seen.contains(folded))
            << name.toStdString() << " beside " << seen.value(folded).toStdString();
        seen.insert(folded, name);
    }
}

INSTANTIATE_TEST_SUITE_P(Books, HelpFileTest, ::testing::Values(0, 1));

class ManualTest : public ::testing::Test {
protected:
    void SetUp() override {
        library_ = TheLibrary();
        pdf_ = QStringLiteral(ZQ7_DOCS_BUILD "/") + library_.manualFile;
        ASSERT_TRUE(QFile::exists(pdf_));
    }

    QString PageText(int page) const {
        return RunTool(QStringLiteral("pdftotext"),
                       {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                        QStringLiteral("-l"), QString::number(page), pdf_, QStringLiteral("-")})
            .output;
    }

    // Every chapter and section title, each book's title first.
    QStringList Headings() const {
        QStringList titles;
        for (const Book& book : library_.books) {
            titles << book.title;
            for (const docbuild::Page& page : book.pages) {
                titles << page.title;
                for (const docbuild::Section& section : page.sections)
                    titles << section.title;
            }
        }
        return titles;
    }

    Library library_;
    QString pdf_;
};

TEST_F(ManualTest, ContentsPageNamesThePageOfEveryChapter) {
    const QString contents = PageText(2).simplified();
    ASSERT_TRUE(contents.startsWith(QStringLiteral("Contents")));
    QStringList titles;
    for (const Book& book : library_.books) {
        titles << book.title;
        for (const docbuild::Page& page : book.pages)
            titles << page.title;
    }
    qsizetype from = 0;
    for (const QString& title : titles) {
        SCOPED_TRACE(title.toStdString());
        const QRegularExpression entry(QRegularExpression::escape(title) +
                                       QStringLiteral(" (\\d+)"));
        const auto match = entry.match(contents, from);
        ASSERT_TRUE(match.hasMatch());
        from = match.capturedEnd();
        EXPECT_TRUE(PageText(match.captured(1).toInt()).simplified().contains(title));
    }
}

// A search for a word finds it: the text holds letters, no ligature characters such as U+FB01.
TEST_F(ManualTest, TextHoldsPlainLettersWithoutLigatures) {
    const QString text = RunTool(QStringLiteral("pdftotext"), {pdf_, QStringLiteral("-")}).output;
    for (const QChar c : text)
        ASSERT_FALSE(c.unicode() >= 0xFB00 && c.unicode() <= 0xFB4F)
            << "U+" << std::hex << static_cast<int>(c.unicode());
    for (const char* word : {"file", "first", "offline", "flash", "differ"}) {
        EXPECT_TRUE(text.contains(QString::fromLatin1(word))) << word;
    }
}

// What pdftohtml -xml makes of a page: its texts and pictures from the top, the footer left out.
struct XmlPage {
    struct Item {
        int top = 0;
        QString text;  // empty for a picture
    };
    QList<Item> items;
    QString text;
};

// The manual's pages, outline and links as poppler's pdftohtml reads them.
struct ManualXml {
    QList<XmlPage> pages;                      // page n at n - 1
    QList<QPair<QString, int>> bookmarks;      // in document order, deeper ones after their parent
    QList<QPair<QString, int>> contentsLinks;  // the texts on page 2 that lead to a page
};

// The text of an element of pdftohtml's XML, its numeric character references decoded too.
QString XmlText(const QString& xml) {
    static const QRegularExpression reference(QStringLiteral("&#(\\d+);"));
    QString text = docbuild::PlainText(xml);
    for (auto match = reference.match(text); match.hasMatch(); match = reference.match(text)) {
        text.replace(match.capturedStart(), match.capturedLength(),
                     QChar(match.captured(1).toUShort()));
    }
    return text.simplified();
}

QString WithoutBlanks(QString text) {
    return text.remove(QLatin1Char(' '));
}

ManualXml ReadManualXml(const QString& pdf, const QString& footer) {
    QTemporaryDir out;
    const ToolRun run =
        RunTool(QStringLiteral("pdftohtml"), {QStringLiteral("-xml"), QStringLiteral("-q"), pdf,
                                              QDir(out.path()).filePath(QStringLiteral("manual"))});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    const QString xml = ReadText(QDir(out.path()).filePath(QStringLiteral("manual.xml")));
    ManualXml manual;
    static const QRegularExpression page(QStringLiteral("<page number=\"(\\d+)\"(.*?)</page>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression item(
        QStringLiteral("<(text|image) top=\"(\\d+)\"[^>]*?(?:/>|>(.*?)</text>)"));
    static const QRegularExpression link(QStringLiteral("<a href=\"[^\"]*#(\\d+)\">(.*?)</a>"));
    for (auto pages = page.globalMatch(xml); pages.hasNext();) {
        const auto match = pages.next();
        XmlPage shown;
        for (auto items = item.globalMatch(match.captured(2)); items.hasNext();) {
            const auto found = items.next();
            const QString text = XmlText(found.captured(3));
            if (text.startsWith(footer)) continue;
            if (found.captured(1) == QStringLiteral("text") && text.isEmpty()) continue;
            shown.items.append({found.captured(2).toInt(), text});
            shown.text += text + QLatin1Char(' ');
        }
        if (match.captured(1) == QStringLiteral("2")) {
            for (auto links = link.globalMatch(match.captured(2)); links.hasNext();) {
                const auto found = links.next();
                manual.contentsLinks.append(
                    {XmlText(found.captured(2)), found.captured(1).toInt()});
            }
        }
        manual.pages.append(shown);
    }
    static const QRegularExpression bookmark(QStringLiteral("<item page=\"(\\d+)\">(.*?)</item>"));
    for (auto it = bookmark.globalMatch(xml); it.hasNext();) {
        const auto found = it.next();
        manual.bookmarks.append({XmlText(found.captured(2)), found.captured(1).toInt()});
    }
    return manual;
}

TEST_F(ManualTest, NoHeadingStandsAloneAtTheFootOfAPage) {
    const QStringList headings = Headings();
    const ManualXml manual = ReadManualXml(pdf_, library_.manualTitle);
    ASSERT_GT(manual.pages.size(), 10);
    for (qsizetype page = 2; page < manual.pages.size(); ++page) {
        const QList<XmlPage::Item>& items = manual.pages[page].items;
        for (const XmlPage::Item& heading : items) {
            if (!headings.contains(heading.text)) continue;
            const bool followed = std::any_of(items.cbegin(), items.cend(), [&](const auto& item) {
                return item.top > heading.top;
            });
            EXPECT_TRUE(followed) << "page " << page + 1 << " ends with "
                                  << heading.text.toStdString();
        }
    }
}

// Each part, chapter and section has its bookmark, in reading order, on the page it stands on.
TEST_F(ManualTest, BookmarksLeadToEveryHeading) {
    const ManualXml manual = ReadManualXml(pdf_, library_.manualTitle);
    QStringList titles;
    for (const auto& [title, page] : manual.bookmarks) {
        SCOPED_TRACE(title.toStdString());
        titles << title;
        ASSERT_TRUE(page >= 1 && page <= manual.pages.size());
        // A long heading may be broken over two lines.
        EXPECT_TRUE(WithoutBlanks(manual.pages[page - 1].text).contains(WithoutBlanks(title)));
    }
    EXPECT_EQ(titles.join(QLatin1Char('\n')).toStdString(),
              Headings().join(QLatin1Char('\n')).toStdString());
}

// Every line of the contents is a link to the page of its chapter.
TEST_F(ManualTest, ContentsLinesLeadToTheirChapters) {
    const ManualXml manual = ReadManualXml(pdf_, library_.manualTitle);
    QStringList linked;
    for (const auto& [text, page] : manual.contentsLinks) {
        SCOPED_TRACE(text.toStdString());
        ASSERT_TRUE(page >= 1 && page <= manual.pages.size());
        bool number = false;
        text.toInt(&number);
        if (number) {
            EXPECT_EQ(text.toInt(), page);
            continue;
        }
        linked << text;
        EXPECT_TRUE(manual.pages[page - 1].text.contains(text));
    }
    QStringList chapters;
    for (const Book& book : library_.books) {
        chapters << book.title;
        for (const docbuild::Page& page : book.pages)
            chapters << page.title;
    }
    EXPECT_EQ(linked.join(QLatin1Char('\n')).toStdString(),
              chapters.join(QLatin1Char('\n')).toStdString());
}

TEST_F(ManualTest, ShowsEveryPictureOfThePages) {
    QStringList pictures;
    for (const Book& book : library_.books) {
        for (const docbuild::Page& page : book.pages) {
            for (const QString& file : docbuild::LinkedFiles(page.html)) {
                if (file.endsWith(QStringLiteral(".png")) && !pictures.contains(file)) {
                    pictures << file;
                }
            }
        }
    }
    const ToolRun list = RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf_});
    ASSERT_EQ(list.exitCode, 0) << list.output.toStdString();
    // Two heading lines, then one line per picture drawn; the cover banner is one more.
    const qsizetype drawn = list.output.trimmed().split(QLatin1Char('\n')).size() - 2;
    EXPECT_GE(drawn, pictures.size() + 1);
}

}  // namespace
