// Every word that poppler finds in the manual's text is one that a reader sees on its page:
// pdftotext ignores clipping, so a word painted and clipped away (or painted off the page) is
// found by a search that then stops on an empty strip. Each word's box is looked up in the page
// as pdftoppm renders it.
#include "tools/docbuild/Books.h"

#include "tests/docs/ToolRun.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using zq7::docs::ReadText;
using zq7::docs::RunTool;
using zq7::docs::ToolRun;

constexpr int kDpi = 100;

// Ink on a page and the paper or shading around it differ by at least this, on a scale of 255.
constexpr int kInkContrast = 64;

// How far the lightest and the darkest pixel of an area of a page differ; 0 off the page.
int Contrast(const QImage& page, const QRect& area) {
    const QRect inside = area.intersected(page.rect());
    int darkest = 255;
    int lightest = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const uchar* line = page.constScanLine(y);
        for (int x = inside.left(); x <= inside.right(); ++x) {
            darkest = std::min<int>(darkest, line[x]);
            lightest = std::max<int>(lightest, line[x]);
        }
    }
    return std::max(0, lightest - darkest);
}

// The pixels of a page rendered at kDpi that a box of pdftotext's, in points, covers.
QRect PixelBox(double left, double top, double right, double bottom) {
    const double scale = kDpi / 72.0;
    return QRect(QPoint(static_cast<int>(std::floor(left * scale)),
                        static_cast<int>(std::floor(top * scale))),
                 QPoint(static_cast<int>(std::ceil(right * scale)),
                        static_cast<int>(std::ceil(bottom * scale))));
}

// The words of a PDF's pages, each "page n: word", whose box holds no ink in the rendered page.
QStringList UnseenWords(const QString& pdf) {
    QTemporaryDir out;
    const QString words = QDir(out.path()).filePath(QStringLiteral("words.html"));
    const ToolRun text =
        RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, words});
    const ToolRun render =
        RunTool(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-gray"),
                 QStringLiteral("-png"), pdf, QDir(out.path()).filePath(QStringLiteral("page"))});
    if (text.exitCode != 0 || render.exitCode != 0) {
        return {
            QStringLiteral("poppler could not read %1: %2%3").arg(pdf, text.output, render.output)};
    }
    const QStringList images =
        QDir(out.path()).entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name);
    static const QRegularExpression pageText(QStringLiteral("<page [^>]*>(.*?)</page>"),
                                             QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">(.*?)</word>"));
    QStringList unseen;
    qsizetype page = 0;
    for (auto pages = pageText.globalMatch(ReadText(words)); pages.hasNext(); ++page) {
        const QImage image = QImage(QDir(out.path()).filePath(images.value(page)))
                                 .convertToFormat(QImage::Format_Grayscale8);
        if (image.isNull()) return {QStringLiteral("page %1 was not rendered").arg(page + 1)};
        for (auto found = word.globalMatch(pages.next().captured(1)); found.hasNext();) {
            const auto match = found.next();
            const QRect box = PixelBox(match.captured(1).toDouble(), match.captured(2).toDouble(),
                                       match.captured(3).toDouble(), match.captured(4).toDouble());
            if (Contrast(image, box) < kInkContrast) {
                unseen << QStringLiteral("page %1: %2").arg(page + 1).arg(match.captured(5));
            }
        }
    }
    if (page != images.size()) return {QStringLiteral("the pages' text and pictures differ")};
    return unseen;
}

TEST(ManualSeenTextTest, EveryWordOfTheManualIsSeenOnItsPage) {
    QString error;
    const docbuild::Library library =
        docbuild::LoadLibrary(QStringLiteral(ZQ7_DOCS_SOURCE), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const QStringList unseen = UnseenWords(QStringLiteral(ZQ7_DOCS_BUILD "/") + library.manualFile);
    EXPECT_TRUE(unseen.isEmpty()) << unseen.join(QLatin1Char('\n')).toStdString();
}

void WriteFile(const QString& path, const QString& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

// A page of paragraphs, list items and table rows so long that page breaks fall inside them,
// each sentence naming a meter of its own.
struct LongPage {
    QString html;
    int sentences = 0;
};

LongPage MakeLongPage() {
    LongPage page;
    const auto sentences = [&page](int count) {
        QString text;
        for (int i = 0; i < count; ++i) {
            text += QStringLiteral("Meter #%1 answers in its turn and shows its value. ")
                        .arg(page.sentences++);
        }
        return text;
    };
    page.html = QStringLiteral("<html><head><title>Long</title></head><body><h1>Long</h1>");
    for (int i = 0; i < 30; ++i)
        page.html += QStringLiteral("<p>%1</p>").arg(sentences(14));
    page.html += QStringLiteral("<ol>");
    for (int i = 0; i < 30; ++i)
        page.html += QStringLiteral("<li>%1</li>").arg(sentences(5));
    page.html += QStringLiteral(
        "</ol><table class=\"grid\" border=\"1\" cellspacing=\"0\" cellpadding=\"4\">"
        "<thead><tr><th>Name</th><th>Text</th></tr></thead>");
    for (int i = 0; i < 12; ++i) {
        page.html +=
            QStringLiteral("<tr><td>Row %1</td><td>%2</td></tr>").arg(i).arg(sentences(4 + i % 6));
    }
    page.html += QStringLiteral("</table></body></html>");
    return page;
}

TEST(ManualSeenTextTest, TextRunningOverPageBreaksIsSeenOnlyWhereItStands) {
    QTemporaryDir docs;
    ASSERT_TRUE(docs.isValid());
    ASSERT_TRUE(QDir(docs.path()).mkdir(QStringLiteral("pages")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZQ7_DOCS_SOURCE "/pages/style.css"),
                            docs.filePath(QStringLiteral("pages/style.css"))));
    WriteFile(docs.filePath(QStringLiteral("books.json")),
              QStringLiteral("{\"manual\": {\"file\": \"m.pdf\", \"title\": \"M\"}, \"books\": "
                             "[{\"id\": \"b\", \"file\": \"b.chm\", \"title\": \"B\", "
                             "\"pages\": [\"long.html\"]}]}"));
    const LongPage page = MakeLongPage();
    WriteFile(docs.filePath(QStringLiteral("pages/long.html")), page.html);
    const QString pdf = docs.filePath(QStringLiteral("m.pdf"));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const ToolRun build = RunTool(QStringLiteral(ZQ7_DOCBUILD),
                                  {QStringLiteral("pdf"), docs.path(), pdf, QStringLiteral("1")});
    ASSERT_EQ(build.exitCode, 0) << build.output.toStdString();

    const QStringList unseen = UnseenWords(pdf);
    EXPECT_TRUE(unseen.isEmpty()) << unseen.join(QLatin1Char('\n')).toStdString();
    // Every sentence is there once, none lost or doubled where a page breaks.
    const QString text = RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).output;
    static const QRegularExpression meter(QStringLiteral("#(\\d+)"));
    QList<int> found(page.sentences + 1);
    for (auto it = meter.globalMatch(text); it.hasNext();)
        ++found[std::min(it.next().captured(1).toInt(), page.sentences)];
    for (int sentence = 0; sentence <= page.sentences; ++sentence)
        EXPECT_EQ(found[sentence], sentence < page.sentences ? 1 : 0) << "meter " << sentence;
}

}  // namespace
