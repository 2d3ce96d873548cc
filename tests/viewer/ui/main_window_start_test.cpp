/*
 * Opens the main viewer window on an empty temporary program folder, checks its title and that it
 * closes when asked.
 */
#include "viewer/ui/frmGV_Main.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zq7 {
namespace {

TEST(frmGV_Main, StartsAndClosesCleanly) {
    QTemporaryDir dir;
    frmGV_Main window{ProgramFolder(dir.path())};
    window.show();
    EXPECT_EQ(window.windowTitle(), "ZQ7 Graph Viewer VK2.0.0");
    EXPECT_TRUE(window.close());
}

}  // namespace
}  // namespace zq7
