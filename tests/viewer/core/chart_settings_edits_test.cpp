/*
 * Tests the edits the chart settings dialogs make. Each Store function writes its cells of the HSM
 * or display grid, or its one-number field, saves the matching CFG file, and gives what the chart
 * draws with. A fresh ChartSettings loaded as at start-up shows what was kept. The field patterns
 * and YBoundText are checked against each other, so every text a Y bound is shown as also fits its
 * field. Without a CFG folder the stores fail, but the values set in memory stay.
 */
#include "viewer/core/ChartSettingsEdits.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace zq7 {
namespace {

class ChartSettingsEditsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("CFG")));
        // Every row-1 HSM cell starts as "old <column>", so each test can see which columns a
        // store rewrote and which it left.
        for (int col = 1; col <= 9; ++col) {
            settings_.sprdHSM.SetText(col, 1, QStringLiteral("old %1").arg(col));
        }
    }

    QByteArray ReadCfg(const char* name) const {
        QFile file(dir_.filePath(QStringLiteral("CFG/") + name));
        // An absent file reads as "missing", so it can be told apart from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
    }

    // The nine row-1 HSM cells, as the tests write them: columns 1 to 4 the Y scale, 5 the title,
    // 6 to 9 the print margins.
    QStringList HsmRow(const ChartSettings& settings) const {
        QStringList row;
        for (int col = 1; col <= 9; ++col)
            row.append(settings.sprdHSM.Text(col, 1));
        return row;
    }

    // The settings as the next start reads them.
    std::unique_ptr<ChartSettings> Restarted() const {
        auto settings = std::make_unique<ChartSettings>(folder_);
        settings->LoadScaleTitle();
        settings->LoadDispEnable();
        settings->LoadYDecimals();
        settings->LoadXLabelAngle();
        return settings;
    }

    QTemporaryDir dir_;
    ProgramFolder folder_{dir_.path()};
    // Members are built in declaration order, so dir_ and folder_ already name the temporary
    // directory when this is built.
    ChartSettings settings_{folder_};
};

TEST_F(ChartSettingsEditsTest, YScaleWritesColumnsOneToFourAndKeepsTheRest) {
    // Columns 1 to 4 take the four texts as typed, and min and max are read from the first two.
    const YScaleResult result = StoreYScale(settings_, {"0", "50", "", ""});

    EXPECT_TRUE(result.saved.ok);
    EXPECT_EQ(result.min, 0);
    EXPECT_EQ(result.max, 50);
    const QStringList expected{"0", "50", "", "", "old 5", "old 6", "old 7", "old 8", "old 9"};
    EXPECT_EQ(HsmRow(settings_), expected);
    // The restart reads HSM.CFG back, so this shows the file holds all nine cells, including those
    // the store left alone.
    EXPECT_EQ(HsmRow(*Restarted()), expected);

    // Equal or reversed bounds and texts that are no numbers are stored as typed.
    const YScaleResult equal = StoreYScale(settings_, {"7.5", "7.5", "", ""});
    EXPECT_EQ(equal.min, 7.5);
    EXPECT_EQ(equal.max, 7.5);
    // A bound is the number its text begins with, so "12,5x" stops at the comma and gives 12 while
    // the cell keeps "12,5x". 80 over 12 is not swapped, and 7.5 to 7.5 is not widened here.
    const YScaleResult odd = StoreYScale(settings_, {"80", "12,5x", "", ""});
    EXPECT_EQ(odd.min, 80);
    EXPECT_EQ(odd.max, 12);
    EXPECT_EQ(Restarted()->sprdHSM.Text(2, 1), "12,5x");
}

TEST_F(ChartSettingsEditsTest, TitleAndMarginsKeepTheirNeighbours) {
    // An empty title is written as an empty column 5. The margins go into columns 6 to 9 as typed,
    // "abc" and "-2" included.
    EXPECT_TRUE(StoreTitle(settings_, "").ok);
    EXPECT_TRUE(StorePrintMargins(settings_, {"10.5", "", "abc", "-2"}).ok);

    const std::unique_ptr<ChartSettings> restarted = Restarted();
    EXPECT_EQ(HsmRow(*restarted),
              (QStringList{"old 1", "old 2", "old 3", "old 4", "", "10.5", "", "abc", "-2"}));
    // PrintMargins gives the four cell texts of columns 6 to 9 unchanged, not numbers.
    const PrintMarginTexts texts = restarted->PrintMargins();
    EXPECT_EQ(texts.top, "10.5");
    EXPECT_EQ(texts.bottom, "");
    EXPECT_EQ(texts.left, "abc");
    EXPECT_EQ(texts.right, "-2");
}

