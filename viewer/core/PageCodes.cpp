/*
 * Turns header and footer code strings into lines made of runs. CodeReader walks the string once
 * and gathers plain characters in text_. Whenever a code changes the font or alignment, or a line
 * ends, that text is flushed into a run, so every run keeps the font and alignment that were in
 * force while it was read. Each line gets its height when /n or the end of the string closes it.
 * LinesHeight adds those heights together.
 */
#include "viewer/core/PageCodes.h"

#include "common/text/NumberText.h"

#include <algorithm>
#include <array>
#include <optional>

namespace zq7 {
namespace {

constexpr double kLineSpacing = 1.2;

class CodeReader {
public:
    explicit CodeReader(QStringView codes) : codes_(codes) {}

    std::vector<PageLine> Read() {
        while (at_ < codes_.size()) {
            // A "/" that ReadCode does not accept is kept as text, and reading moves on by one
            // character.
            if (codes_[at_] != u'/' || !ReadCode()) {
                text_ += codes_[at_];
                ++at_;
            }
        }
        // The last line is always added, so codes that end in /n give a trailing empty line.
        EndLine();
        return std::move(lines_);
    }

private:
    QChar Peek(qsizetype offset) const {
        return at_ + offset < codes_.size() ? codes_[at_ + offset] : QChar();
    }

    // Reads the code at the "/" and moves past it; false when none starts there.
    bool ReadCode() {
        const QChar code = Peek(1);
        if (code == u'c' || code == u'r') {
            // Flushing first keeps the text read so far in its earlier alignment.
            Flush();
            align_ = code == u'c' ? PageAlign::Center : PageAlign::Right;
            at_ += 2;
            return true;
        }
        if (code == u'n') {
            EndLine();
            at_ += 2;
            return true;
        }
        if (code == u'p') {
            Flush();
            // The page-number run has no text of its own. It keeps the font and alignment in force
            // at /p.
            line_.runs.push_back({QString(), font_, align_, true});
            at_ += 2;
            return true;
        }
        return code == u'f' && ReadFontCode();
    }

    bool ReadFontCode() {
        const QChar code = Peek(2);
        if (code.isDigit()) {
            Flush();
            // A digit whose font was never kept leaves the font as it is, but the code is still
            // consumed.
            if (const auto& kept = kept_[static_cast<std::size_t>(code.digitValue())])
                font_ = *kept;
            at_ += 3;
            return true;
        }
        const std::array<std::pair<char16_t, bool PageFont::*>, 4> switches{{
            {u'b', &PageFont::bold},
            {u'i', &PageFont::italic},
            {u'u', &PageFont::underline},
            {u'k', &PageFont::strikeOut},
        }};
        for (const auto& [letter, member] : switches) {
            if (code != letter) continue;
            Flush();
            at_ += 3;
            // Any character after the letter other than '0' switches the style on, including none
            // at all. Only a digit is consumed, so "/fb x" turns bold on and leaves " x" as text.
            font_.*member = Peek(0) != u'0';
            if (Peek(0).isDigit()) ++at_;
            return true;
        }
        // "/fs" without a digit is not a code, so its "/" becomes text.
        if (code == u's' && Peek(3).isDigit()) {
            Flush();
            kept_[static_cast<std::size_t>(Peek(3).digitValue())] = font_;
            at_ += 4;
            return true;
        }
        if (code == u'n' || code == u'z') {
            Flush();
            at_ += 3;
            const QString value = ReadValue();
            if (code == u'n') {
                font_.name = value;
            } else if (const double points = NumberPrefix(value); points > 0) {
                font_.points = points;
            }
            return true;
        }
        return false;
    }

    // A quoted value, or the text up to the next blank or "/".
    QString ReadValue() {
        if (Peek(0) == u'"') {
            // With no closing quote, the value runs to the end of the codes.
            const qsizetype close = codes_.indexOf(u'"', at_ + 1);
            const qsizetype end = close < 0 ? codes_.size() : close;
            const QString value = codes_.mid(at_ + 1, end - at_ - 1).toString();
            at_ = close < 0 ? end : close + 1;
            return value;
        }
        const qsizetype start = at_;
        while (at_ < codes_.size() && codes_[at_] != u' ' && codes_[at_] != u'/')
            ++at_;
        return codes_.mid(start, at_ - start).toString();
    }

    void Flush() {
        if (text_.isEmpty()) return;
        line_.runs.push_back({text_, font_, align_, false});
        text_.clear();
    }

    void EndLine() {
        Flush();
        // A line with no runs takes the current font's size. For example, a "/n" in 20-point text
        // gives a height of 24.
        double points = line_.runs.empty() ? font_.points : 0;
        for (const PageRun& run : line_.runs)
            points = std::max(points, run.font.points);
        // A largest font of 16 points gives a line height of 19.2 points.
        line_.height = points * kLineSpacing;
        lines_.push_back(std::move(line_));
        line_ = PageLine();
    }

    QStringView codes_;
    qsizetype at_ = 0;
    PageFont font_;
    PageAlign align_ = PageAlign::Left;
    std::array<std::optional<PageFont>, 10> kept_;
    QString text_;
    PageLine line_;
    std::vector<PageLine> lines_;
};

}  // namespace

std::vector<PageLine> ParsePageCodes(QStringView codes) {
    // Empty codes give no lines, while any other codes give at least one.
    if (codes.isEmpty()) return {};
    return CodeReader(codes).Read();
}

double LinesHeight(const std::vector<PageLine>& lines) {
    double height = 0;
    for (const PageLine& line : lines)
        height += line.height;
    return height;
}

}  // namespace zq7
