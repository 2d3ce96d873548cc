#include "common/grid/GridImageFile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "common/text/NumberText.h"

namespace zq7 {

namespace {

const QLatin1String kMagic("ZQ7 grid image");
const QLatin1String kVersion("version 1");
const QLatin1String kWhole("whole");
const QLatin1String kDataOnly("data");
// The settings grids are tiny: this and the file size stop a bad file before it costs time or
// memory.
constexpr double kMaxCells = 4 * 1024 * 1024;
// No entry field takes more.
constexpr qsizetype kMaxCellText = 32767;

// ---- writing ----

QString Number(double value) {
    // Every number in the file goes through NumberText, so ReadIndex, ReadRgb and ReadMeasure only
    // need to accept the forms it writes.
    return NumberText(value);
}

// True for a high surrogate with no low surrogate after it, or a low surrogate with no high
// surrogate before it. Both halves of a well-formed pair return false, so the pair is copied as it
// is and encodes to one UTF-8 sequence.
bool IsLoneSurrogate(const QString& text, qsizetype i) {
    const QChar c = text[i];
    if (c.isHighSurrogate()) {
        return i + 1 >= text.size() || !text[i + 1].isLowSurrogate();
    }
    if (c.isLowSurrogate()) {
        return i == 0 || !text[i - 1].isHighSurrogate();
    }
    return false;
}

// Wraps the text in double quotes and escapes it so the whole value stays on one line and inside
// one pair of quotes; each escape used here is one that Tokenize decodes.
QString Quoted(const QString& text) {
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
            case '\\':
                out += QLatin1String("\\\\");
                break;
            case '"':
                out += QLatin1String("\\\"");
                break;
            case '\n':
                out += QLatin1String("\\n");
                break;
            case '\r':
                out += QLatin1String("\\r");
                break;
            case '\t':
                out += QLatin1String("\\t");
                break;
            default:
                // UTF-8 cannot carry control characters on one line nor half a surrogate pair.
                if (c.unicode() < 0x20 || c.unicode() == 0x7F || IsLoneSurrogate(text, i)) {
                    out += QLatin1String("\\u") +
                           QString::number(c.unicode(), 16).rightJustified(4, u'0').toUpper();
                } else {
                    out += c;
                }
        }
    }
    out += u'"';
    return out;
}

// Default, and any value the switch does not name, gives "default". ReadAlign does not accept that
// name, and WriteImage never writes an align line for Default.
QLatin1String AlignName(CellAlign align) {
    switch (align) {
        case CellAlign::Left:
            return QLatin1String("left");
        case CellAlign::Center:
            return QLatin1String("center");
        case CellAlign::Right:
            return QLatin1String("right");
        case CellAlign::Default:
            break;
    }
    return QLatin1String("default");
}

// Any kind other than CheckBox is written as "text".
QLatin1String KindName(CellKind kind) {
    return kind == CellKind::CheckBox ? QLatin1String("check") : QLatin1String("text");
}

// Builds the whole file in one QString, one line per Line call, and converts it to UTF-8 once in
// Bytes.
class ImageWriter {
public:
    // Writes the key, then each number preceded by a blank, then the tail if it is not empty, then
    // a line feed. The tail of a text line is never empty, because Quoted always adds its two
    // quotes.
    void Line(QLatin1String key, std::initializer_list<double> numbers, const QString& tail = {}) {
        out_ += key;
        for (double n : numbers) {
            out_ += u' ';
            out_ += Number(n);
        }
        if (!tail.isEmpty()) {
            out_ += u' ';
            out_ += tail;
        }
        out_ += u'\n';
    }
    QByteArray Bytes() const { return out_.toUtf8(); }

private:
    QString out_;
};

