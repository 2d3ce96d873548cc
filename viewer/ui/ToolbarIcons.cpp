/*
 * Paints the toolbar icons in code, each on a fresh transparent 24-pixel pixmap with antialiasing.
 * A static map built on first use ties each button key to a painting function; ToolbarIcon looks
 * the key up and Draw runs that function on a painter whose pen starts as the 1.2-wide ink pen.
 * Shared helpers draw the text, page, chart and axis pieces, and they leave the pen as that
 * default ink pen when they finish, although they do not reset the brush. LineWidthIcon skips the
 * map and draws a single flat-capped line.
 */
#include "viewer/ui/ToolbarIcons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>
#include <map>

namespace zq7 {
namespace {

// All coordinates in the drawings below assume this 24-pixel square.
constexpr int kSize = 24;

// The shared palette; kInk is also the colour of the default pen that Draw sets and Text restores.
const QColor kInk(40, 40, 40);
const QColor kBlue(30, 90, 200);
const QColor kRed(200, 40, 40);
const QColor kGreen(30, 140, 60);
const QColor kPaper(250, 250, 245);
const QColor kFolder(235, 190, 80);

using Drawing = std::function<void(QPainter&)>;

// Each call paints a new pixmap, so every ToolbarIcon call redraws its picture; the painter is
// ended before the pixmap is wrapped in the icon.
QIcon Draw(const Drawing& drawing) {
    QPixmap pixmap(kSize, kSize);
    // Pixels that no drawing touches stay transparent, so the toolbar shows through them.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kInk, 1.2));
    drawing(painter);
    painter.end();
    return QIcon(pixmap);
}

// Draws text centred in box, bold unless told otherwise. The pen must take the text colour for
// drawText, so afterwards it is put back to the default ink pen for the strokes that follow.
void Text(QPainter& p, const QRectF& box, const QString& text, const QColor& colour, int pixelSize,
          bool bold = true) {
    QFont font(QStringLiteral("Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
    p.setPen(QPen(kInk, 1.2));
}

// A sheet of paper with a dog-ear and a tag of text on it.
void Page(QPainter& p, const QString& tag, const QColor& colour) {
    // The outline runs clockwise from the top-left corner, cuts the top-right corner from (15.5,
    // 2.5) to (19.5, 6.5), then runs down and back along the bottom. The .5 coordinates put the
    // lines on pixel centres.
    QPainterPath sheet;
    sheet.moveTo(4.5, 2.5);
    sheet.lineTo(15.5, 2.5);
    sheet.lineTo(19.5, 6.5);
    sheet.lineTo(19.5, 21.5);
    sheet.lineTo(4.5, 21.5);
    sheet.closeSubpath();
    p.setBrush(kPaper);
    p.drawPath(sheet);
    // These two lines draw the fold of the dog-ear inside the cut corner.
    p.drawLine(QPointF(15.5, 2.5), QPointF(15.5, 6.5));
    p.drawLine(QPointF(15.5, 6.5), QPointF(19.5, 6.5));
    // The tag band sticks out past the sheet's left edge (x 2 against 4.5) and covers rows 11 to
    // 20 of its lower half.
    p.fillRect(QRectF(2, 11, 14, 9), colour);
    Text(p, QRectF(2, 11, 14, 9), tag, Qt::white, 8);
}

// A small line chart in a frame.
void ChartFrame(QPainter& p) {
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 3.5, 19, 17));
    p.setPen(QPen(kBlue, 1.6));
    // The line zig-zags up to the right; y grows downward, so the point at y 7 is the peak.
    p.drawPolyline(QPolygonF({{4, 17}, {8, 11}, {12, 14}, {16, 7}, {20, 10}}));
    p.setPen(QPen(kInk, 1.2));
}

// An axis arrow with its letter.
void Axis(QPainter& p, bool vertical, const QString& letter) {
    // This thicker pen stays on until the closing Text call resets it.
    p.setPen(QPen(kInk, 1.6));
    if (vertical) {
        // Vertical: the shaft runs up x 6, two short strokes form the head at the top, and the
        // letter sits to its right.
        p.drawLine(QPointF(6, 21), QPointF(6, 3));
        p.drawLine(QPointF(6, 3), QPointF(3, 7));
        p.drawLine(QPointF(6, 3), QPointF(9, 7));
        Text(p, QRectF(9, 4, 14, 14), letter, kBlue, 12);
    } else {
        // Horizontal: the shaft runs along y 17 to x 21, the head points right, and the letter
        // sits above the shaft.
        p.drawLine(QPointF(2, 17), QPointF(21, 17));
        p.drawLine(QPointF(21, 17), QPointF(17, 14));
        p.drawLine(QPointF(21, 17), QPointF(17, 20));
        Text(p, QRectF(4, 1, 16, 14), letter, kBlue, 12);
    }
}

// The map is built once, on first use, and kept for the rest of the program's run.
const std::map<QString, Drawing>& Drawings() {
    static const std::map<QString, Drawing> drawings{
        {QStringLiteral("FL"),
         [](QPainter& p) {
             p.setBrush(kFolder);
             // The folder's back, with its tab on the left.
             p.drawPolygon(QPolygonF(
                 {{2.5, 6.5}, {9, 6.5}, {11, 8.5}, {21.5, 8.5}, {21.5, 19.5}, {2.5, 19.5}}));
             // The front flap is drawn 20% lighter and after the back, so it overlaps the back's
             // lower part.
             p.setBrush(kFolder.lighter(120));
             p.drawPolygon(QPolygonF({{2.5, 19.5}, {6, 11.5}, {23, 11.5}, {21.5, 19.5}}));
         }},
        {QStringLiteral("FT"), [](QPainter& p) { Page(p, QStringLiteral("TXT"), kBlue); }},
        {QStringLiteral("FE"), [](QPainter& p) { Page(p, QStringLiteral("XLS"), kGreen); }},
        {QStringLiteral("FG"),
         [](QPainter& p) {
             ChartFrame(p);
             // A red badge with a white B covers the frame's lower-right corner and reaches almost
             // to the pixmap's edge, at 23 pixels.
             p.fillRect(QRectF(12, 13, 11, 10), kRed);
             Text(p, QRectF(12, 13, 11, 10), QStringLiteral("B"), Qt::white, 8);
         }},
        {QStringLiteral("GE"),
         [](QPainter& p) {
             ChartFrame(p);
             p.setPen(QPen(kGreen, 2.2));
             // A green tick drawn over the chart.
             p.drawPolyline(QPolygonF({{12, 17}, {15, 20}, {22, 12}}));
         }},
        {QStringLiteral("GC"),
         [](QPainter& p) {
             const QColor colours[] = {kRed, kGreen, kBlue, kFolder};
             for (int i = 0; i < 4; ++i) {
                 p.setBrush(colours[i]);
                 // i % 2 picks the column and i / 2 the row of a 2 by 2 grid of 9-pixel circles.
                 // For example, i = 3 places the circle at (12, 12), lower right.
                 p.drawEllipse(QRectF(3 + (i % 2) * 9, 3 + (i / 2) * 9, 9, 9));
             }
         }},
        {QStringLiteral("GZ"),
         [](QPainter& p) {
             p.setPen(QPen(kInk, 2));
             p.setBrush(QColor(220, 235, 255));
             p.drawEllipse(QRectF(3, 3, 12, 12));
             // A thick, round-capped handle leaves the lens at its lower right.
             p.setPen(QPen(kInk, 3.2, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(14, 14), QPointF(20.5, 20.5));
             // The plus sign is drawn last so that it sits on top of the lens fill.
             Text(p, QRectF(3, 3, 12, 12), QStringLiteral("+"), kInk, 11);
         }},
        {QStringLiteral("GD"),
         [](QPainter& p) {
             // Three faces of a box, drawn top, then side, then front. The front is drawn last, so
             // it covers the joins.
             p.setBrush(QColor(190, 210, 240));
             p.drawPolygon(QPolygonF({{3.5, 8.5}, {8.5, 3.5}, {20.5, 3.5}, {15.5, 8.5}}));
             p.setBrush(QColor(120, 150, 210));
             p.drawPolygon(QPolygonF({{15.5, 8.5}, {20.5, 3.5}, {20.5, 15.5}, {15.5, 20.5}}));
             p.setBrush(QColor(160, 185, 230));
             p.drawRect(QRectF(3.5, 8.5, 12, 12));
         }},
        {QStringLiteral("GA"),
         [](QPainter& p) {
             const QColor colours[] = {kRed, kGreen, kBlue};
             for (int i = 0; i < 3; ++i) {
                 p.setBrush(colours[i]);
                 // Each rectangle moves 3 pixels right and 4 pixels up from the one before; i = 2
                 // is placed at (9.5, 4.5) and is drawn over the other two.
                 p.drawRect(QRectF(3.5 + i * 3, 12.5 - i * 4, 12, 8));
             }
         }},
        {QStringLiteral("GS"),
         [](QPainter& p) {
             ChartFrame(p);
             // A grey band across the chart's lower edge, with a dark block in its middle.
             p.fillRect(QRectF(2.5, 18, 19, 5), QColor(200, 200, 200));
             p.fillRect(QRectF(8, 18.5, 8, 4), kInk);
         }},
        {QStringLiteral("GL"),
         [](QPainter& p) {
             // Moving the origin to the centre first makes rotate(-45) turn the text about the
             // pixmap's centre, and the box is centred on that new origin.
             p.translate(12, 12);
             p.rotate(-45);
             Text(p, QRectF(-12, -8, 24, 16), QStringLiteral("abc"), kBlue, 10);
         }},
        {QStringLiteral("GY"), [](QPainter& p) { Axis(p, true, QStringLiteral("Y")); }},
        {QStringLiteral("GX"), [](QPainter& p) { Axis(p, false, QStringLiteral("X")); }},
        {QStringLiteral("GR"),
         [](QPainter& p) {
             // The text is centred in the whole pixmap.
             Text(p, QRectF(0, 0, kSize, kSize), QStringLiteral(".00"), kBlue, 11);
         }},
        {QStringLiteral("GH"),
         [](QPainter& p) {
             ChartFrame(p);
             // A blue band across the top of the chart.
             p.fillRect(QRectF(3, 4, 18, 6), kBlue);
         }},
        {QStringLiteral("GV"),
         [](QPainter& p) {
             p.setBrush(Qt::white);
             p.drawRect(QRectF(3.5, 2.5, 17, 19));
             for (int row = 0; row < 5; ++row) {
                 // Five rows 3.5 pixels apart, y from 5.5 to 19.5, each with a short line and a
                 // long line.
                 const double y = 5.5 + row * 3.5;
                 p.drawLine(QPointF(5.5, y), QPointF(10.5, y));
                 p.drawLine(QPointF(12.5, y), QPointF(18.5, y));
             }
         }},
        {QStringLiteral("PM"),
         [](QPainter& p) {
             p.setBrush(kPaper);
             p.drawRect(QRectF(4.5, 2.5, 15, 19));
             // A dashed red inner rectangle 3 pixels inside the page; NoBrush lets the paper show
             // through it.
             p.setPen(QPen(kRed, 1, Qt::DashLine));
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(7.5, 5.5, 9, 13));
         }},
        {QStringLiteral("PP"),
         [](QPainter& p) {
             // Drawing order matters: the grey body covers the bottom of the upper sheet, and the
             // lower sheet is drawn over the body.
             p.setBrush(kPaper);
             p.drawRect(QRectF(6.5, 2.5, 11, 7));
             p.setBrush(QColor(150, 150, 150));
             p.drawRoundedRect(QRectF(2.5, 8.5, 19, 9), 2, 2);
             p.setBrush(kPaper);
             p.drawRect(QRectF(6.5, 14.5, 11, 7));
         }},
        {QStringLiteral("HA"),
         [](QPainter& p) {
             p.setBrush(kBlue);
             p.drawEllipse(QRectF(2.5, 2.5, 19, 19));
             Text(p, QRectF(2.5, 2.5, 19, 19), QStringLiteral("i"), Qt::white, 14);
         }},
        {QStringLiteral("HH"),
         [](QPainter& p) {
             p.setBrush(kGreen);
             p.drawEllipse(QRectF(2.5, 2.5, 19, 19));
             Text(p, QRectF(2.5, 2.5, 19, 19), QStringLiteral("?"), Qt::white, 14);
         }},
    };
    return drawings;
}

}  // namespace

// An unknown key gives a null QIcon rather than a blank picture.
QIcon ToolbarIcon(const QString& key) {
    const auto drawing = Drawings().find(key);
    if (drawing == Drawings().end()) return QIcon();
    return Draw(drawing->second);
}

QIcon LineWidthIcon(int width) {
    return Draw([width](QPainter& p) {
        p.setPen(QPen(kInk, width, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(2, 12), QPointF(22, 12));
    });
}

}  // namespace zq7
