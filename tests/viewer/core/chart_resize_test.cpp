/*
 * Checks ChartSizeAfterResize: each chart side becomes the window side less its margin (345 twips
 * wide, 1920 high) when at least 1 is left; otherwise the chart keeps that side.
 */
#include "viewer/core/ChartResize.h"

#include <gtest/gtest.h>

namespace zq7 {
namespace {

TEST(ChartSizeAfterResize, EachSideFollowsTheWindowOnlyAboveItsMargin) {
    struct Case {
        const char* what;
        TwipsSize window;
        TwipsSize expected;
    };
    const TwipsSize chart{9000, 6000};
    // 15240 − 345 = 14895 and 10365 − 1920 = 8445; a 345-wide window would leave 0, so the width
    // stays 9000.
    const Case cases[] = {
        {"the design size", {15240, 10365}, {14895, 8445}},
        {"just above both margins", {346, 1921}, {1, 1}},
        {"too narrow: the width stays", {345, 1921}, {9000, 1}},
        {"too low: the height stays", {346, 1920}, {1, 6000}},
        {"a window of no size", {0, -15}, {9000, 6000}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChartSizeAfterResize(c.window, chart), c.expected) << c.what;
}

}  // namespace
}  // namespace zq7
