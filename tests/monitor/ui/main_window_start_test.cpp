#include "monitor/ui/frmZQ7_Main.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zq7 {
namespace {

TEST(frmZQ7_Main, StartsAndClosesCleanly) {
    QTemporaryDir dir;
    frmZQ7_Main window{ProgramFolder(dir.path())};
    window.show();
    EXPECT_EQ(window.windowTitle(), "ZQ7 VK2.0.0");
    EXPECT_TRUE(window.close());
}

}  // namespace
}  // namespace zq7
