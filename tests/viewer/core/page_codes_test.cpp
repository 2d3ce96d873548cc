/*
 * Checks the page header and footer code language. PageHeaderCodes and PageFooterCodes build code
 * strings. ParsePageCodes turns a code string into lines of runs, each carrying an alignment, a
 * font and a page-number flag. LinesHeight adds up the line heights. The file also checks the
 * GridPrintSettings helpers MarginTwips, ApplyPrintOptions and PagesToPrint. Runs flattens a
 * parsed line into one short string, so a whole line compares in a single expectation, and Arial
 * builds the bold Arial fonts that the generated codes select.
 */
#include "viewer/core/PageCodes.h"

#include "viewer/core/GridPrintSettings.h"

#include <gtest/gtest.h>

namespace zq7 {
namespace {

// A line's runs as "align:text" with "#" for the page number, e.g. "C:Title R:Page # R:#".
QString Runs(const PageLine& line) {
    QStringList runs;
    for (const PageRun& run : line.runs) {
        // Blank runs are skipped unless they carry the page number, so the spacing that the
        // generated codes leave between fonts does not show in the expected strings.
        if (run.text.trimmed().isEmpty() && !run.pageNumber) continue;
        const char* align = run.align == PageAlign::Left     ? "L:"
                            : run.align == PageAlign::Center ? "C:"
                                                             : "R:";
        runs << align + (run.pageNumber ? QStringLiteral("#") : run.text);
    }
    return runs.join(' ');
}

PageFont Arial(double points) {
    return PageFont{.name = QStringLiteral("Arial"), .points = points, .bold = true};
}

TEST(PageCodesTest, TheDataListHeaderIsTitleFourEmptyLinesPageNumberAndPrintDate) {
    const std::vector<PageLine> lines =
        ParsePageCodes(PageHeaderCodes(QStringLiteral("Title"), "Print Date : 2024-03-05"));

    // Seven lines in all: the title, four empty lines from the repeated /n codes, the page number
    // line and the print date line.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(Runs(lines[0]), "C:Title");
    EXPECT_EQ(lines[0].runs.back().font, Arial(20));
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(lines[std::size_t(i)].runs.empty()) << i;
    // The text run "Page #" is followed by a separate page-number run, which Runs prints as a lone
    // #.
    EXPECT_EQ(Runs(lines[5]), "R:Page # R:#");
    EXPECT_EQ(lines[5].runs.back().font, Arial(12));
    EXPECT_EQ(Runs(lines[6]), "R:Print Date : 2024-03-05");
    EXPECT_EQ(lines[6].runs.back().font, Arial(12));

    // Empty lines are as high as the font in force: 20 points until font 2 is taken.
    EXPECT_DOUBLE_EQ(lines[0].height, 24);
    EXPECT_DOUBLE_EQ(lines[4].height, 24);
    EXPECT_DOUBLE_EQ(lines[5].height, 14.4);
    EXPECT_DOUBLE_EQ(LinesHeight(lines), 5 * 24 + 2 * 14.4);
}

TEST(PageCodesTest, WithoutAPrintDateTheHeaderEndsAfterThePageNumberLine) {
    const std::vector<PageLine> lines = ParsePageCodes(PageHeaderCodes(QString(), QString()));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(Runs(lines[0]), "");
    EXPECT_EQ(Runs(lines[5]), "R:Page # R:#");
    // An empty print date still leaves a seventh line, only with no runs in it.
    EXPECT_TRUE(lines[6].runs.empty());
}

TEST(PageCodesTest, TheFooterIsCentredInArial16Bold) {
    const std::vector<PageLine> lines = ParsePageCodes(PageFooterCodes(QStringLiteral("Foot")));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Runs(lines[0]), "C:Foot");
    EXPECT_EQ(lines[0].runs.back().font, Arial(16));
}

TEST(PageCodesTest, CodesChangeTheFontAndEverythingElseIsText) {
    struct Case {
        const char16_t* codes;
        const char* runs;
    };
    // Slashes that start no known code stay as literal text, as in "a/b/q", "x/" and "/fsA". "/f7"
    // is consumed even though no font was kept under 7, leaving only "kept".
    const Case cases[] = {
        {u"a/b/q 50/50%", "L:a/b/q 50/50%"},
        {u"x/", "L:x/"},
        {u"/fsA", "L:/fsA"},
        {u"/cMiddle/rRight", "C:Middle R:Right"},
        {u"Page /p of 9", "L:Page  L:# L: of 9"},
        {u"/f7kept", "L:kept"},
        {u"/rA/nB", "R:A"},
    };
    for (const Case& c : cases) {
        const std::vector<PageLine> lines = ParsePageCodes(QStringView(c.codes));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(Runs(lines[0]), c.runs) << QString::fromUtf16(c.codes).toStdString();
    }

    // Alignment carries over to the next line.
    EXPECT_EQ(Runs(ParsePageCodes(u"/rA/nB")[1]), "R:B");
}

TEST(PageCodesTest, FontCodesSetNameSizeAndStylesAndKeptFontsComeBack) {
    const std::vector<PageLine> lines =
        ParsePageCodes(uR"(/fn"Courier New"/fz"14"/fi1/fu1/fk1/fb0/fs4a/fn"Times"/fz8/fi0b/f4c)");
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].runs.size(), 3u);
    const PageFont kept{.name = QStringLiteral("Courier New"),
                        .points = 14,
                        .bold = false,
                        .italic = true,
                        .underline = true,
                        .strikeOut = true};
    EXPECT_EQ(lines[0].runs[0].font, kept);
    EXPECT_EQ(lines[0].runs[1].font.name, "Times");
    EXPECT_EQ(lines[0].runs[1].font.points, 8);
    EXPECT_FALSE(lines[0].runs[1].font.italic);
    EXPECT_EQ(lines[0].runs[2].font, kept);
    // 16.8 is 1.2 times the 14-point size, not the size of the 8-point Times run.
    EXPECT_DOUBLE_EQ(lines[0].height, 14 * 1.2);
}