TEST_F(ChartSettingsEditsTest, YDecimalsComeFromTheFirstCheckedOption) {
    // Only option indexes 0 to 4 map to decimals; any other index gives no value, as when no
    // option is checked.
    EXPECT_EQ(ResolveOptionOf(0), 0);
    EXPECT_EQ(ResolveOptionOf(4), 4);
    EXPECT_EQ(ResolveOptionOf(5), std::nullopt);
    EXPECT_EQ(ResolveOptionOf(-1), std::nullopt);

    EXPECT_TRUE(StoreYDecimals(settings_, 2).ok);
    EXPECT_EQ(settings_.YDecimals, 2);
    // YDP.CFG holds the number between two blanks, then CR LF: 2 becomes " 2 \r\n".
    EXPECT_EQ(ReadCfg("YDP.CFG"), " 2 \r\n");

    // Nothing checked (decimals the dialog has no option for) keeps them.
    settings_.YDecimals = 7;
    // No value saves without touching YDecimals, so the 7 set above is what the restart reads.
    EXPECT_TRUE(StoreYDecimals(settings_, std::nullopt).ok);
    EXPECT_EQ(Restarted()->YDecimals, 7);
}

TEST_F(ChartSettingsEditsTest, TheAngleIsTheWholeNumberTheFieldBeginsWith) {
    // The text's leading number, rounded half to even (2.5 gives 2, 3.5 gives 4), 0 when there is
    // none, and clamped to the 32-bit range, as 9E9 and -9E9 show.
    const std::pair<QString, std::int32_t> cases[] = {
        {"45", 45}, {"999", 999}, {"-90", -90}, {"2.5", 2},          {"3.5", 4},
        {"", 0},    {"abc", 0},   {"12x", 12},  {"9E9", 2147483647}, {"-9E9", -2147483647 - 1}};
    for (const auto& [text, angle] : cases) {
        EXPECT_EQ(AngleOfText(text), angle) << text.toStdString();
    }

    EXPECT_TRUE(StoreXLabelAngle(settings_, u"45").ok);
    EXPECT_EQ(settings_.XLabelAngle, 45);
    // Unlike YDP.CFG, XAngle.CFG has no blank before or after the number.
    EXPECT_EQ(ReadCfg("XAngle.CFG"), "45\r\n");
}

TEST(ChartSettingsFields, TakeOnlyWhatTheFieldAllows) {
    const QString angle = AngleFieldPattern();
    const QString margin = MarginFieldPattern();
    const QString bound3 = YBoundFieldPattern(3);
    const QString bound0 = YBoundFieldPattern(0);
    // Angles take an optional minus and at most three digits. Margins take up to three unsigned
    // digits and one decimal. A Y bound takes a sign, any number of integer digits and up to the
    // given decimals; with 0 decimals one decimal still fits. Partial entries such as "", "-" and
    // "10." are taken, so typing can pass through them.
    const struct {
        const QString& pattern;
        const char* text;
        bool taken;
    } cases[] = {
        {angle, "", true},
        {angle, "-", true},
        {angle, "45", true},
        {angle, "999", true},
        {angle, "-90", true},
        {angle, "1234", false},
        {angle, "123456", false},
        {angle, "4.5", false},
        {angle, "abc", false},
        {angle, "9E9", false},
        {margin, "", true},
        {margin, "10", true},
        {margin, "10.", true},
        {margin, "10.5", true},
        {margin, ".5", true},
        {margin, "10.55", false},
        {margin, "1000", false},
        {margin, "-1", false},
        {margin, "abc", false},
        {margin, "1,5", false},
        {bound3, "-", true},
        {bound3, "2.306", true},
        {bound3, "-12345678.5", true},
        {bound3, "2.3062", false},
        {bound3, "1E+5", false},
        {bound3, "abc", false},
        {bound0, "2.5", true},
        {bound0, "2.55", false},
    };
    for (const auto& c : cases) {
        // anchoredPattern makes the whole text match, so "1234" fails even though "123" alone
        // would be taken.
        const QRegularExpression shape(QRegularExpression::anchoredPattern(c.pattern));
        EXPECT_EQ(shape.match(QLatin1String(c.text)).hasMatch(), c.taken)
            << c.pattern.toStdString() << " " << c.text;
    }
}

TEST(ChartSettingsFields, AYBoundShowsWithTheYDecimalsFromItsFirstDigit) {
    const struct {
        double bound;
        std::int32_t decimals;
        const char* text;
    } cases[] = {
        {2.30623742454728, 3, "2.306"},
        {2.30623742454728, 0, "2"},
        {-0.0004, 3, "0.000"},
        {100, 3, "100.000"},
        {-1.25, 1, "-1.3"},
        {5.5, -2, "6"},
        {1.5, 40, "1.500000000000000"},
        {1E+20, 2, "100000000000000000000.00"},
    };
    // Rounding is half away from zero (-1.25 to one decimal gives -1.3). Negative decimals count
    // as 0, 40 decimals give 15, -0.0004 shows no minus, and 1E+20 is written with all its digits.
    for (const auto& c : cases) {
        const QString text = YBoundText(c.bound, c.decimals);
        EXPECT_EQ(text, c.text) << c.bound << " " << c.decimals;
        const QRegularExpression shape(
            QRegularExpression::anchoredPattern(YBoundFieldPattern(c.decimals)));
        // Each shown text must also pass the pattern for the same decimals, so the field takes the
        // text it is given.
        EXPECT_TRUE(shape.match(text).hasMatch()) << text.toStdString();
    }
}

