/*
 * Makes the program icon by cutting the dial out of the About banner and drawing it onto a rounded
 * square filled with the same gradient. AppWindowIcon renders that at several fixed sizes, so that
 * each size is drawn directly instead of being scaled down from one image.
 */
#include "common/ui/AppIcon.h"

#include "common/ui/AboutBanner.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace zq7 {

QImage AppIcon(int size) {
    // Where the banner draws its dial, needle and zones included.
    const QRect dial(7, 37, 156, 88);
    // The banner is painted at full size and then cropped, so the icon's dial always matches the
    // banner's.
    const QImage banner = AboutBanner().toImage().copy(dial);

    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QLinearGradient band(0, 0, 0, size);
    band.setColorAt(0.0, QColor(0x1B, 0x2A, 0x41));
    band.setColorAt(1.0, QColor(0x0C, 0x13, 0x1E));
    QPainterPath square;
    square.addRoundedRect(QRectF(0, 0, size, size), size * 0.16, size * 0.16);
    painter.fillPath(square, band);
    const double width = size * 0.86;
    // Keeps the crop's 156:88 shape: at size 32 the width is 27.52 and the height 15.52.
    const double height = width * dial.height() / dial.width();
    // The dial is centred and then moved down by 4% of the size, since its hub sits at the crop's
    // lower edge.
    painter.drawImage(QRectF((size - width) / 2, (size - height) / 2 + size * 0.04, width, height),
                      banner);
    return icon;
}

QIcon AppWindowIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        icon.addPixmap(QPixmap::fromImage(AppIcon(size)));
    }
    return icon;
}

}  // namespace zq7
