/*
 * Checks by tables of cases where a main window and a dialog open. A main window's size is the
 * available area less its frame, capped at the wanted size and raised to the minimum. A dialog's
 * frame position is centred on its owner and kept on the screen.
 */
#include "common/ui/WindowPlacement.h"

#include <gtest/gtest.h>

namespace zq7 {
namespace {

TEST(WindowPlacement, AMainWindowOpensInTheAvailableAreaOfTheScreen) {
    // Left 4, top 30, right 4, bottom 4, so the frame adds 8 to the width and 34 to the height.
    const QMargins frame(4, 30, 4, 4);
    const QSize minimum(900, 600);
    struct Case {
        const char* what;
        QRect available;
        WindowPlace place;
    };
    // 1024 x 768 less the frame gives 1016 x 734, under the wanted 1100 x 760. An 800 x 600 area
    // gives 792 x 566, which is raised to the minimum of 900 x 600.
    const Case cases[] = {
        {"1024 x 768", {0, 0, 1024, 768}, {{0, 0}, {1016, 734}}},
        {"a panel on top", {0, 28, 1024, 740}, {{0, 28}, {1016, 706}}},
        {"a task bar on the left", {48, 0, 976, 768}, {{48, 0}, {968, 734}}},
        {"a large screen keeps the wanted size", {0, 0, 1920, 1080}, {{0, 0}, {1100, 760}}},
        {"a small screen never goes below the minimum", {0, 0, 800, 600}, {{0, 0}, {900, 600}}},
        {"a second screen", {1920, 0, 1024, 768}, {{1920, 0}, {1016, 734}}},
    };
    for (const Case& c : cases) {
        // Names the case in any failure message the loop reports.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MainWindowPlace({1100, 760}, minimum, c.available, frame), c.place);
    }
}

TEST(WindowPlacement, ADialogOpensCentredOnItsOwnerAndInsideTheScreen) {
    const QRect screen(0, 0, 1024, 768);
    struct Case {
        const char* what;
        QSize dialog;
        QRect owner;
        QPoint framePos;
    };
    // Centred: (1024 - 400) / 2 = 312 and (768 - 240) / 2 = 264. An owner at x 700 that is 324
    // wide gives 662 and y -20; these come back to 624 = 1024 - 400 and to 0. A dialog 739 high
    // leaves 29 to spare, so it sits at 14.
    const Case cases[] = {
        {"centred", {400, 240}, {0, 0, 1024, 768}, {312, 264}},
        {"on an owner moved right", {400, 240}, {300, 100, 600, 400}, {400, 180}},
        {"pushed back from the right edge", {400, 240}, {700, 0, 324, 200}, {624, 0}},
        {"as large as the screen", {1024, 739}, {0, 0, 1024, 768}, {0, 14}},
        {"larger than the screen: its top-left corner", {1200, 900}, {0, 0, 1024, 768}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CentredFramePos(c.dialog, c.owner, screen), c.framePos);
    }
}

}  // namespace
}  // namespace zq7
