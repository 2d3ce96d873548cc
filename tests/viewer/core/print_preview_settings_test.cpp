/*
 * Checks the print preview window's field helpers and PrintPreviewConfig. PrintPreviewConfig keeps
 * each screen's preview settings as one row of a grid saved to PrintPreView.CFG in a program
 * folder. The helpers filter digits, clamp page range texts and map view type names to numbers.
 * The config tests first write, damage or block the file. They then call LoadPreviewSettings,
 * which fills a PreviewFields and leaves the read grid in SprdConfigFile. SavePreviewSettings
 * stores the fields back and returns a WriteResult. Each test that saves first loads through the
 * same config object, and checks the outcome by loading again through a fresh object or by reading
 * the file as a grid.
 */
#include "viewer/core/PrintPreviewSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zq7 {
namespace {

TEST(PrintPreviewFieldsTest, NumChooseKeepsOnlyTheDigitsZeroToNine) {
    // Only ASCII 0 to 9 survive. Signs, points and spaces are dropped, so "12.5" becomes "125" and
    // "-7" becomes "7".
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"1a5", u"15"}, {u"", u""},       {u"abc", u""},          {u"12.5", u"125"},
        {u"-7", u"7"},   {u" 0 9", u"09"}, {u"\u0663\uFF14", u""},  // other scripts' digits
    };
    for (const auto& [text, digits] : cases) {
        EXPECT_EQ(NumChoose(QStringView(text)), QStringView(digits))
            << QString::fromUtf16(text).toStdString();
    }
}

