/*
 * Tests the About dialog: its fixed-size window, the named child widgets it must contain, closing
 * it, and what happens when the home page label is clicked. A click must open the label's text as
 * a URL. A recording shell backend replaces the real one for the scope of a test, so nothing is
 * launched.
 */
#include "common/shell/ShellBackend.h"
#include "common/ui/AboutBox.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace zq7 {
namespace {

// Records every URL it is asked to open and counts program starts. Every call reports failure, so
// the dialog must cope with a shell that cannot open anything.
class RecordingShell : public ShellBackend {
public:
    bool OpenUrl(const QUrl& url) override {
        opened.push_back(url);
        return false;
    }
    bool StartDetached(const QString&, const QStringList&, const QString&) override {
        ++starts;
        return false;
    }
    QString ChooseProgram(const QString&) override {
        ++starts;
        return {};
    }

    std::vector<QUrl> opened;
    int starts = 0;
};

TEST(AboutBox, ShowsPictureProductAndHomePageInAFixedBox) {
    AboutBox box("ZQ7 - VK2.0.0");
    box.show();
    EXPECT_EQ(box.windowTitle(), "About");
    EXPECT_FALSE(box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes make the box impossible to resize.
    EXPECT_EQ(box.minimumSize(), box.maximumSize());
    auto* image = box.findChild<QLabel*>("Image1");
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->pixmap().isNull());
    auto* product = box.findChild<QLabel*>("Label1");
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->text(), "ZQ7 - VK2.0.0");
    auto* homePage = box.findChild<QLabel*>("lblHomePage");
    ASSERT_NE(homePage, nullptr);
    EXPECT_EQ(homePage->text(), "https://www.example.org/zq7");
    EXPECT_TRUE(homePage->font().underline());
    EXPECT_EQ(homePage->cursor().shape(), Qt::PointingHandCursor);
    auto* close = box.findChild<QPushButton*>("btnClose");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), "&Close");
    close->click();
    EXPECT_FALSE(box.isVisible());
}

TEST(AboutBox, ClickOnTheHomePageOpensExactlyItsText) {
    RecordingShell shell;
    ScopedShellBackend scoped(shell);
    AboutBox box("ZQ7 Graph Viewer VK2.0.0");
    box.show();
    auto* homePage = box.findChild<QLabel*>("lblHomePage");
    ASSERT_NE(homePage, nullptr);
    // A query with & and a space checks that the text reaches the shell neither re-encoded nor cut
    // short.
    homePage->setText("https://www.example.org/zq7?a=1&b=x y");
    QTest::mouseClick(homePage, Qt::LeftButton);
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(shell.opened[0].toString(), homePage->text());
    EXPECT_EQ(shell.starts, 0);
    // The failed open leaves the box open.
    EXPECT_TRUE(box.isVisible());
}

}  // namespace
}  // namespace zq7
