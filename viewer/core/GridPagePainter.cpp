/*
 * Paints one page of a grid print: the header lines at the top of the content area, that page's
 * block of cells, and the footer lines ending at its bottom. GridPages supplies every position in
 * points. PagePainter multiplies positions by scale to reach device units and scales fonts
 * separately, so their point sizes hold at any resolution. PaintGridPage wraps the work in save
 * and restore, so the pen, brush, font and clip set here do not outlast the call.
 */
#include "viewer/core/GridPagePainter.h"

#include "common/grid/RgbColor.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <array>

namespace zq7 {
namespace {

constexpr Rgb kHeaderShade = 0xC8D0D4;
constexpr Rgb kGridLineColor = 0xC0C0C0;
constexpr double kGridLineWidth = 0.5;
constexpr double kBorderWidth = 1;
constexpr double kTextPadding = 2;
// Where the baseline of a header or footer line stands, as a part of its height.
constexpr double kBaseline = 0.78;

class PagePainter {
public:
    // setPointSizeF is measured at the device's logical resolution, so sizes are corrected by it:
    // on a 600 dpi device with scale 600/72, fontScale_ is 600/72 × 72/600 = 1 and sizes stay as
    // given.
    PagePainter(QPainter& painter, const GridPages& pages, double scale)
        : painter_(painter),
          pages_(pages),
          scale_(scale),
          fontScale_(scale * 72.0 / painter.device()->logicalDpiY()) {}

    void Paint(int page) {
        painter_.setBrush(Qt::NoBrush);
        const QRectF content = pages_.Content();
        PaintLines(pages_.HeaderLines(), content.top(), page);
        PaintTable(pages_.CellsOfPage(page));
        // The footer starts one block height above the content bottom, so its last line ends
        // there.
        PaintLines(pages_.FooterLines(), content.bottom() - LinesHeight(pages_.FooterLines()),
                   page);
    }

private:
    QRectF Device(const QRectF& points) const {
        return {points.x() * scale_, points.y() * scale_, points.width() * scale_,
                points.height() * scale_};
    }

    QFont Font(const PageFont& font) const {
        QFont qfont(font.name);
        qfont.setPointSizeF(font.points * fontScale_);
        qfont.setBold(font.bold);
        qfont.setItalic(font.italic);
        qfont.setUnderline(font.underline);
        qfont.setStrikeOut(font.strikeOut);
        return qfont;
    }

    void PaintLines(const std::vector<PageLine>& lines, double top, int page) {
        const QRectF content = pages_.Content();
        for (const PageLine& line : lines) {
            // Text is drawn on a baseline 78% of the way down the line's height.
            const double baseline = (top + line.height * kBaseline) * scale_;
            std::array<std::vector<std::pair<QFont, QString>>, 3> zones;
            std::array<double, 3> widths{};
            for (const PageRun& run : line.runs) {
                // The run's alignment value picks one of the three zones, which `starts` takes as
                // left, centre and right.
                const auto zone = static_cast<std::size_t>(run.align);
                const QFont font = Font(run.font);
                // A page-number run prints the number of the page being painted instead of its
                // text.
                const QString text = run.pageNumber ? QString::number(page) : run.text;
                // Each zone's whole width is measured before drawing, because the centre and right
                // zones start from it.
                widths[zone] += QFontMetricsF(font, painter_.device()).horizontalAdvance(text);
                zones[zone].push_back({font, text});
            }
            const double left = content.left() * scale_;
            const double right = content.right() * scale_;
            // Left runs start at the left edge and right runs end at the right edge; centre runs
            // are centred, e.g. left 0, right 500 and a width of 100 start at 200.
            const std::array<double, 3> starts{left, (left + right - widths[1]) / 2,
                                               right - widths[2]};
            for (std::size_t zone = 0; zone < zones.size(); ++zone) {
                double x = starts[zone];
                for (const auto& [font, text] : zones[zone]) {
                    painter_.setFont(font);
                    painter_.setPen(Qt::black);
                    painter_.drawText(QPointF(x, baseline), text);
                    x += QFontMetricsF(font, painter_.device()).horizontalAdvance(text);
                }
            }
            top += line.height;
        }
    }