TEST(GridPrintSettingsTest, MarginsAreMillimetresTimes567Tenths) {
    // 56.7 twips per millimetre, so "10" is 567 and "999" is 56643.3. An empty text gives 0.
    EXPECT_DOUBLE_EQ(MarginTwips(u"10"), 567);
    EXPECT_DOUBLE_EQ(MarginTwips(u""), 0);
    EXPECT_DOUBLE_EQ(MarginTwips(u"999"), 999 * 56.7);
}

TEST(GridPrintSettingsTest, PrintOptionsSetTheTextsAndPrintEveryPage) {
    GridPrintSettings settings;
    settings.printRange = PageSpan{2, 3};
    ApplyPrintOptions(settings, QStringLiteral("H"), QStringLiteral("F"), QStringLiteral("D"));

    EXPECT_EQ(settings.abortMessage, "Printing - Click Cancel to quit");
    EXPECT_EQ(settings.jobName, "Print");
    // Fonts 1, 2 and 3 are defined as bold Arial 20, 12 and 16 and kept with /fs. Font 1 then
    // carries the centred title and five /n codes, and font 2 the right-aligned page number and
    // date.
    EXPECT_EQ(settings.pageHeader,
              R"(/fn"Arial" /fz"20"/fb1 /fi0 /fu0 /fk0 /fs1/fn"Arial" /fz"12"/fb1 /fi0 /fu0 /fk0 )"
              R"(/fs2/f1/cH/n/n/n/n/n/f2/rPage #/p/nD)");
    EXPECT_EQ(settings.pageFooter, R"(/fn"Arial" /fz"16"/fb1 /fi0 /fu0 /fk0 /fs3/f3/cF)");
    // ApplyPrintOptions clears any earlier print range, so every page prints.
    EXPECT_EQ(settings.printRange, std::nullopt);
}

TEST(GridPrintSettingsTest, APrintRangeIsCutToThePagesThereAre) {
    struct Case {
        std::optional<PageSpan> range;
        int pages;
        PageSpan printed;
    };
    // The range is clipped to 1..pages. A last page before the first is raised to the first (5..2
    // gives 5..5). A range past the end falls back to the last page. With 0 pages, page 1 is still
    // printed.
    const Case cases[] = {
        {std::nullopt, 7, {1, 7}},   {PageSpan{2, 3}, 7, {2, 3}}, {PageSpan{0, 9}, 7, {1, 7}},
        {PageSpan{5, 2}, 7, {5, 5}}, {PageSpan{9, 9}, 7, {7, 7}}, {std::nullopt, 0, {1, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PagesToPrint(c.range, c.pages), c.printed)
            << (c.range ? c.range->first : -1) << ".." << (c.range ? c.range->last : -1);
    }
}

}  // namespace
}  // namespace zq7
