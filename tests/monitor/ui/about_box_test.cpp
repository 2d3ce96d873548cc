/*
 * Checks that a freshly built About box carries its expected object name, window title and product
 * label text.
 */
#include "monitor/ui/frmZQ7_About.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace zq7 {
namespace {

TEST(frmZQ7_About, NamesTheMonitor) {
    frmZQ7_About box;
    EXPECT_EQ(box.objectName(), "frmZQ7_About");
    EXPECT_EQ(box.windowTitle(), "About");
    auto* product = box.findChild<QLabel*>("Label1");
    // Stops the test here if no such label exists, so the next line never dereferences a null
    // pointer.
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->text(), "ZQ7 - VK2.0.0");
}

}  // namespace
}  // namespace zq7
