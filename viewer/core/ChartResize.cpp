/*
 * Derives the chart's size from the main window's size by subtracting fixed twip margins.
 */
#include "viewer/core/ChartResize.h"

namespace zq7 {
namespace {

constexpr int kWidthMargin = 345;
constexpr int kHeightMargin = 1920;

}  // namespace

TwipsSize ChartSizeAfterResize(TwipsSize window, TwipsSize chart) {
    // A window 9345 twips wide gives a chart 9000 twips wide; at 345 or less the chart keeps its
    // width.
    if (window.width > kWidthMargin) chart.width = window.width - kWidthMargin;
    if (window.height > kHeightMargin) chart.height = window.height - kHeightMargin;
    return chart;
}

}  // namespace zq7