    void PaintCell(const QRectF& cell, const QString& text, Rgb back, Rgb fore, CellAlign align) {
        const QRectF area = Device(cell);
        // Fill first, then the grid line, so the fill never covers a neighbour's border.
        painter_.fillRect(area, ToQColor(back));
        painter_.setPen(QPen(ToQColor(kGridLineColor), kGridLineWidth * scale_));
        painter_.drawRect(area);
        if (text.isEmpty()) return;
        // Padding is horizontal only; the text is centred vertically in the full height.
        const QRectF inner = area.adjusted(kTextPadding * scale_, 0, -kTextPadding * scale_, 0);
        Qt::Alignment flags = Qt::AlignVCenter;
        flags |= align == CellAlign::Right    ? Qt::AlignRight
                 : align == CellAlign::Center ? Qt::AlignHCenter
                                              : Qt::AlignLeft;
        painter_.save();
        // The clip keeps long text inside its cell; restore removes it before the next cell.
        painter_.setClipRect(area, Qt::IntersectClip);
        painter_.setPen(ToQColor(fore));
        painter_.drawText(inner, static_cast<int>(flags), text);
        painter_.restore();
    }

    void PaintTable(const GridPages::PageCells& cells) {
        const TableSource& table = pages_.Cells();
        const double rowHeight = GridPages::kRowHeight;
        const double left = pages_.Content().left();
        const double top = pages_.TableTop();
        // One cell font serves the whole table, set once here.
        painter_.setFont(Font(PageFont{.points = GridPages::kCellFontPoints}));

        std::vector<std::pair<int, double>> columns;  // table column and its left edge
        // Data columns start after the row header column.
        double x = left + pages_.RowHeaderWidth();
        for (int col = cells.firstCol; col <= cells.lastCol; ++col) {
            columns.push_back({col, x});
            x += pages_.ColWidth(col);
        }
        const double right = x;

        // The corner cell takes its text from the table's cell 0, 0.
        PaintCell({left, top, pages_.RowHeaderWidth(), rowHeight}, table.Text(0, 0), kHeaderShade,
                  kRgbBlack, CellAlign::Center);
        for (const auto& [col, colLeft] : columns) {
            PaintCell({colLeft, top, pages_.ColWidth(col), rowHeight}, table.Text(col, 0),
                      kHeaderShade, kRgbBlack, CellAlign::Center);
        }
        double y = top + rowHeight;
        for (int row = cells.firstRow; row <= cells.lastRow; ++row, y += rowHeight) {
            PaintCell({left, y, pages_.RowHeaderWidth(), rowHeight}, RowHeaderText(table, row),
                      kHeaderShade, kRgbBlack, CellAlign::Center);
            for (const auto& [col, colLeft] : columns) {
                PaintCell({colLeft, y, pages_.ColWidth(col), rowHeight}, table.Text(col, row),
                          table.BackColor(col, row), table.ForeColor(col, row),
                          table.Align(col, row));
            }
        }
        painter_.setPen(QPen(Qt::black, kBorderWidth * scale_));
        painter_.setBrush(Qt::NoBrush);
        // The black outline encloses the header row and every printed row, drawn last so cell
        // fills cannot cover it.
        painter_.drawRect(Device({left, top, right - left, y - top}));
    }

    QPainter& painter_;
    const GridPages& pages_;
    const double scale_;
    const double fontScale_;
};

}  // namespace

void PaintGridPage(QPainter& painter, const GridPages& pages, int page, double scale) {
    painter.save();
    // save and restore undo the brush, pen and font that the painting leaves set.
    PagePainter(painter, pages, scale).Paint(page);
    painter.restore();
}

}  // namespace zq7
