/*
 * Checks that GradientLabel paints a horizontal gradient behind its text and that SetColors
 * repaints it. Colours are given with red in the low byte, so 0xE0E0FF shows as FF,E0,E0 on the
 * left.
 */
#include "common/ui/GradientLabel.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>

namespace zq7 {
namespace {

// Black text shows as dark pixels on the light gradient.
int DarkestPixel(const QImage& image) {
    // qGray runs from 0 for black to 255, so starting at 255 and keeping the minimum finds the
    // darkest pixel.
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    }
    return darkest;
}

TEST(GradientLabel, RunsFromTheLeftColourToTheRightOneUnderItsText) {
    GradientLabel label(0xE0E0FF, 0xFFE0E0);  // light red to light blue
    label.resize(200, 30);
    label.setAlignment(Qt::AlignCenter);
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label.setPalette(palette);

    const QImage blank = label.grab().toImage();
    EXPECT_EQ(blank.pixelColor(0, 15), QColor(0xFF, 0xE0, 0xE0));
    EXPECT_EQ(blank.pixelColor(199, 15), QColor(0xE0, 0xE0, 0xFF));
    EXPECT_GT(DarkestPixel(blank), 0xC0);

    label.setText("MMMM");
    const QImage text = label.grab().toImage();
    EXPECT_LT(DarkestPixel(text), 0x80);
    // The centred text stays clear of column 0, so the left edge still shows the pure left colour.
    EXPECT_EQ(text.pixelColor(0, 15), QColor(0xFF, 0xE0, 0xE0));

    label.SetColors(0x000000, 0x000000);
    EXPECT_EQ(label.grab().toImage().pixelColor(0, 15), QColor(Qt::black));
}

}  // namespace
}  // namespace zq7
