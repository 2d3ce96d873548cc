/*
 * Checks the About box's object name and title, and that its Label1 label names the viewer.
 */
#include "viewer/ui/frmGV_About.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace zq7 {
namespace {

TEST(frmGV_About, NamesTheViewer) {
    frmGV_About box;
    EXPECT_EQ(box.objectName(), "frmGV_About");
    EXPECT_EQ(box.windowTitle(), "About");
    auto* product = box.findChild<QLabel*>("Label1");
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->text(), "ZQ7 Graph Viewer VK2.0.0");
}

}  // namespace
}  // namespace zq7
