/*
 * Tests saving a Grid to a line-based UTF-8 text image and loading it back. SaveGridToFile writes
 * either a whole image or, when its last argument is true, a data-only image with just the size
 * and texts. LoadGridFromFile applies a file to an existing grid and reports through a WriteResult
 * with ok and an error text. Fill builds a grid that uses each kind of setting, and
 * ExpectSameCells and ExpectSameGrid compare two grids item by item. The damaged-file cases
 * require that a failed load leaves the grid as it was and emits no change signal.
 */
#include "common/grid/GridImageFile.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/TestFiles.h"

namespace zq7 {
namespace {

using test::kLineEnds;
using test::ReadBytes;
using test::WithLineEnds;
using test::WriteBytes;

// Texts that a line-based file must not break on.
const QString kAwkward[] = {
    QString::fromUtf8("화면명"),
    "two\nlines\r\nand \"quotes\"",
    "tab\there \\ back\\slash \\n not a newline",
    QString("nul") + QChar(0) + "bell" + QChar(7) + "del" + QChar(0x7F),
    QString::fromUtf8("emoji \xF0\x9F\x98\x80 and a lone half ") + QChar(0xD800),
    "  blanks around  ",
    "end",
};

// Walks every cell including header row 0 and column 0. It compares own colours rather than shown
// colours, so alternate-row colours cannot hide an own colour lost on the way. The ASSERTs stop
// before the loops when the sizes differ.
void ExpectSameCells(const Grid& a, const Grid& b) {
    ASSERT_EQ(a.MaxCols(), b.MaxCols());
    ASSERT_EQ(a.MaxRows(), b.MaxRows());
    for (int r = 0; r <= a.MaxRows(); ++r) {
        for (int c = 0; c <= a.MaxCols(); ++c) {
            SCOPED_TRACE(testing::Message() << "cell " << c << "," << r);
            EXPECT_EQ(a.Text(c, r), b.Text(c, r));
            EXPECT_EQ(a.OwnBackColor(c, r), b.OwnBackColor(c, r));
            EXPECT_EQ(a.OwnForeColor(c, r), b.OwnForeColor(c, r));
            EXPECT_EQ(a.Kind(c, r), b.Kind(c, r));
            EXPECT_EQ(a.Align(c, r), b.Align(c, r));
            EXPECT_EQ(a.FontSize(c, r), b.FontSize(c, r));
        }
    }
}

// Adds the grid-wide colours and spans, and each row's and column's size and hiding, to the
// per-cell comparison.
void ExpectSameGrid(const Grid& a, const Grid& b) {
    ExpectSameCells(a, b);
    EXPECT_EQ(a.DefaultBackColor(), b.DefaultBackColor());
    EXPECT_EQ(a.DefaultForeColor(), b.DefaultForeColor());
    EXPECT_EQ(a.AlternateRowColors(), b.AlternateRowColors());
    EXPECT_EQ(a.Spans(), b.Spans());
    for (int r = 0; r <= a.MaxRows(); ++r) {
        EXPECT_EQ(a.IsRowHidden(r), b.IsRowHidden(r)) << r;
        EXPECT_EQ(a.RowHeight(r), b.RowHeight(r)) << r;
    }
    for (int c = 0; c <= a.MaxCols(); ++c) {
        EXPECT_EQ(a.IsColHidden(c), b.IsColHidden(c)) << c;
        EXPECT_EQ(a.ColWidth(c), b.ColWidth(c)) << c;
        EXPECT_EQ(a.ColumnKind(c), b.ColumnKind(c)) << c;
    }
}

// A settings grid with everything an image holds.
void Fill(Grid& grid) {
    grid.SetMaxCols(9);
    grid.SetMaxRows(7);
    grid.SetDefaultColors(0xFFFFFF, 0x000000);
    grid.SetAlternateRowColors(0xC0FFC0, 0, 0xFFFFFF, 0);
    // Puts the seven awkward texts in columns 1 to 7, alternating between rows 0 and 1, so
    // header-row texts must survive too.
    for (int i = 0; i < int(std::size(kAwkward)); ++i) {
        grid.SetText(i + 1, i % 2, kAwkward[i]);
    }
    grid.SetText(0, 3, "3");
    // Column 2 is a checkbox column with cell (2,4) set back to text, and (3,0) is a lone checkbox
    // in the header row. The image must therefore carry both column kinds and cell kinds.
    grid.SetColumnKind(2, CellKind::CheckBox);
    grid.SetKind(2, 4, CellKind::Text);
    grid.SetKind(3, 0, CellKind::CheckBox);
    grid.SetText(2, 5, "1");
    grid.SetBlockBackColor(6, 5, 9, 7, 0x808080);
    // 0xFFFFFFFF uses the full 32-bit colour range, while one past it, 4294967296, must be refused
    // on load.
    grid.SetForeColor(1, 6, 0xFFFFFFFF);
    grid.SetBackColor(1, 6, 0);
    grid.AddSpan(1, 6, 3, 1);
    grid.SetAlign(1, 6, CellAlign::Right);
    grid.SetAlign(2, 1, CellAlign::Center);
    grid.SetAlign(3, 1, CellAlign::Left);
    grid.SetFontSize(1, 6, 72);
    grid.SetRowHeight(6, 90);
    // Fractional sizes need a decimal point however the locale is set, and the 1E+20 width needs
    // exponent form to survive.
    grid.SetRowHeight(4, 4.09);
    grid.SetRowHeight(0, 16.8);
    grid.SetColWidth(5, 0.83);
    grid.SetColWidth(0, 1E+20);
    grid.SetRowHidden(7, true);
    grid.SetColHidden(0, true);
}

// Fills the grid and saves its whole image at path; returns the file's bytes.
QByteArray SaveFilled(Grid& grid, const QString& path) {
    Fill(grid);
    // Passing false asks for a whole image.
    const WriteResult save = SaveGridToFile(grid, path, false);
    EXPECT_TRUE(save.ok) << save.error.toStdString();
    return ReadBytes(path);
}

TEST(GridImageFile, AWholeImageBringsBackEverything) {
    QTemporaryDir dir;
    const QString path = dir.filePath("HSM.CFG");
    Grid saved(1, 1);
    Fill(saved);
    const WriteResult save = SaveGridToFile(saved, path, false);
    ASSERT_TRUE(save.ok) << save.error.toStdString();

    // The target starts larger and holds its own text, colour and span. A whole-image load must
    // replace all of them rather than merge with them.
    Grid loaded(2, 30);
    loaded.SetText(1, 20, "old");
    loaded.SetBackColor(1, 1, 0x123456);
    loaded.AddSpan(1, 10, 2, 2);
    const WriteResult load = LoadGridFromFile(loaded, path);
    ASSERT_TRUE(load.ok) << load.error.toStdString();
    ExpectSameGrid(saved, loaded);
    // After the save and load, the folder holds only the image itself and no other file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"HSM.CFG"});
}

TEST(GridImageFile, ReadsAlikeWithCrLfLfOrCrLineEnds) {
    QTemporaryDir dir;
    const QString path = dir.filePath("GColor.CFG");
    Grid saved(1, 1);
    const QByteArray image = SaveFilled(saved, path);
    // The same image with each kind of line end must load to the same grid.
    for (const QByteArray& end : kLineEnds) {
        SCOPED_TRACE(end.toPercentEncoding().toStdString());
        WriteBytes(path, WithLineEnds(image, end));
        Grid loaded(1, 1);
        const WriteResult load = LoadGridFromFile(loaded, path);
        ASSERT_TRUE(load.ok) << load.error.toStdString();
        ExpectSameGrid(saved, loaded);
    }
}

TEST(GridImageFile, IsPlainUtf8TextWithLocaleFreeNumbers) {
    QTemporaryDir dir;
    const QString path = dir.filePath("PrintPreView.CFG");
    Grid grid(2, 1);
    grid.SetText(1, 0, QString::fromUtf8("화면명"));
    grid.SetText(1, 1, "Data \"List\"\n");
    grid.SetRowHeight(1, 16.8);
    grid.SetBackColor(2, 1, 0xC0FFFF);
    ASSERT_TRUE(SaveGridToFile(grid, path, false).ok);
    // The image is a header, a version, the image kind and the size as columns then rows. Then
    // come the default back and fore colours in decimal RGB (0xFFFFFF is 16777215 and 0xC0FFFF is
    // 12648447) and one line per setting that differs from its default. Texts are quoted, with
    // quotes and newlines escaped by backslashes, and non-ASCII text stays raw UTF-8.
    EXPECT_EQ(ReadBytes(path), QByteArray("ZQ7 grid image\n"
                                          "version 1\n"
                                          "image whole\n"
                                          "size 2 1\n"
                                          "colors 16777215 0\n"
                                          "height 1 16.8\n"
                                          "text 1 0 \"\xED\x99\x94\xEB\xA9\xB4\xEB\xAA\x85\"\n"
                                          "text 1 1 \"Data \\\"List\\\"\\n\"\n"
                                          "back 2 1 12648447\n"
                                          "end\n"));
}

TEST(GridImageFile, ADataOnlyImageSetsSizeAndTextsAndKeepsTheFormatting) {
    QTemporaryDir dir;
    const QString path = dir.filePath("GDisp.CFG");
    Grid saved(1, 1);
    Fill(saved);
    ASSERT_TRUE(SaveGridToFile(saved, path, true).ok);
    // A data-only image holds no back-colour lines.
    EXPECT_FALSE(ReadBytes(path).contains("back "));

    // The target has more rows than the file, so the load must cut it to the file's row count, and
    // the text in row 9 goes with the dropped rows.
    Grid loaded(9, 9);
    loaded.SetBackColor(1, 1, 0x123456);
    loaded.SetText(1, 1, "not in the file");
    loaded.SetText(1, 9, "dropped row");
    loaded.SetAlign(3, 1, CellAlign::Right);
    const WriteResult load = LoadGridFromFile(loaded, path);
    ASSERT_TRUE(load.ok) << load.error.toStdString();

    ASSERT_EQ(loaded.MaxRows(), saved.MaxRows());
    for (int r = 0; r <= saved.MaxRows(); ++r) {
        for (int c = 0; c <= saved.MaxCols(); ++c) {
            EXPECT_EQ(loaded.Text(c, r), saved.Text(c, r)) << c << "," << r;
        }
    }
    // Formatting that a data-only image lacks is kept from before the load. Cell (2,5) stays text
    // because the column kind was not carried.
    EXPECT_EQ(loaded.BackColor(1, 1), 0x123456u);
    EXPECT_EQ(loaded.Align(3, 1), CellAlign::Right);
    EXPECT_EQ(loaded.Kind(2, 5), CellKind::Text);
}

TEST(GridImageFile, AnythingButASoundCompleteImageIsReportedAndChangesNothing) {
    QTemporaryDir dir;
    const QString good = dir.filePath("good.CFG");
    Grid source(1, 1);
    const QByteArray whole = SaveFilled(source, good);
    // A valid start for a 2 by 2 grid, reused by the cases that damage a single item line.
    const QByteArray head = "ZQ7 grid image\nversion 1\nimage whole\nsize 2 2\n";

    // Among these cases, "cell outside" names column 3 of a 2-column grid. "short unicode escape"
    // gives fewer hex digits than the escape takes. "decimal comma" is refused here, although
    // NumberPrefix would read 4 from "4,09".
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", ""},
        {"cut in half", whole.left(whole.size() / 2)},
        {"no end mark", whole.left(whole.size() - 4)},
        {"text after the end", whole + "text 1 1 \"x\"\n"},
        {"other magic", "ZQ6 grid image\nversion 1\nimage whole\nsize 2 2\nend\n"},
        {"newer version", "ZQ7 grid image\nversion 2\nimage whole\nsize 2 2\nend\n"},
        {"no size", "ZQ7 grid image\nversion 1\nimage whole\nend\n"},
        {"huge size", "ZQ7 grid image\nversion 1\nimage whole\nsize 99999 99999\nend\n"},
        {"cell outside", head + "text 3 1 \"x\"\nend\n"},
        {"negative row", head + "text 1 -1 \"x\"\nend\n"},
        {"unquoted text", head + "text 1 1 x\nend\n"},
        {"open quote", head + "text 1 1 \"x\nend\n"},
        {"bad escape", head + "text 1 1 \"\\q\"\nend\n"},
        {"short unicode escape", head + "text 1 1 \"\\u12\"\nend\n"},
        {"number with letters", head + "back 1 1 12ab\nend\n"},
        {"decimal comma", head + "height 1 4,09\nend\n"},
        {"colour too big", head + "back 1 1 4294967296\nend\n"},
        {"unknown kind", head + "kind 1 1 button\nend\n"},
        {"unknown item", head + "border 1 1 2\nend\n"},
        {"empty line", head + "\nend\n"},
        {"formatting in data",
         "ZQ7 grid image\nversion 1\nimage data\nsize 2 2\nback 1 1 0\nend\n"},
        {"not UTF-8", head + "text 1 1 \"\xFF\xFE\"\nend\n"},
        {"text longer than any field takes",
         head + "text 1 1 \"" + QByteArray(32768, 'x') + "\"\nend\n"},
        {"larger than a settings grid can be", head + QByteArray(1 << 20, '\n') + "end\n"},
    };
    // Each damaged file must fail with an error text and emit no CellsChanged or LayoutChanged. It
    // must also leave both the text "before" and the size of 3 rows in place.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath("damaged.CFG");
        WriteBytes(path, c.bytes);
        Grid grid(3, 3);
        grid.SetText(1, 1, "before");
        QSignalSpy cells(&grid, &Grid::CellsChanged);
        QSignalSpy layout(&grid, &Grid::LayoutChanged);
        const WriteResult result = LoadGridFromFile(grid, path);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.error.isEmpty());
        EXPECT_EQ(cells.count() + layout.count(), 0);
        EXPECT_EQ(grid.Text(1, 1), "before");
        EXPECT_EQ(grid.MaxRows(), 3);
    }
}

// A missing file fails without touching the grid, and saving into a folder that does not exist
// fails rather than creating the folder.
TEST(GridImageFile, MissingFilesAndFoldersAreReported) {
    QTemporaryDir dir;
    Grid grid(1, 1);
    grid.SetText(1, 1, "1");
    const WriteResult load = LoadGridFromFile(grid, dir.filePath("GColor.CFG"));
    EXPECT_FALSE(load.ok);
    EXPECT_FALSE(load.error.isEmpty());
    EXPECT_EQ(grid.Text(1, 1), "1");

    const WriteResult save = SaveGridToFile(grid, dir.filePath("CFG/GColor.CFG"), false);
    EXPECT_FALSE(save.ok);
    EXPECT_FALSE(save.error.isEmpty());
}

}  // namespace
}  // namespace zq7
