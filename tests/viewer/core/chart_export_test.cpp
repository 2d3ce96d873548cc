/*
 * Checks ChartPrintMarginsOf, which reads the print margins in row 1, columns 6 to 9 (top, bottom,
 * left, right), of the HSM grid as millimetres and gives inches, or none when a margin overflows a
 * double.
 */
#include "viewer/core/ChartExport.h"

#include <gtest/gtest.h>

namespace zq7 {
namespace {

TEST(ChartPrintMarginsOf, ReadsColumnsSixToNineAsMillimetres) {
    Grid hsm(9, 1);
    hsm.SetText(5, 1, QStringLiteral("99"));
    hsm.SetText(6, 1, QStringLiteral("10"));
    // Only the leading number counts: 20.5 × 0.03937 = 0.807085, while "Left" and an empty cell
    // give 0.
    hsm.SetText(7, 1, QStringLiteral("20.5mm"));
    hsm.SetText(8, 1, QStringLiteral("Left"));
    hsm.SetText(9, 1, QString());

    const std::optional<ChartPrintMargins> margins = ChartPrintMarginsOf(hsm);

    ASSERT_TRUE(margins);
    EXPECT_DOUBLE_EQ(margins->top, 0.3937);
    EXPECT_DOUBLE_EQ(margins->bottom, 0.807085);
    EXPECT_EQ(margins->left, 0);
    EXPECT_EQ(margins->right, 0);
}

TEST(ChartPrintMarginsOf, AMarginTooLargeForANumberGivesNone) {
    Grid hsm(9, 1);
    hsm.SetText(9, 1, QStringLiteral("1E+999"));

    EXPECT_FALSE(ChartPrintMarginsOf(hsm));
}

}  // namespace
}  // namespace zq7
