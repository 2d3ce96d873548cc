#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace zq7 {

struct PageFont {
    QString name = QStringLiteral("Arial");
    double points = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    friend bool operator==(const PageFont&, const PageFont&) = default;
};

enum class PageAlign { Left, Center, Right };

// A piece of a header or footer line in one font: its text, or the page number.
struct PageRun {
    QString text;
    PageFont font;
    PageAlign align = PageAlign::Left;
    bool pageNumber = false;
};

struct PageLine {
    std::vector<PageRun> runs;
    double height = 0;  // points
};

// Reads the header and footer codes of a grid print:
//   /fn"name" /fz"points" font name and size; /fb /fi /fu /fk followed by 1 or 0 switch bold,
//   italic, underline, strike-through; /fs n keeps the font as font n and /f n takes font n
//   again; /c centres and /r right-aligns what follows, also on later lines; /n starts a new
//   line; /p stands for the page number.
// Anything else is text, also a "/" that starts no code. A line is 1.2 times as high as its
// largest font, or as the font in force when it ends if it holds no text.
std::vector<PageLine> ParsePageCodes(QStringView codes);

// Height of the lines together, in points.
double LinesHeight(const std::vector<PageLine>& lines);

}  // namespace zq7