TEST_F(ChartSettingsEditsTest, DisplayEnableCopiesTheCellsBothWays) {
    Grid dialog(0, 0);
    // DesignDisplayEnable sets the dialog grid up from nothing: 4 columns and 1 row, column 2
    // headed "PV", column 4 a check box, and column 3 starting at "1".
    DesignDisplayEnable(dialog);
    EXPECT_EQ(dialog.MaxCols(), 4);
    EXPECT_EQ(dialog.MaxRows(), 1);
    EXPECT_EQ(dialog.Text(2, 0), "PV");
    EXPECT_EQ(dialog.Kind(4, 1), CellKind::CheckBox);
    EXPECT_EQ(dialog.Text(3, 1), "1");

    // The main grid has no SV and MV: they come over empty, so those series are off.
    LoadDisplayEnable(settings_, dialog);
    // LoadDisplayEnable hides the CH column and copies CH and PV from sprdDisp, whose cells hold
    // "1" for both by default.
    EXPECT_TRUE(dialog.IsColHidden(1));
    EXPECT_EQ(dialog.Text(1, 1), "1");
    EXPECT_EQ(dialog.Text(2, 1), "1");
    EXPECT_EQ(dialog.Text(3, 1), "");
    EXPECT_EQ(dialog.Text(4, 1), "");

    dialog.SetText(2, 1, "0");
    dialog.SetText(3, 1, "1");
    // Each dialog row gives three series numbered from 0 (PV, SV, MV), so one row gives 3.
    const DisplayEnableResult stored = StoreDisplayEnable(settings_, dialog);
    EXPECT_TRUE(stored.saved.ok);
    ASSERT_EQ(stored.series.size(), 3u);
    EXPECT_EQ(stored.series[0].series, 0);
    EXPECT_FALSE(stored.series[0].visible);
    EXPECT_TRUE(stored.series[1].visible);
    EXPECT_FALSE(stored.series[2].visible);

    // The main grid keeps two columns, so the restart finds PV alone: its "0" becomes one hidden
    // series 0, and the SV switch turned on in the dialog is not among the loaded series.
    ChartSettings restarted(folder_);
    const std::vector<SeriesVisibility> start = restarted.LoadDispEnable();
    EXPECT_EQ(restarted.sprdDisp.MaxCols(), 2);
    EXPECT_EQ(restarted.sprdDisp.Text(2, 1), "0");
    ASSERT_EQ(start.size(), 1u);
    EXPECT_FALSE(start[0].visible);
}

TEST(DisplayEnableSeries, CHSwitchesTheRowAndAHiddenRowHidesIt) {
    // Two rows give six series, numbered (row − 1) × 3 + (column − 2). Row 1 shows 0 and 2 (PV
    // "1", MV "2", SV "0" off), and row 2 shows none while its CH is "0".
    Grid grid(4, 2);
    const char* cells[2][4] = {{"1", "1", "0", "2"}, {"0", "1", "1", "1"}};
    for (int row = 1; row <= 2; ++row) {
        for (int col = 1; col <= 4; ++col)
            grid.SetText(col, row, cells[row - 1][col - 1]);
    }
    const auto visible = [](const std::vector<SeriesVisibility>& series) {
        std::vector<int> shown;
        for (const SeriesVisibility& s : series) {
            if (s.visible) shown.push_back(s.series);
        }
        return shown;
    };
    EXPECT_EQ(DisplayEnableSeries(grid).size(), 6u);
    EXPECT_EQ(visible(DisplayEnableSeries(grid)), (std::vector<int>{0, 2}));

    // Setting row 2's CH to "1" turns on its series 3 to 5; hiding row 1 then drops 0 and 2.
    grid.SetText(1, 2, "1");
    EXPECT_EQ(visible(DisplayEnableSeries(grid)), (std::vector<int>{0, 2, 3, 4, 5}));
    grid.SetRowHidden(1, true);
    EXPECT_EQ(visible(DisplayEnableSeries(grid)), (std::vector<int>{3, 4, 5}));
}

TEST(ChartSettingsEditsWithoutCfg, KeepTheSettingsInMemory) {
    QTemporaryDir dir;
    // The temporary folder has no CFG folder, so every store's save fails.
    ChartSettings settings{ProgramFolder(dir.path())};

    EXPECT_FALSE(StoreTitle(settings, "Oven").ok);
    EXPECT_FALSE(StoreXLabelAngle(settings, u"30").ok);
    EXPECT_FALSE(StoreYDecimals(settings, 1).ok);

    // The title dialog stays open instead, so the title stays as it was.
    EXPECT_EQ(settings.sprdHSM.Text(5, 1), "");
    // The failed saves still leave the angle and decimals in memory, unlike the title.
    EXPECT_EQ(settings.XLabelAngle, 30);
    EXPECT_EQ(settings.YDecimals, 1);
    EXPECT_FALSE(QDir(dir.filePath("CFG")).exists());
}

}  // namespace
}  // namespace zq7