TEST(PrintPreviewFieldsTest, PageRangeFieldsStayWithinThePages) {
    struct Case {
        const char16_t *text, *total, *start, *end;
    };
    // With 4 pages, the start page read from text, then the end page read from text.
    const Case cases[] = {
        {u"9", u"4", u"4", u"4"},  {u"0", u"4", u"1", u"3"}, {u"", u"4", u"1", u"3"},
        {u"2x", u"4", u"2", u"3"}, {u"4", u"4", u"4", u"4"}, {u"007", u"12", u"007", u"007"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClampStartPage(QStringView(c.text), QStringView(c.total)), QStringView(c.start))
            << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(ClampEndPage(QStringView(c.text), QStringView(c.total), u"3"), QStringView(c.end))
            << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(PrintPreviewFieldsTest, ViewTypesAreReadUpperCased) {
    // Names are upper-cased before lookup, so "multiple page" finds 5. "MULTIPLE PAGES" is not a
    // listed name and gives no value, as does an empty text.
    EXPECT_EQ(ViewTypeOf(QStringLiteral("WHOLE PAGE")), 0);
    EXPECT_EQ(ViewTypeOf(QStringLiteral("Percentage")), 2);
    EXPECT_EQ(ViewTypeOf(QStringLiteral("multiple page")), 5);
    EXPECT_EQ(ViewTypeOf(QStringLiteral("MULTIPLE PAGES")), std::nullopt);
    EXPECT_EQ(ViewTypeOf(QString()), std::nullopt);
}

class PrintPreviewConfigTest : public ::testing::Test {
protected:
    QString File() const { return dir_.filePath(QStringLiteral("PrintPreView.CFG")); }

    // Writes PrintPreView.CFG with one row for "Data List" of the given columns 2 to 12.
    void WriteRow(const QStringList& columns) {
        // Twelve columns and one data row. Column 1 holds the screen name and columns 2 to 12 the
        // stored fields, so a short list leaves the later fields empty.
        Grid grid(12, 1);
        grid.SetText(1, 1, QStringLiteral("Data List"));
        for (int i = 0; i < columns.size(); ++i)
            grid.SetText(i + 2, 1, columns[i]);
        ASSERT_TRUE(SaveGridToFile(grid, File(), false).ok);
    }

    PreviewFields Loaded(const QString& screen = QStringLiteral("Data List")) {
        // A new config for each load, so the fields come from the file alone and not from the
        // state of an earlier object.
        PrintPreviewConfig config{ProgramFolder(dir_.path())};
        PreviewFields fields;
        config.LoadPreviewSettings(screen, fields);
        return fields;
    }

    QTemporaryDir dir_;
};

TEST_F(PrintPreviewConfigTest, WithoutAFileTheFirstSaveWritesAnEmptyRowAndTheScreensRow) {
    PrintPreviewConfig config{ProgramFolder(dir_.path())};
    PreviewFields fields;
    config.LoadPreviewSettings(QStringLiteral("Data List"), fields);
    EXPECT_EQ(fields, PreviewFields());
    // With no file, the fields stay at their defaults, the grid has just one row, and loading
    // creates no file.
    EXPECT_EQ(config.SprdConfigFile.MaxRows(), 1);
    EXPECT_FALSE(QFile::exists(File()));

    fields.Combo1 = QStringLiteral("page width");
    fields.txtMultiCnt = {QStringLiteral("2"), QStringLiteral("3")};
    fields.Combo2 = QStringLiteral("75");
    fields.txtMagin = {QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"),
                       QStringLiteral("40")};
    fields.txtHeader = QStringLiteral("Line 7 \"A\"");
    fields.txtFooter = QStringLiteral("Foot");
    fields.landscape = true;
    ASSERT_TRUE(config.SavePreviewSettings(QStringLiteral("Data List"), fields).ok);

    Grid saved(1, 1);
    ASSERT_TRUE(LoadGridFromFile(saved, File()).ok);
    // Row 0 holds the column headings, row 1 stays empty, and the screen gets row 2, below it.
    ASSERT_EQ(saved.MaxRows(), 2);
    ASSERT_EQ(saved.MaxCols(), 12);
    EXPECT_EQ(saved.Text(1, 0), QString::fromUtf16(u"화면명"));
    EXPECT_EQ(saved.Text(12, 0), "Paper Direction");
    for (int col = 1; col <= 12; ++col)
        EXPECT_EQ(saved.Text(col, 1), QString()) << col;
    QStringList row;
    for (int col = 1; col <= 12; ++col)
        row << saved.Text(col, 2);
    // The view type is stored as its number: "page width" is 3. The multiple page counts follow,
    // then the zoom "75", the four margins, the header, the footer, and "2 " for landscape. The
    // header text is stored with its quotes.
    EXPECT_EQ(row, (QStringList{"Data List", "3", "2", "3", "75", "10", "20", "30", "40",
                                "Line 7 \"A\"", "Foot", "2 "}));

    PreviewFields expected = fields;
    // The stored number loads back as the upper-case name, so only Combo1 differs from what was
    // saved.
    expected.Combo1 = QStringLiteral("PAGE WIDTH");
    EXPECT_EQ(Loaded(), expected);
}

TEST_F(PrintPreviewConfigTest, EachScreenKeepsItsOwnRowAndANewScreenIsAddedAtTheEnd) {
    // View type "1" loads back as NORMAL SIZE, the value checked below.
    WriteRow({"1", "0", "0", "100", "5", "5", "5", "5", "", "", "1 "});
    PrintPreviewConfig config{ProgramFolder(dir_.path())};
    PreviewFields fields;
    config.LoadPreviewSettings(QStringLiteral("Other"), fields);
    EXPECT_EQ(fields, PreviewFields());
    fields.txtHeader = QStringLiteral("other");
    ASSERT_TRUE(config.SavePreviewSettings(QStringLiteral("Other"), fields).ok);

    PreviewFields dataList = Loaded();
    EXPECT_EQ(dataList.Combo1, "NORMAL SIZE");
    EXPECT_EQ(dataList.txtMagin[0], "5");
    EXPECT_EQ(Loaded(QStringLiteral("Other")).txtHeader, "other");

    // Saving the first screen again changes its row in place.
    PrintPreviewConfig again{ProgramFolder(dir_.path())};
    again.LoadPreviewSettings(QStringLiteral("Data List"), dataList);
    dataList.txtFooter = QStringLiteral("changed");
    ASSERT_TRUE(again.SavePreviewSettings(QStringLiteral("Data List"), dataList).ok);
    // Still two rows: Data List keeps its row and the new Other row follows it, so saving an
    // existing screen adds no row.
    EXPECT_EQ(again.SprdConfigFile.MaxRows(), 2);
    EXPECT_EQ(again.SprdConfigFile.Text(1, 1), "Data List");
    EXPECT_EQ(Loaded().txtFooter, "changed");
}

TEST_F(PrintPreviewConfigTest, StoredTextsAreReadAsTheWindowWouldShowThem) {
    struct Case {
        QStringList columns;  // 2 to 12
        const char* combo1;
        const char* topMargin;
        const char* cols;
        bool landscape;
    };
    // View type texts that name no listed number ("1.5", "7", "", "x") read as WHOLE PAGE. Margins
    // and page counts keep only their digits ("1a5" gives "15"). Orientation is landscape for "2 "
    // and "2.4" but not for "1 " or the word Landscape.
    const Case cases[] = {
        {{"1.5", "", "", "", "1a5"}, "WHOLE PAGE", "15", "", false},
        {{"7", "x2y"}, "WHOLE PAGE", "", "2", false},
        {{"5", "", "", "", "", "", "", "", "", "", "2 "}, "MULTIPLE PAGE", "", "", true},
        {{"4", "", "", "", "", "", "", "", "", "", "2.4"}, "PAGE HEIGHT", "", "", true},
        {{"", "", "", "", "", "", "", "", "", "", "1 "}, "WHOLE PAGE", "", "", false},
        {{"x", "", "", "", "", "", "", "", "", "", "Landscape"}, "WHOLE PAGE", "", "", false},
    };
    for (const Case& c : cases) {
        // Each case rewrites the whole file, so no case sees an earlier one's row.
        WriteRow(c.columns);
        const PreviewFields fields = Loaded();
        const std::string what = c.columns.join('|').toStdString();
        EXPECT_EQ(fields.Combo1, c.combo1) << what;
        EXPECT_EQ(fields.txtMagin[0], c.topMargin) << what;
        EXPECT_EQ(fields.txtMultiCnt[0], c.cols) << what;
        EXPECT_EQ(fields.landscape, c.landscape) << what;
    }
}

TEST_F(PrintPreviewConfigTest, AViewTypeOutsideTheListLeavesTheStoredType) {
    WriteRow({"3"});
    PrintPreviewConfig config{ProgramFolder(dir_.path())};
    PreviewFields fields;
    config.LoadPreviewSettings(QStringLiteral("Data List"), fields);
    fields.Combo1 = QStringLiteral("FIT");
    ASSERT_TRUE(config.SavePreviewSettings(QStringLiteral("Data List"), fields).ok);
    // FIT is not a view type name, so the save keeps the stored 3, which loads as PAGE WIDTH.
    EXPECT_EQ(Loaded().Combo1, "PAGE WIDTH");
}

TEST_F(PrintPreviewConfigTest, AnUnreadableFileLeavesTheDesignValues) {
    QFile file(File());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a grid image\r\n");
    file.close();

    PrintPreviewConfig config{ProgramFolder(dir_.path())};
    PreviewFields fields;
    config.LoadPreviewSettings(QStringLiteral("Data List"), fields);
    EXPECT_EQ(fields, PreviewFields());
    // A file that cannot be read as a grid is treated like no file: default fields and a one-row
    // grid.
    EXPECT_EQ(config.SprdConfigFile.MaxRows(), 1);
}

TEST_F(PrintPreviewConfigTest, ATableWithoutAllTheColumnsIsReadAsDamagedAndRewrittenWhole) {
    // Damaged, or from elsewhere: the screen's row has only a name and a view type.
    Grid narrow(2, 1);
    narrow.SetText(1, 1, QStringLiteral("Data List"));
    narrow.SetText(2, 1, QStringLiteral("1"));
    ASSERT_TRUE(SaveGridToFile(narrow, File(), false).ok);
    PrintPreviewConfig config{ProgramFolder(dir_.path())};
    PreviewFields fields;
    config.LoadPreviewSettings(QStringLiteral("Data List"), fields);
    EXPECT_EQ(fields, PreviewFields());
    // A row without all twelve columns gives default fields and a one-row grid, as if there were
    // no file.
    EXPECT_EQ(config.SprdConfigFile.MaxRows(), 1);

    fields.Combo2 = QStringLiteral("150");
    fields.txtHeader = QStringLiteral("Line 7");
    fields.landscape = true;
    ASSERT_TRUE(config.SavePreviewSettings(QStringLiteral("Data List"), fields).ok);

    EXPECT_EQ(Loaded(), fields);
    Grid saved(1, 1);
    ASSERT_TRUE(LoadGridFromFile(saved, File()).ok);
    EXPECT_EQ(saved.MaxCols(), 12);
    // The save writes the table again in full, with all twelve columns and their headings.
    EXPECT_EQ(saved.Text(12, 0), "Paper Direction");
}

TEST_F(PrintPreviewConfigTest, AFailedSaveIsReported) {
    // A folder in the file's place makes the write fail, and the result must carry both the
    // failure and a message.
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("PrintPreView.CFG")));
    PrintPreviewConfig config{ProgramFolder(dir_.path())};
    PreviewFields fields;
    config.LoadPreviewSettings(QStringLiteral("Data List"), fields);
    const WriteResult saved = config.SavePreviewSettings(QStringLiteral("Data List"), fields);
    EXPECT_FALSE(saved.ok);
    EXPECT_FALSE(saved.error.isEmpty());
}

}  // namespace
}  // namespace zq7
