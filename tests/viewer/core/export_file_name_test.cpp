#include "viewer/core/ExportFileName.h"

#include <gtest/gtest.h>

namespace zq7 {
namespace {

TEST(WithExportExtension, AppendsTheExtensionUnlessTheNameEndsInItInAnyCase) {
    const struct {
        const char* chosen;
        const char* extension;
        const char* file;
    } cases[] = {
        {"out", kTextExportExtension, "out.TXT"},
        {"out.txt", kTextExportExtension, "out.txt"},
        {"OUT.Txt", kTextExportExtension, "OUT.Txt"},
        {"out.xls", kTextExportExtension, "out.xls.TXT"},
        {"out", kExcelExportExtension, "out.XLS"},
        {"out.xlsx", kExcelExportExtension, "out.xlsx.XLS"},
        {"/data/x.XLS", kExcelExportExtension, "/data/x.XLS"},
        {"ab", kExcelExportExtension, "ab.XLS"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WithExportExtension(c.chosen, c.extension), c.file) << c.chosen;
    }
}

}  // namespace
}  // namespace zq7
