// Each CHM unpacked by chmlib's extract_chmLib and the manual read by pdftotext and pdfimages:
// every chapter is there, every link of every page leads to a page and an anchor that exist,
// and the manual's table of contents names the pages on which the chapters stand.
#include "tools/docbuild/Books.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using docbuild::Book;
using docbuild::Library;

struct ToolRun {
    int exitCode = -1;
    QString output;
};

ToolRun RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120000)) return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

Library TheLibrary() {
    QString error;
    Library library = docbuild::LoadLibrary(QStringLiteral(ZQ7_DOCS_SOURCE), &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return library;
}

QString BuiltHelpFile(const Book& book) {
    return QStringLiteral(ZQ7_DOCS_BUILD "/Help/") + book.file;
}

// The anchors a page offers: id and name attributes.
QStringList Anchors(const QString& html) {
    static const QRegularExpression anchor(QStringLiteral("(?:id|name)=\"([^\"]+)\""));
    QStringList found;
    for (auto it = anchor.globalMatch(html); it.hasNext();)
        found << it.next().captured(1);
    return found;
}

// Every href and src of a page or sitemap that stays inside the help file, anchor included.
QStringList InternalReferences(const QString& html) {
    static const QRegularExpression reference(
        QStringLiteral("(?:href|src|value)=\"([^\"]+\\.(?:html|png|css)(?:#[^\"]*)?)\""),
        QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (auto it = reference.globalMatch(html); it.hasNext();)
        found << it.next().captured(1);
    return found;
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

INSTANTIATE_TEST_SUITE_P(Books, HelpFileTest, ::testing::Values(0, 1));

class ManualTest : public ::testing::Test {
protected:
    void SetUp() override {
        library_ = TheLibrary();
        pdf_ = QStringLiteral(ZQ7_DOCS_BUILD "/") + library_.manualFile;
        ASSERT_TRUE(QFile::exists(pdf_));
    }

    // Compatibility decomposition turns the font's ligatures (fi, fl, ffi) back into letters.
    QString PageText(int page) const {
        return RunTool(QStringLiteral("pdftotext"),
                       {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                        QStringLiteral("-l"), QString::number(page), pdf_, QStringLiteral("-")})
            .output.normalized(QString::NormalizationForm_KC);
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