QByteArray WriteImage(const Grid& grid, bool dataOnly) {
    ImageWriter w;
    w.Line(kMagic, {});
    w.Line(kVersion, {});
    w.Line(QLatin1String("image"), {}, dataOnly ? kDataOnly : kWhole);
    // Columns come before rows here, in the same order ReadHeader reads them.
    w.Line(QLatin1String("size"), {double(grid.MaxCols()), double(grid.MaxRows())});
    if (!dataOnly) {
        w.Line(QLatin1String("colors"),
               {double(grid.DefaultBackColor()), double(grid.DefaultForeColor())});
        if (const auto& alt = grid.AlternateRowColors()) {
            w.Line(QLatin1String("alternate"), {double(alt->oddBack), double(alt->oddFore),
                                                double(alt->evenBack), double(alt->evenFore)});
        }
        // A column line is written only for a kind other than Text, a hidden column or a width
        // above zero; other columns leave no line.
        for (int c = 0; c <= grid.MaxCols(); ++c) {
            if (grid.ColumnKind(c) != CellKind::Text) {
                w.Line(QLatin1String("colkind"), {double(c)}, KindName(grid.ColumnKind(c)));
            }
            if (grid.IsColHidden(c)) {
                w.Line(QLatin1String("hiddencol"), {double(c)});
            }
            if (grid.ColWidth(c) > 0) {
                w.Line(QLatin1String("width"), {double(c), grid.ColWidth(c)});
            }
        }
        for (int r = 0; r <= grid.MaxRows(); ++r) {
            if (grid.IsRowHidden(r)) {
                w.Line(QLatin1String("hiddenrow"), {double(r)});
            }
            if (grid.RowHeight(r) > 0) {
                w.Line(QLatin1String("height"), {double(r), grid.RowHeight(r)});
            }
        }
        for (const Grid::Span& s : grid.Spans()) {
            w.Line(QLatin1String("span"),
                   {double(s.col), double(s.row), double(s.cols), double(s.rows)});
        }
    }
    for (int r = 0; r <= grid.MaxRows(); ++r) {
        for (int c = 0; c <= grid.MaxCols(); ++c) {
            const double col = c;
            const double row = r;
            const QString text = grid.Text(c, r);
            if (!text.isEmpty()) {
                w.Line(QLatin1String("text"), {col, row}, Quoted(text));
            }
            if (dataOnly) {
                continue;
            }
            if (const auto back = grid.OwnBackColor(c, r)) {
                w.Line(QLatin1String("back"), {col, row, double(*back)});
            }
            if (const auto fore = grid.OwnForeColor(c, r)) {
                w.Line(QLatin1String("fore"), {col, row, double(*fore)});
            }
            // A kind line is written only when the cell differs from what its column gives. Data
            // rows (1 and up) are compared with the column kind, and header row 0 is compared with
            // Text.
            const CellKind rowKind = r >= 1 ? grid.ColumnKind(c) : CellKind::Text;
            if (grid.Kind(c, r) != rowKind) {
                w.Line(QLatin1String("kind"), {col, row}, KindName(grid.Kind(c, r)));
            }
            if (grid.Align(c, r) != CellAlign::Default) {
                w.Line(QLatin1String("align"), {col, row}, AlignName(grid.Align(c, r)));
            }
            if (grid.FontSize(c, r) > 0) {
                w.Line(QLatin1String("font"), {col, row, grid.FontSize(c, r)});
            }
        }
    }
    // The reader needs this mark: without it Read reports "the file ends early", so a cut-off file
    // is rejected rather than half loaded.
    w.Line(QLatin1String("end"), {});
    return w.Bytes();
}

// ---- reading ----

struct Token {
    // The text as decoded, without its quotes or escapes.
    QString text;
    // Set for a token written in double quotes. Keys, numbers and names must be unquoted, and a
    // text value must be quoted, so for example a quoted "5" is never read as an index.
    bool quoted = false;
};

// Gives the value 0 to 15 of one hex digit in either case, or -1 for anything else.
int HexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') {
        return u - '0';
    }
    if (u >= 'A' && u <= 'F') {
        return u - 'A' + 10;
    }
    if (u >= 'a' && u <= 'f') {
        return u - 'a' + 10;
    }
    return -1;
}

