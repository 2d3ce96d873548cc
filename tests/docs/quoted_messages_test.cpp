// The messages that the pages quote, each marked <span class="msg">, with <var> for the parts the
// program fills in, are found in the string literals of the programs' sources: a message renamed
// in a program without its page fails here. Quotation marks outside such a mark are not allowed,
// so that no quoted message goes unchecked.
#include "tools/docbuild/Books.h"

#include "tests/docs/ToolRun.h"

#include <QDirIterator>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using zq7::docs::ReadText;

// The text of a string literal, from the opening quote at `at`; `at` ends after the closing one.
QString LiteralAt(const QString& code, qsizetype& at) {
    QString text;
    for (++at; at < code.size() && code[at] != QLatin1Char('"'); ++at) {
        if (code[at] != QLatin1Char('\\') || at + 1 >= code.size()) {
            text += code[at];
            continue;
        }
        const QChar escaped = code[++at];
        text += escaped == QLatin1Char('n')   ? QChar(u'\n')
                : escaped == QLatin1Char('t') ? QChar(u'\t')
                                              : escaped;
    }
    ++at;
    return text;
}

// The text of a raw string literal R"delimiter(...)delimiter", from its opening quote.
QString RawLiteralAt(const QString& code, qsizetype& at) {
    const qsizetype open = code.indexOf(QLatin1Char('('), at);
    const QString close = QLatin1Char(')') + code.mid(at + 1, open - at - 1) + QLatin1Char('"');
    const qsizetype end = code.indexOf(close, open);
    const QString text = code.mid(open + 1, end - open - 1);
    at = end < 0 ? code.size() : end + close.size();
    return text;
}

// Every string literal of a C++ source, adjacent literals joined as the compiler joins them;
// comments are skipped, so that a message named only in a comment is not found.
QStringList StringLiterals(const QString& code) {
    QStringList literals;
    bool joinNext = false;
    for (qsizetype at = 0; at < code.size();) {
        const QStringView rest = QStringView(code).mid(at);
        if (rest.startsWith(u"//")) {
            at = code.indexOf(QLatin1Char('\n'), at);
            if (at < 0) break;
        } else if (rest.startsWith(u"/*")) {
            at = code.indexOf(QStringLiteral("*/"), at + 2);
            if (at < 0) break;
            at += 2;
        } else if (code[at] == QLatin1Char('\'')) {
            // A character literal, '"' among them.
            at = code.indexOf(QLatin1Char('\''), at + (rest.startsWith(u"'\\") ? 3 : 2)) + 1;
            if (at <= 0) break;
            joinNext = false;
        } else if (code[at] == QLatin1Char('"')) {
            const bool raw = at > 0 && code[at - 1] == QLatin1Char('R');
            const QString literal = raw ? RawLiteralAt(code, at) : LiteralAt(code, at);
            if (joinNext) {
                literals.last() += literal;
            } else {
                literals << literal;
            }
            joinNext = true;
        } else {
            if (!code[at].isSpace()) joinNext = false;
            ++at;
        }
    }
    return literals;
}

QStringList ProgramLiterals() {
    QStringList literals;
    for (const char* folder : {"monitor", "viewer", "common"}) {
        QDirIterator files(QStringLiteral(ZQ7_SOURCE "/") + QString::fromLatin1(folder),
                           {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext())
            literals << StringLiterals(ReadText(files.next()));
    }
    return literals;
}

const QRegularExpression& MessageMark() {
    static const QRegularExpression mark(QStringLiteral("<span class=\"msg\">(.*?)</span>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    return mark;
}

// The fixed parts of a marked message as the program writes them: the pages' line breaks are
// blanks, and what a <var> stands for is left out.
QStringList MessageParts(const QString& marked) {
    static const QRegularExpression variable(QStringLiteral("<var>.*?</var>"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QStringList parts;
    for (const QString& part : marked.split(variable)) {
        const QString text = docbuild::PlainText(part).replace(blanks, QStringLiteral(" "));
        if (!text.isEmpty()) parts << text;
    }
    return parts;
}

TEST(StringLiteralsTest, JoinsAdjacentLiteralsAndSkipsComments) {
    const QString code = QStringLiteral(
        "// \"In a comment\"\n"
        "f(\"The port \\\"%1\\\" is \" /* \"no\" */\n  \"not valid.\", '\"', \"a\\\\b\");\n"
        "/* \"Also a comment\" */ g(QStringLiteral(\"Quit?\"));\n"
        "h(R\"x(/fn\"Arial\" )\")x\");");
    EXPECT_EQ(StringLiterals(code),
              (QStringList{QStringLiteral("The port \"%1\" is not valid."), QStringLiteral("a\\b"),
                           QStringLiteral("Quit?"), QStringLiteral("/fn\"Arial\" )\"")}));
}

TEST(QuotedMessagesTest, EveryMarkedMessageIsInTheProgramsSources) {
    QString error;
    const docbuild::Library library =
        docbuild::LoadLibrary(QStringLiteral(ZQ7_DOCS_SOURCE), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const QStringList literals = ProgramLiterals();
    ASSERT_GT(literals.size(), 100);
    int messages = 0;
    for (const docbuild::Book& book : library.books) {
        for (const docbuild::Page& page : book.pages) {
            for (auto it = MessageMark().globalMatch(page.html); it.hasNext();) {
                const QString marked = it.next().captured(1);
                SCOPED_TRACE((page.file + QStringLiteral(": ") + marked).toStdString());
                ++messages;
                const QStringList parts = MessageParts(marked);
                ASSERT_FALSE(parts.isEmpty());
                for (const QString& part : parts) {
                    const bool found = std::any_of(
                        literals.cbegin(), literals.cend(),
                        [&part](const QString& literal) { return literal.contains(part); });
                    EXPECT_TRUE(found) << "not in the sources: \"" << part.toStdString() << '"';
                }
            }
        }
    }
    EXPECT_GT(messages, 30);
}

TEST(QuotedMessagesTest, NoQuotationOutsideAMessageMark) {
    QString error;
    const docbuild::Library library =
        docbuild::LoadLibrary(QStringLiteral(ZQ7_DOCS_SOURCE), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    for (const docbuild::Book& book : library.books) {
        for (const docbuild::Page& page : book.pages) {
            SCOPED_TRACE(page.file.toStdString());
            QString body = page.html.mid(page.html.indexOf(QStringLiteral("<body")));
            static const QRegularExpression quotedMark(
                QStringLiteral("\"?<span class=\"msg\">.*?</span>\"?"),
                QRegularExpression::DotMatchesEverythingOption);
            body.remove(quotedMark);
            const QString text = docbuild::PlainText(body);
            const qsizetype quote = text.indexOf(QLatin1Char('"'));
            EXPECT_LT(quote, 0) << "unmarked: " << text.mid(quote, 60).toStdString();
        }
    }
}

}  // namespace
