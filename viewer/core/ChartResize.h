#pragma once

namespace zq7 {

// Sizes in twips (1/1440 inch; 15 to a pixel at 96 dpi).
constexpr int kTwipsPerPixel = 15;

struct TwipsSize {
    int width = 0;
    int height = 0;

    friend bool operator==(const TwipsSize&, const TwipsSize&) = default;
};

// The chart's size after the main window took the outer size `window`: the chart is 345 twips
// narrower and 1920 twips lower than the window. A side whose window side is at or below that
// margin keeps the chart's size.
TwipsSize ChartSizeAfterResize(TwipsSize window, TwipsSize chart);

}  // namespace zq7