// Splits a line at blanks; a token in double quotes may hold blanks and escapes.
std::optional<std::vector<Token>> Tokenize(QStringView line) {
    std::vector<Token> tokens;
    qsizetype i = 0;
    while (i < line.size()) {
        if (line[i] == u' ') {
            ++i;
            continue;
        }
        Token token;
        if (line[i] != u'"') {
            const qsizetype start = i;
            while (i < line.size() && line[i] != u' ') {
                ++i;
            }
            // An unquoted token runs to the next blank; a quote inside it, as in ab"c, is kept as
            // an ordinary character.
            token.text = line.mid(start, i - start).toString();
            tokens.push_back(std::move(token));
            continue;
        }
        token.quoted = true;
        ++i;
        bool closed = false;
        while (i < line.size() && !closed) {
            const QChar c = line[i++];
            if (c == u'"') {
                closed = true;
            } else if (c != u'\\') {
                token.text += c;
            } else if (i >= line.size()) {
                return std::nullopt;
            } else {
                const QChar e = line[i++];
                switch (e.unicode()) {
                    case '\\':
                    case '"':
                        token.text += e;
                        break;
                    case 'n':
                        token.text += u'\n';
                        break;
                    case 'r':
                        token.text += u'\r';
                        break;
                    case 't':
                        token.text += u'\t';
                        break;
                    case 'u': {
                        if (i + 4 > line.size()) {
                            return std::nullopt;
                        }
                        int code = 0;
                        for (int k = 0; k < 4; ++k) {
                            const int digit = HexDigit(line[i++]);
                            if (digit < 0) {
                                return std::nullopt;
                            }
                            code = code * 16 + digit;
                        }
                        token.text += QChar(char16_t(code));
                        break;
                    }
                    default:
                        return std::nullopt;
                }
            }
        }
        // The closing quote must end the token, so "ab"c is rejected. The length limit is checked
        // on the decoded text, not on the escaped form.
        if (!closed || (i < line.size() && line[i] != u' ') || token.text.size() > kMaxCellText) {
            return std::nullopt;
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

// False for empty text, so an empty token or a lone sign never passes. Only ASCII 0 to 9 count;
// signs, points and blanks fail.
bool AllDigits(QStringView text) {
    if (text.isEmpty()) {
        return false;
    }
    for (QChar c : text) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

// A whole number from 0 to max, digits only.
std::optional<int> ReadIndex(const Token& token, double max) {
    // Leading zeros are allowed, so "007" reads as 7. Allowing at most ten digits keeps the value
    // far below 10^11 before it is compared with max. Every max passed in is a grid size or
    // kMaxCells, so a value that passes fits in an int.
    if (token.quoted || !AllDigits(token.text) || token.text.size() > 10) {
        return std::nullopt;
    }
    const double value = NumberPrefix(token.text);
    if (value > max) {
        return std::nullopt;
    }
    return int(value);
}

std::optional<Rgb> ReadRgb(const Token& token) {
    if (token.quoted || !AllDigits(token.text) || token.text.size() > 10) {
        return std::nullopt;
    }
    const double value = NumberPrefix(token.text);
    // Values above the largest Rgb are rejected before the conversion, so Rgb(value) is only given
    // values in its range.
    if (value > std::numeric_limits<Rgb>::max()) {
        return std::nullopt;
    }
    return Rgb(value);
}

// A size or height as NumberText writes it: digits, at most one ".", an optional exponent.
std::optional<double> ReadMeasure(const Token& token) {
    // Accepts, for example, "12", "12.5", ".5", "5.", "1e3" and "1.5E-2". It rejects "-1", "+1",
    // ".", "1e", "1e+" and "1x". The digits counter requires at least one digit before or after
    // the point.
    const QString& t = token.text;
    if (token.quoted || t.isEmpty()) {
        return std::nullopt;
    }
    qsizetype i = 0;
    qsizetype digits = 0;
    while (i < t.size() && t[i].isDigit()) {
        ++i, ++digits;
    }
    if (i < t.size() && t[i] == u'.') {
        ++i;
        while (i < t.size() && t[i].isDigit()) {
            ++i, ++digits;
        }
    }
    if (digits == 0) {
        return std::nullopt;
    }
    if (i < t.size() && (t[i] == u'E' || t[i] == u'e')) {
        ++i;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
            ++i;
        }
        if (!AllDigits(QStringView(t).mid(i))) {
            return std::nullopt;
        }
        i = t.size();
    }
    if (i != t.size()) {
        return std::nullopt;
    }
    const double value = NumberPrefix(t);
    // A value that is not finite, as a very large exponent may give, is rejected.
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Accepts only the two unquoted names that KindName writes.
std::optional<CellKind> ReadKind(const Token& token) {
    if (token.quoted) {
        return std::nullopt;
    }
    if (token.text == QLatin1String("text")) {
        return CellKind::Text;
    }
    if (token.text == QLatin1String("check")) {
        return CellKind::CheckBox;
    }
    return std::nullopt;
}

// Only left, center and right are valid; "default" never is, because an align line is only written
// for the other three.
std::optional<CellAlign> ReadAlign(const Token& token) {
    for (CellAlign a : {CellAlign::Left, CellAlign::Center, CellAlign::Right}) {
        if (!token.quoted && token.text == AlignName(a)) {
            return a;
        }
    }
    return std::nullopt;
}

// Reads the image into a fresh grid; any fault ends it with a message.
class ImageReader {
public:
    // Writes into the grid it is given as it goes. LoadGridFromFile passes a scratch grid, so a
    // fault partway through leaves the caller's grid untouched.
    explicit ImageReader(Grid& grid) : grid_(grid) {}

    // Returns an empty text on success, else what is wrong.
    QString Read(const QString& text, int& lineNo);
    bool DataOnly() const { return dataOnly_; }

private:
    QString ReadHeader(const std::vector<Token>& t, int lineNo);
    QString ReadItem(const std::vector<Token>& t);
    std::optional<int> Col(const Token& token) const { return ReadIndex(token, grid_.MaxCols()); }
    std::optional<int> Row(const Token& token) const { return ReadIndex(token, grid_.MaxRows()); }

    Grid& grid_;
    bool dataOnly_ = false;
};

// The next line of text from `from` on; `from` moves past its end. CR LF, a lone CR and a lone
// LF all end a line: a file edited on any system reads alike.
QStringView NextLine(QStringView text, qsizetype& from) {
    // Returns the text from `from` up to but not including the next CR or LF, and moves `from`
    // past that line break. For example, with "a\r\nb" the first call gives "a" and sets from to
    // 3, and the second gives "b" and sets from to 5, one past the end. Text that ends with a line
    // break gives one last empty line.
    qsizetype end = from;
    while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') {
        ++end;
    }
    const QStringView line = text.mid(from, end - from);
    from = end + (text.mid(end, 2) == QLatin1String("\r\n") ? 2 : 1);
    return line;
}

QString ImageReader::Read(const QString& text, int& lineNo) {
    bool ended = false;
    qsizetype from = 0;
    // Line by line, so that a bad line ends the reading before the rest is split.
    for (lineNo = 1; from <= text.size(); ++lineNo) {
        const QStringView line = NextLine(text, from);
        if (ended) {
            // After "end", the only thing allowed is the empty remainder after one final line
            // break. "end" and "end\n" both succeed, while "end\n\n" fails, because its first
            // empty line leaves from equal to the size rather than past it.
            if (line.isEmpty() && from > text.size()) {
                return {};
            }
            return QStringLiteral("text after the end mark");
        }
        if (lineNo == 1 && line != kMagic) {
            return QStringLiteral("not a grid image file");
        }
        if (lineNo == 2 && line != kVersion) {
            return QStringLiteral("unknown version");
        }
        if (lineNo <= 2) {
            continue;
        }
        const auto tokens = Tokenize(line);
        if (!tokens || tokens->empty()) {
            return QStringLiteral("unreadable line");
        }
        if (tokens->size() == 1 && tokens->front().text == QLatin1String("end") && lineNo > 4) {
            ended = true;
            continue;
        }
        const QString problem = lineNo <= 4 ? ReadHeader(*tokens, lineNo) : ReadItem(*tokens);
        if (!problem.isEmpty()) {
            return problem;
        }
    }
    // The loop's last step moves lineNo one past the final line read; stepping back makes "ends
    // early" name that last line.
    --lineNo;
    return ended ? QString() : QStringLiteral("the file ends early");
}

QString ImageReader::ReadHeader(const std::vector<Token>& t, int lineNo) {
    if (lineNo == 3) {
        if (t.size() == 2 && t[0].text == QLatin1String("image") && !t[1].quoted) {
            if (t[1].text == kWhole || t[1].text == kDataOnly) {
                dataOnly_ = t[1].text == kDataOnly;
                return {};
            }
        }
        return QStringLiteral("unknown image kind");
    }
    if (t.size() == 3 && t[0].text == QLatin1String("size")) {
        const auto cols = ReadIndex(t[1], kMaxCells);
        const auto rows = ReadIndex(t[2], kMaxCells);
        // Each value alone is at most kMaxCells, and the cell count including header row and
        // column must not pass it. For example, "size 2047 2047" gives 2048 × 2048 = 4194304 and
        // is accepted, while "size 2048 2047" is not. The product is taken in double because it
        // can exceed the range of int.
        if (cols && rows && (double(*cols) + 1) * (double(*rows) + 1) <= kMaxCells) {
            grid_.SetMaxCols(*cols);
            grid_.SetMaxRows(*rows);
            return {};
        }
    }
    return QStringLiteral("bad grid size");
}

QString ImageReader::ReadItem(const std::vector<Token>& t) {
    const QString& key = t[0].text;
    const std::size_t n = t.size();
    const QString bad = QStringLiteral("bad item \"%1\"").arg(key);
    // The key must be unquoted, so a quoted "text" is not taken for the text item.
    if (t[0].quoted) {
        return QStringLiteral("unreadable line");
    }

    if (key == QLatin1String("text")) {
        // When n is not 4, col is empty and the test below stops at !col before it reads t[3]. The
        // order of that test is what keeps the index in range.
        const auto col = n == 4 ? Col(t[1]) : std::nullopt;
        const auto row = n == 4 ? Row(t[2]) : std::nullopt;
        if (!col || !row || !t[3].quoted) {
            return bad;
        }
        grid_.SetText(*col, *row, t[3].text);
        return {};
    }
    // Text is the only item a data-only image may hold; any other key, known or not, fails here.
    if (dataOnly_) {
        return QStringLiteral("\"%1\" in a data-only image").arg(key);
    }

    if (key == QLatin1String("colors") || key == QLatin1String("alternate")) {
        std::vector<Rgb> colors;
        // Every token after the key must be a colour; the count is checked only afterwards, so
        // "colors 1 2 3" reads all three and then fails.
        for (std::size_t i = 1; i < n; ++i) {
            const auto color = ReadRgb(t[i]);
            if (!color) {
                return bad;
            }
            colors.push_back(*color);
        }
        if (key == QLatin1String("colors") && colors.size() == 2) {
            grid_.SetDefaultColors(colors[0], colors[1]);
            return {};
        }
        if (key == QLatin1String("alternate") && colors.size() == 4) {
            grid_.SetAlternateRowColors(colors[0], colors[1], colors[2], colors[3]);
            return {};
        }
        return bad;
    }
    if (key == QLatin1String("hiddenrow") || key == QLatin1String("hiddencol")) {
        const bool rows = key == QLatin1String("hiddenrow");
        const auto index = n == 2 ? (rows ? Row(t[1]) : Col(t[1])) : std::nullopt;
        if (!index) {
            return bad;
        }
        // These lines can only hide rows and columns; nothing in the file unhides one.
        rows ? grid_.SetRowHidden(*index, true) : grid_.SetColHidden(*index, true);
        return {};
    }
    if (key == QLatin1String("height") || key == QLatin1String("width")) {
        const bool rows = key == QLatin1String("height");
        const auto index = n == 3 ? (rows ? Row(t[1]) : Col(t[1])) : std::nullopt;
        const auto size = n == 3 ? ReadMeasure(t[2]) : std::nullopt;
        if (!index || !size) {
            return bad;
        }
        rows ? grid_.SetRowHeight(*index, *size) : grid_.SetColWidth(*index, *size);
        return {};
    }
    if (key == QLatin1String("colkind")) {
        const auto col = n == 3 ? Col(t[1]) : std::nullopt;
        const auto kind = n == 3 ? ReadKind(t[2]) : std::nullopt;
        if (!col || !kind) {
            return bad;
        }
        grid_.SetColumnKind(*col, *kind);
        return {};
    }
    if (key == QLatin1String("span")) {
        const auto col = n == 5 ? Col(t[1]) : std::nullopt;
        const auto row = n == 5 ? Row(t[2]) : std::nullopt;
        // The span's extent is bounded only by kMaxCells here, not by the grid size, and AddSpan
        // receives it as read.
        const auto cols = n == 5 ? ReadIndex(t[3], kMaxCells) : std::nullopt;
        const auto rows = n == 5 ? ReadIndex(t[4], kMaxCells) : std::nullopt;
        if (!col || !row || !cols || !rows) {
            return bad;
        }
        grid_.AddSpan(*col, *row, *cols, *rows);
        return {};
    }
    // The rest are items of one cell: key, column, row, value.
    const auto col = n == 4 ? Col(t[1]) : std::nullopt;
    const auto row = n == 4 ? Row(t[2]) : std::nullopt;
    if (!col || !row) {
        return bad;
    }
    // n is 4 at this point, so t[3] exists for each of these items.
    if (key == QLatin1String("back") || key == QLatin1String("fore")) {
        const auto color = ReadRgb(t[3]);
        if (!color) {
            return bad;
        }
        key == QLatin1String("back") ? grid_.SetBackColor(*col, *row, *color)
                                     : grid_.SetForeColor(*col, *row, *color);
        return {};
    }
    if (key == QLatin1String("kind")) {
        const auto kind = ReadKind(t[3]);
        if (!kind) {
            return bad;
        }
        grid_.SetKind(*col, *row, *kind);
        return {};
    }
    if (key == QLatin1String("align")) {
        const auto align = ReadAlign(t[3]);
        if (!align) {
            return bad;
        }
        grid_.SetAlign(*col, *row, *align);
        return {};
    }
    if (key == QLatin1String("font")) {
        const auto size = ReadMeasure(t[3]);
        if (!size) {
            return bad;
        }
        grid_.SetFontSize(*col, *row, *size);
        return {};
    }
    // A key not named above reaches this line only with four tokens; with any other count it
    // already failed as a bad item, for example "foo 1 2".
    return QStringLiteral("unknown item \"%1\"").arg(key);
}

// Shows the path with the platform's separators in messages.
QString Where(const QString& path) {
    return QDir::toNativeSeparators(path);
}

WriteResult Failure(const QString& message) {
    return WriteResult{false, message};
}

}  // namespace

WriteResult SaveGridToFile(const Grid& grid, const QString& path, bool dataOnly) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return Failure(QStringLiteral("Cannot write %1: %2").arg(Where(path), file.errorString()));
    }
    const QByteArray bytes = WriteImage(grid, dataOnly);
    // A short write fails before commit is called, so the target file is not replaced; the message
    // then carries the QSaveFile error text.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        return Failure(QStringLiteral("Cannot write %1: %2").arg(Where(path), file.errorString()));
    }
    return WriteResult{true, {}};
}

WriteResult LoadGridFromFile(Grid& grid, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Failure(QStringLiteral("Cannot read %1: %2").arg(Where(path), file.errorString()));
    }
    // The length is checked before readAll, so an oversized file is never read into memory.
    if (file.size() > kMaxGridImageBytes) {
        return Failure(QStringLiteral("%1 is too large for a grid image").arg(Where(path)));
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return Failure(QStringLiteral("Cannot read %1: %2").arg(Where(path), file.errorString()));
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    if (decoder.hasError()) {
        return Failure(QStringLiteral("%1 is not UTF-8 text").arg(Where(path)));
    }

    Grid image(0, 0);
    ImageReader reader(image);
    int lineNo = 0;
    const QString problem = reader.Read(text, lineNo);
    if (!problem.isEmpty()) {
        return Failure(QStringLiteral("%1, line %2: %3").arg(Where(path)).arg(lineNo).arg(problem));
    }
    // A data-only image passes only its size and texts on through CopyTextsFrom; a whole image
    // replaces everything through CopyFrom.
    if (reader.DataOnly()) {
        grid.CopyTextsFrom(image);
    } else {
        grid.CopyFrom(image);
    }
    return WriteResult{true, {}};
}

}  // namespace zq7
