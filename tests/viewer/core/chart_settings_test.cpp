/*
 * Tests ChartSettings, which keeps the chart's settings in grids and two numbers, each stored in
 * its own file in the CFG folder: sprdHSM for scale, title and print margins, sprdDisp for series
 * visibility, sprdColor for the line colour, plus YDecimals and XLabelAngle. Each Load reads its
 * file into a grid or field and gives what the chart starts with; each Save writes it back. A
 * fresh ChartSettings on the same folder stands for a restart. Files that cannot be read, are
 * oversized or are too small give defaults, and without a CFG folder the saves fail and create
 * nothing.
 */
#include "viewer/core/ChartSettings.h"
#include "viewer/core/PrintPreviewSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/HostileSettings.h"

namespace zq7 {
namespace {

class ChartSettingsTest : public ::testing::Test {
protected:
    // Only the CFG folder is made, which is where the setting files go; the last test goes without
    // it.
    void SetUp() override { ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("CFG"))); }

    QString CfgFile(const char* name) const { return dir_.filePath(QStringLiteral("CFG/") + name); }

    void WriteCfg(const char* name, const QByteArray& bytes) const {
        QFile file(CfgFile(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray ReadCfg(const char* name) const {
        QFile file(CfgFile(name));
        // An absent file reads as "missing", so it can be told apart from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
    }

    QTemporaryDir dir_;
    ProgramFolder folder_{dir_.path()};
};

TEST_F(ChartSettingsTest, WithoutFilesEverythingHasItsDefaultAndNoFileIsWritten) {
    // With CFG empty, every load gives its default and none of them writes a file.
    ChartSettings settings(folder_);

    EXPECT_EQ(settings.LoadXLabelAngle(), 0);
    EXPECT_EQ(settings.XLabelAngle, 0);
    EXPECT_EQ(settings.LoadYDecimals(), 3);
    EXPECT_EQ(settings.YDecimals, 3);
    const ScaleTitle start = settings.LoadScaleTitle();
    EXPECT_FALSE(start.fit);
    EXPECT_EQ(start.min, 0);
    EXPECT_EQ(start.max, 100);
    EXPECT_FALSE(start.title.has_value());
    const std::vector<SeriesVisibility> series = settings.LoadDispEnable();
    ASSERT_EQ(series.size(), 1u);
    EXPECT_EQ(series[0].series, 0);
    EXPECT_TRUE(series[0].visible);
    EXPECT_FALSE(settings.LoadLineColor().has_value());

    // Empty data cells: every draw fits the Y axis to the data and sets no title.
    EXPECT_TRUE(settings.ApplyScaleTitle().fit);
    EXPECT_FALSE(settings.ApplyScaleTitle().title.has_value());
    // Row 0 of sprdHSM holds column headers even without a file: "Scale Y1" over column 1 and "P
    // Margin" over column 6.
    EXPECT_EQ(settings.sprdHSM.Text(1, 0), "Scale Y1");
    EXPECT_EQ(settings.sprdHSM.Text(6, 0), "P Margin");
    EXPECT_EQ(settings.sprdHSM.Text(1, 1), "");
    EXPECT_TRUE(QDir(dir_.filePath("CFG")).isEmpty());
}

TEST_F(ChartSettingsTest, ReadsTheOneNumberFiles) {
    struct Case {
        QByteArray yDecimals;
        std::int32_t decimals;
        QByteArray xAngle;
        std::int16_t angle;
    };
    // An angle beyond 16 bits or a value beyond 32 bits gives the default (3 decimals, angle 0). A
    // file with no line gives 3 decimals, and a line with no number gives 0.
    const Case cases[] = {
        {" 2.5 \r\n", 2, "45\r\n", 45},  // halves to even
        {" 3.5 \r\n", 4, "-90\r\n", -90}, {"-1 \r\n", -1, "32767\r\n", 32767},
        {"", 3, "32768\r\n", 0},       // no line; an angle beyond 16 bits
        {"1E+10\r\n", 3, "1E+10", 0},  // beyond 32 bits
        {"x\r\n", 0, "\r\n", 0},       // no number reads as 0
    };
    // Both files are rewritten each round and read by a new ChartSettings, so no value carries
    // over from the case before.
    for (const Case& c : cases) {
        WriteCfg("YDP.CFG", c.yDecimals);
        WriteCfg("XAngle.CFG", c.xAngle);
        ChartSettings settings(folder_);
        EXPECT_EQ(settings.LoadYDecimals(), c.decimals) << c.yDecimals.toStdString();
        EXPECT_EQ(settings.YDecimals, c.decimals);
        EXPECT_EQ(settings.LoadXLabelAngle(), c.angle) << c.xAngle.toStdString();
        EXPECT_EQ(settings.XLabelAngle, c.angle);
    }
}

TEST_F(ChartSettingsTest, WritesTheOneNumberFilesByteForByte) {
    ChartSettings settings(folder_);
    // A non-negative count gets a blank before it, as " 3 \r\n". A negative one starts with its
    // minus, as "-2 \r\n". A blank and CR LF follow either.
    const std::pair<std::int32_t, QByteArray> decimals[] = {
        {3, " 3 \r\n"}, {0, " 0 \r\n"}, {-2, "-2 \r\n"}, {12, " 12 \r\n"}};
    for (const auto& [value, bytes] : decimals) {
        settings.YDecimals = value;
        EXPECT_TRUE(settings.SaveYDecimals().ok);
        EXPECT_EQ(ReadCfg("YDP.CFG"), bytes);
        // A fresh instance reads each value back, so the bytes above are what the next start sees.
        EXPECT_EQ(ChartSettings(folder_).LoadYDecimals(), value);
    }
    // Angles are written bare, with no blank on either side.
    const std::pair<std::int32_t, QByteArray> angles[] = {
        {45, "45\r\n"}, {-30, "-30\r\n"}, {999, "999\r\n"}};
    for (const auto& [value, bytes] : angles) {
        settings.XLabelAngle = value;
        EXPECT_TRUE(settings.SaveXLabelAngle().ok);
        EXPECT_EQ(ReadCfg("XAngle.CFG"), bytes);
        EXPECT_EQ(ChartSettings(folder_).LoadXLabelAngle(), value);
    }
}

// Files that once stalled start-up for several seconds, and lines longer than any setting: each
// reader treats them as it treats any bad file.
TEST_F(ChartSettingsTest, HostileFilesAreBadFiles) {
    // 2 << 20 is 2 097 152 bytes, far longer than any setting line.
    constexpr qsizetype kBig = 2 << 20;
    // Each check is a callable, so one table covers five files with different results; decimals(n)
    // builds a check that expects n.
    const auto decimals = [](std::int32_t expected) {
        return [expected](ChartSettings& s) { EXPECT_EQ(s.LoadYDecimals(), expected); };
    };
    const auto angleDefault = [](ChartSettings& s) { EXPECT_EQ(s.LoadXLabelAngle(), 0); };
    const auto scaleDefault = [](ChartSettings& s) {
        const ScaleTitle start = s.LoadScaleTitle();
        EXPECT_EQ(start.max, 100);
        EXPECT_FALSE(start.title.has_value());
    };
    const auto dispDefault = [](ChartSettings& s) {
        const std::vector<SeriesVisibility> series = s.LoadDispEnable();
        ASSERT_EQ(series.size(), 1u);
        EXPECT_TRUE(series[0].visible);
    };
    const auto colorDefault = [](ChartSettings& s) { EXPECT_FALSE(s.LoadLineColor().has_value()); };
    // A 9 × 1 grid image header, so the case with the 32768-character column-5 text fails on that
    // cell and not on its header.
    const QByteArray image = "ZQ7 grid image\nversion 1\nimage whole\nsize 9 1\n";

    const struct {
        const char* file;
        QByteArray bytes;
        std::function<void(ChartSettings&)> expect;
    } cases[] = {
        {"YDP.CFG", test::LongFirstLine(kBig), decimals(3)},
        {"YDP.CFG", " " + QByteArray(kMaxSettingsLine, '1') + " \r\n", decimals(3)},
        {"YDP.CFG", test::OnlyLineEnds(kBig), decimals(0)},  // an empty line reads as 0
        {"XAngle.CFG", test::LongFirstLine(kBig), angleDefault},
        {"XAngle.CFG", test::OnlyLineEnds(kBig), angleDefault},
        {"HSM.CFG", test::LongFirstLine(kBig), scaleDefault},
        {"HSM.CFG", image + "text 5 1 \"" + QByteArray(32768, 'T') + "\"\nend\n", scaleDefault},
        {"HSM.CFG", image + test::OnlyLineEnds(kBig), scaleDefault},
        {"GDisp.CFG", test::OnlyLineEnds(kBig), dispDefault},
        {"GColor.CFG", test::LongFirstLine(kBig), colorDefault},
    };
    for (const auto& c : cases) {
        // The first 12 bytes are shown percent-encoded, so the blanks and line ends that tell the
        // cases apart show up in a failure.
        SCOPED_TRACE(std::string(c.file) + " " +
                     c.bytes.left(12).toPercentEncoding().toStdString());
        // Files from earlier cases stay in place, but each check loads only its own file.
        WriteCfg(c.file, c.bytes);
        ChartSettings settings(folder_);
        c.expect(settings);
    }

    // The print settings in the program folder alike.
    QFile preview(dir_.filePath("PrintPreView.CFG"));
    ASSERT_TRUE(preview.open(QIODevice::WriteOnly));
    preview.write(test::LongFirstLine(kBig));
    preview.close();
    // PrintPreviewConfig reads PrintPreView.CFG from the program folder itself, not from CFG.
    PrintPreviewConfig config(folder_);
    PreviewFields fields;
    fields.txtHeader = "kept";
    config.LoadPreviewSettings("Graph", fields);
    // A file it cannot read leaves the fields as they were and the config grid at one row.
    EXPECT_EQ(fields.txtHeader, "kept");
    EXPECT_EQ(config.SprdConfigFile.MaxRows(), 1);
}

TEST_F(ChartSettingsTest, ScaleAndTitleSurviveARestart) {
    ChartSettings written(folder_);
    written.sprdHSM.SetText(1, 1, "5");
    written.sprdHSM.SetText(2, 1, "5");
    written.sprdHSM.SetText(5, 1, "Oven 3");
    written.sprdHSM.SetText(6, 1, "10.5");
    // SaveScaleTitle writes all of sprdHSM, including the margin in column 6.
    ASSERT_TRUE(written.SaveScaleTitle().ok);

    ChartSettings settings(folder_);
    const ScaleTitle start = settings.LoadScaleTitle();
    EXPECT_FALSE(start.fit);
    EXPECT_EQ(start.min, 5);
    EXPECT_EQ(start.max, 6);  // equal bounds
    EXPECT_EQ(start.title, "Oven 3");
    EXPECT_EQ(settings.sprdHSM.Text(6, 1), "10.5");

    settings.sprdHSM.SetText(1, 1, "-2.5");
    settings.sprdHSM.SetText(2, 1, "abc");
    // ApplyScaleTitle reads the current cells: "abc" as max gives 0, so the range is −2.5 to 0.
    const ScaleTitle draw = settings.ApplyScaleTitle();
    EXPECT_FALSE(draw.fit);
    EXPECT_EQ(draw.min, -2.5);
    EXPECT_EQ(draw.max, 0);
    EXPECT_EQ(draw.title, "Oven 3");

    // An empty min cell switches the axis to fitting the data.
    settings.sprdHSM.SetText(1, 1, "");
    EXPECT_TRUE(settings.ApplyScaleTitle().fit);
}

TEST_F(ChartSettingsTest, AnHsmFileThatCannotBeReadKeepsTheTitle) {
    // Text that is not a grid image: the load gives the defaults but leaves the title cell in
    // memory and the file unchanged.
    WriteCfg("HSM.CFG", "Min\tMax\r\n");
    ChartSettings settings(folder_);
    settings.sprdHSM.SetText(5, 1, "kept");

    const ScaleTitle start = settings.LoadScaleTitle();

    EXPECT_EQ(start.min, 0);
    EXPECT_EQ(start.max, 100);
    EXPECT_FALSE(start.title.has_value());
    // After a failed read, the grid's title and the ScaleTitle given to the chart differ.
    EXPECT_EQ(settings.sprdHSM.Text(5, 1), "kept");
    EXPECT_EQ(ReadCfg("HSM.CFG"), "Min\tMax\r\n");
}

TEST_F(ChartSettingsTest, SeriesVisibilitySurvivesARestart) {
    ChartSettings written(folder_);
    // Column 1 is CH and column 2 is PV. The load gives one series per row, numbered (row − 1) ×
    // 3: row 1 with PV "0" is hidden, and row 2 with "2" and "0.5" shows.
    written.sprdDisp.SetMaxRows(2);
    written.sprdDisp.SetText(1, 1, "1");
    written.sprdDisp.SetText(2, 1, "0");
    written.sprdDisp.SetText(1, 2, "2");
    written.sprdDisp.SetText(2, 2, "0.5");
    ASSERT_TRUE(written.SaveDispEnable().ok);

    ChartSettings settings(folder_);
    const std::vector<SeriesVisibility> series = settings.LoadDispEnable();

    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(series[0].series, 0);
    EXPECT_FALSE(series[0].visible);
    EXPECT_EQ(series[1].series, 3);
    EXPECT_TRUE(series[1].visible);
}

TEST_F(ChartSettingsTest, LineColourSurvivesARestart) {
    ChartSettings written(folder_);
    // The colour is kept as the back colour of cell (1, 1) of sprdColor, whose header there is
    // "PV".
    ASSERT_TRUE(written.SaveLineColor(0x336699).ok);
    EXPECT_EQ(written.sprdColor.BackColor(1, 1), 0x336699u);

    ChartSettings settings(folder_);
    EXPECT_EQ(settings.LoadLineColor(), std::optional<Rgb>(0x336699));
    EXPECT_EQ(settings.sprdColor.Text(1, 0), "PV");
}

TEST_F(ChartSettingsTest, AGridFileWithoutEveryCellOfItsSettingsIsReadAsDamaged) {
    // Each file as an image of a smaller grid than the settings need: what the reader then
    // gives, and a setting stored after it that a restart must find.
    struct Case {
        const char* file;
        int cols, rows;
        bool dataOnly;
        std::function<void(ChartSettings&)> read;
        std::function<void(ChartSettings&)> store;
        std::function<void(ChartSettings&)> readBack;
    };
    // HSM.CFG as 2 × 1 and as 9 × 0 cells, GDisp.CFG as 1 × 1 and GColor.CFG as 1 × 0: each lacks
    // a cell its settings use, so each reads as the defaults.
    const Case cases[] = {
        {"HSM.CFG", 2, 1, false,
         [](ChartSettings& s) {
             const ScaleTitle start = s.LoadScaleTitle();
             EXPECT_EQ(start.max, 100);
             EXPECT_FALSE(start.title.has_value());
         },
         [](ChartSettings& s) {
             s.sprdHSM.SetText(5, 1, "Oven 3");
             s.sprdHSM.SetText(9, 1, "12");
         },
         [](ChartSettings& s) {
             EXPECT_EQ(s.LoadScaleTitle().title, "Oven 3");
             EXPECT_EQ(s.PrintMargins().right, "12");
         }},
        {"HSM.CFG", 9, 0, false, [](ChartSettings& s) { s.LoadScaleTitle(); },
         [](ChartSettings& s) { s.sprdHSM.SetText(5, 1, "Oven 4"); },
         [](ChartSettings& s) { EXPECT_EQ(s.LoadScaleTitle().title, "Oven 4"); }},
        {"GDisp.CFG", 1, 1, true,
         [](ChartSettings& s) { EXPECT_TRUE(s.LoadDispEnable().at(0).visible); },
         [](ChartSettings& s) { s.sprdDisp.SetText(2, 1, "0"); },
         [](ChartSettings& s) { EXPECT_FALSE(s.LoadDispEnable().at(0).visible); }},
        {"GColor.CFG", 1, 0, false,
         [](ChartSettings& s) { EXPECT_FALSE(s.LoadLineColor().has_value()); },
         [](ChartSettings& s) { s.sprdColor.SetBackColor(1, 1, 0x336699); },
         [](ChartSettings& s) { EXPECT_EQ(s.LoadLineColor(), std::optional<Rgb>(0x336699)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.cols) + "x" +
                     std::to_string(c.rows));
        // An empty grid of the case's size, saved as a grid image.
        ASSERT_TRUE(SaveGridToFile(Grid(c.cols, c.rows), CfgFile(c.file), c.dataOnly).ok);
        ChartSettings settings(folder_);
        c.read(settings);
        c.store(settings);
        // All three saves run in every case, so the restart finds the cells the small file lacked,
        // written back from the grids.
        ASSERT_TRUE(settings.SaveScaleTitle().ok);
        ASSERT_TRUE(settings.SaveDispEnable().ok);
        ASSERT_TRUE(settings.SaveLineColor(settings.sprdColor.BackColor(1, 1)).ok);

        ChartSettings restarted(folder_);
        c.readBack(restarted);
    }
}

TEST(ColorToRGB, SplitsAWindowsColourValue) {
    // Low byte first, 0x336699 splits into 0x99, 0x66 and 0x33. The top byte of 0x80FFFFFF is
    // dropped, so it gives white.
    EXPECT_EQ(ColorToRGB(0x336699), (std::array<int, 3>{0x99, 0x66, 0x33}));
    EXPECT_EQ(ColorToRGB(0x80FFFFFF), (std::array<int, 3>{255, 255, 255}));
}

// With no CFG folder, each save fails, the loads give their defaults, and no save creates the
// folder.
TEST(ChartSettingsWithoutCfg, SavesFailAndNeverCreateTheFolder) {
    QTemporaryDir dir;
    ChartSettings settings{ProgramFolder(dir.path())};

    EXPECT_FALSE(settings.SaveScaleTitle().ok);
    EXPECT_FALSE(settings.SaveDispEnable().ok);
    EXPECT_FALSE(settings.SaveLineColor(0xFF).ok);
    EXPECT_FALSE(settings.SaveYDecimals().ok);
    EXPECT_FALSE(settings.SaveXLabelAngle().ok);
    EXPECT_EQ(settings.LoadYDecimals(), 3);
    EXPECT_FALSE(QDir(dir.filePath("CFG")).exists());
}

}  // namespace
}  // namespace zq7
