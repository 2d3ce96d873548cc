/*
 * Tests the meter dialog's handling of SetMeter.INI: SetUpMeterList builds a heading row and 100
 * meter rows, LoadMeterGrid fills them from the file and reports whether the whole file was read,
 * SaveMeterGrid writes the rows back, and ApplyMeterList turns the checked rows into the
 * used-meter list in MonitorState and the rows of the three main grids. Several tests read the
 * same file through the dialog and through LoadUsableMeterNumbers, the start-up reader, to show
 * where the two agree. The fixture builds grids_ from state_, so the order of those members
 * matters.
 */
#include "monitor/core/UsableMeters.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/grid/Grid.h"
#include "monitor/core/MeterGrids.h"
#include "monitor/core/MonitorState.h"
#include "support/TestFiles.h"

namespace zq7 {
namespace {

using test::ReadBytes;
using test::WriteBytes;

// 100 lines in the dialog's form: "1" on the given meters, "0" elsewhere; description "M<k>".
QByteArray HundredLines(std::initializer_list<int> usable) {
    QByteArray bytes;
    for (int k = 0; k < kMeterCount; ++k) {
        const bool on = std::find(usable.begin(), usable.end(), k) != usable.end();
        // Line k holds meter k's flag and the description "M" followed by k, so {3} makes the
        // fourth line "1\tM3\r\n".
        bytes += (on ? "1\tM" : "0\tM") + QByteArray::number(k) + "\r\n";
    }
    return bytes;
}

class UsableMeterGridTest : public ::testing::Test {
protected:
    void WriteMeterFile(const QByteArray& bytes) {
        ASSERT_TRUE(folder_.EnsureCfgFolder());
        WriteBytes(MeterFilePath(folder_), bytes);
    }
    // SetUpMeterList and LoadMeterGrid, as the dialog opens.
    bool OpenList() {
        // SetUpMeterList is called first on each open, so rows left checked by an earlier file do
        // not carry over, as the table-driven test relies on.
        SetUpMeterList(list_);
        return LoadMeterGrid(folder_, list_);
    }
    // Row 0 is the heading, so row r shows meter r - 1.
    QString Flag(int row) const { return list_.Text(kListUsableCol, row); }
    QString Description(int row) const { return list_.Text(kListDescriptionCol, row); }
    // The used-meter list and the heading of each row of the three main grids agree with numbers.
    void ExpectMeterList(const std::vector<std::int32_t>& numbers) const {
        EXPECT_EQ(state_.MeterNumbers, numbers);
        // Applying a list starts every meter as not responding.
        EXPECT_EQ(state_.MeterResponding, std::vector<bool>(numbers.size(), false));
        // The last index is the count less one, so -1 for an empty list.
        EXPECT_EQ(state_.MeterLastIndex(), static_cast<std::int32_t>(numbers.size()) - 1);
        const int rows = static_cast<int>(numbers.size());
        // These are asserts so that the loop below never reads a row the grid lacks.
        ASSERT_EQ(grids_.sprdStatus.MaxRows(), rows);
        ASSERT_EQ(grids_.sprdCommCNT.MaxRows(), rows);
        ASSERT_EQ(grids_.sprdMonitoring.MaxRows(), rows);
        for (int i = 0; i < rows; ++i) {
            const QString number = QString::number(numbers[static_cast<std::size_t>(i)]);
            EXPECT_EQ(grids_.sprdStatus.Text(kStatusMeterCol, i + 1), number);
            EXPECT_EQ(grids_.sprdCommCNT.Text(0, i + 1), number);
            EXPECT_EQ(grids_.sprdMonitoring.Text(0, i + 1), number);
        }
    }

    QTemporaryDir dir_;
    ProgramFolder folder_{dir_.path()};
    Grid list_{0, 0};
    MonitorState state_;
    // grids_ is built from state_, so state_ must be declared before it.
    MeterGrids grids_{state_};
};

TEST_F(UsableMeterGridTest, WithoutFileHundredUncheckedRowsAreSavedInTheDialogsForm) {
    // Without a file the dialog reports nothing loaded, creates the CFG folder and does not write
    // the file.
    EXPECT_FALSE(OpenList());
    EXPECT_TRUE(QDir(folder_.CfgPath()).exists());
    EXPECT_FALSE(QFile::exists(MeterFilePath(folder_)));

    ASSERT_EQ(list_.MaxCols(), 2);
    ASSERT_EQ(list_.MaxRows(), 100);
    EXPECT_EQ(list_.Text(0, 0), "M-NO");
    EXPECT_EQ(list_.Text(kListUsableCol, 0), "Usable");
    EXPECT_EQ(list_.Text(kListDescriptionCol, 0), "Description");
    EXPECT_EQ(list_.Text(0, 1), "0");
    EXPECT_EQ(list_.Text(0, 100), "99");
    EXPECT_EQ(list_.Kind(kListUsableCol, 100), CellKind::CheckBox);
    EXPECT_EQ(list_.Kind(kListDescriptionCol, 1), CellKind::Text);
    // Rows alternate between a green and a white background, starting green on row 1.
    EXPECT_EQ(list_.AlternateRowColors(), (Grid::AlternateColors{0xC0FFC0, 0, 0xFFFFFF, 0}));
    EXPECT_EQ(list_.BackColor(1, 1), 0xC0FFC0u);
    EXPECT_EQ(list_.BackColor(1, 2), 0xFFFFFFu);
    for (int r = 1; r <= 100; ++r) {
        EXPECT_EQ(Flag(r), "0") << r;
        EXPECT_EQ(Description(r), "") << r;
    }

    ASSERT_TRUE(SaveMeterGrid(folder_, list_).ok);
    // Each of the 100 rows is saved as the flag, a TAB and the description, even when it is empty;
    // with no row checked the start-up list is empty rather than the {1} of a missing file.
    EXPECT_EQ(ReadBytes(MeterFilePath(folder_)), QByteArray("0\t\r\n").repeated(100));
    EXPECT_EQ(LoadUsableMeterNumbers(folder_), std::vector<int>{});
}

TEST_F(UsableMeterGridTest, FlagsOnLinesOneThreeAndHundredBecomeMetersZeroTwoAndNinetyNine) {
    const QByteArray file = HundredLines({0, 2, 99});
    WriteMeterFile(file);
    ASSERT_TRUE(OpenList());
    for (int r = 1; r <= 100; ++r) {
        // Rows 1, 3 and 100 carry meters 0, 2 and 99.
        EXPECT_EQ(Flag(r), r == 1 || r == 3 || r == 100 ? "1" : "0") << r;
        EXPECT_EQ(Description(r), "M" + QString::number(r - 1)) << r;
    }

    ApplyMeterList(list_, state_, grids_);
    ExpectMeterList({0, 2, 99});
    EXPECT_EQ(LoadUsableMeterNumbers(folder_), (std::vector<int>{0, 2, 99}));

    // Saving what was loaded gives the same file back.
    ASSERT_TRUE(SaveMeterGrid(folder_, list_).ok);
    // Saving what was loaded gives the same bytes back.
    EXPECT_EQ(ReadBytes(MeterFilePath(folder_)), file);
}

// Both readers take a file the same way: the dialog's rows and the start-up list.
TEST_F(UsableMeterGridTest, DialogAndStartUpReadEveryFileAlike) {
    struct Case {
        const char* name;
        QByteArray file;
        bool loaded;                                    // LoadMeterGrid read the whole file
        std::vector<std::pair<QString, QString>> rows;  // flag and description of rows 1..n
        std::vector<int> startUpList;
    };
    // A line without a TAB or an empty line stops the dialog's reading there, keeping earlier rows
    // and the stopping line's flag. The start-up reader falls back to {1} when such a line is
    // flagged or empty, but reads past the unused "0" and finds meter 2. Flags go by their number:
    // 2, " 1" and 0.4 count, -1, "x" and empty do not; text after a second TAB and lines after the
    // hundredth are ignored.
    const Case cases[] = {
        {"five lines",
         "1\ta\r\n1\tb\r\n1\tc\r\n1\td\r\n1\te\r\n",
         true,
         {{"1", "a"}, {"1", "b"}, {"1", "c"}, {"1", "d"}, {"1", "e"}, {"0", ""}},
         {0, 1, 2, 3, 4}},
        {"usable line five without a TAB",
         "1\ta\r\n1\tb\r\n1\tc\r\n1\td\r\n1\r\n0\tf\r\n",
         false,
         {{"1", "a"}, {"1", "b"}, {"1", "c"}, {"1", "d"}, {"1", ""}, {"0", ""}},
         {1}},
        {"empty line three",
         "1\ta\r\n0\tb\r\n\r\n1\td\r\n",
         false,
         {{"1", "a"}, {"0", "b"}, {"0", ""}, {"0", ""}},
         {1}},
        {"unused line without a TAB",
         "0\r\n0\tb\r\n1\tc\r\n",
         false,
         {{"0", ""}, {"0", ""}, {"0", ""}},
         {2}},
        {"flags by their number",
         "2\ta\r\n 1\tb\r\n-1\tc\r\nx\td\r\n\te\r\n0.4\tf\r\n",
         true,
         {{"1", "a"}, {"1", "b"}, {"0", "c"}, {"0", "d"}, {"0", "e"}, {"1", "f"}},
         {0, 1, 5}},
        {"text after a second TAB",
         "1\tfirst\tsecond\r\n0\t\tthird\r\n",
         true,
         {{"1", "first"}, {"0", ""}},
         {0}},
        {"lines after the hundredth",
         HundredLines({3}) + "\r\n1\r\n",
         true,
         {{"0", "M0"}, {"0", "M1"}, {"0", "M2"}, {"1", "M3"}},
         {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case replaces the file, and OpenList rebuilds the rows, so cases do not affect each
        // other.
        WriteMeterFile(c.file);
        EXPECT_EQ(OpenList(), c.loaded);
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            EXPECT_EQ(Flag(r), c.rows[i].first) << "row " << r;
            EXPECT_EQ(Description(r), c.rows[i].second) << "row " << r;
        }
        EXPECT_EQ(LoadUsableMeterNumbers(folder_), c.startUpList);
    }
}

TEST_F(UsableMeterGridTest, OkAfterDamagedFileWritesHundredLinesInTheDialogsForm) {
    WriteMeterFile("1\ta\r\n1\tb\r\n1\tc\r\n1\td\r\n1\r\n1\tlost\tx\r\n");
    EXPECT_FALSE(OpenList());
    ASSERT_TRUE(SaveMeterGrid(folder_, list_).ok);
    // The save writes the dialog's form: five usable rows, the fifth with an empty description,
    // and 95 unused rows, which the start-up reader then takes as meters 0 to 4.
    EXPECT_EQ(ReadBytes(MeterFilePath(folder_)),
              "1\ta\r\n1\tb\r\n1\tc\r\n1\td\r\n1\t\r\n" + QByteArray("0\t\r\n").repeated(95));
    EXPECT_EQ(LoadUsableMeterNumbers(folder_), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(UsableMeterGridTest, DescriptionsStayOneFieldOfOneLine) {
    SetUpMeterList(list_);
    list_.SetText(kListUsableCol, 2, "1");
    list_.SetText(kListDescriptionCol, 1, "tab\there");
    // A TAB and each CR LF or LF in a description become one space each, so "two\r\nlines\n" is
    // saved as "two  lines " and every row stays one line with two fields.
    list_.SetText(kListDescriptionCol, 2, "two\r\nlines\n");
    list_.SetText(kListDescriptionCol, 3,
                  QString::fromLatin1("Z\xE4hler \xB0"
                                      "C"));
    ASSERT_TRUE(SaveMeterGrid(folder_, list_).ok);

    const QByteArray saved = ReadBytes(MeterFilePath(folder_));
    // Exactly 100 line ends show that no description added a line.
    EXPECT_EQ(saved.count("\r\n"), 100);
    EXPECT_TRUE(
        saved.startsWith("0\ttab here\r\n1\ttwo  lines \r\n0\tZ\xE4hler \xB0"
                         "C\r\n"));
    EXPECT_EQ(LoadUsableMeterNumbers(folder_), std::vector<int>{1});
    EXPECT_TRUE(OpenList());
    // A non-ASCII Latin-1 description is written byte for byte and read back unchanged.
    EXPECT_EQ(Description(3), QString::fromLatin1("Z\xE4hler \xB0"
                                                  "C"));
}

TEST_F(UsableMeterGridTest, FailedSaveIsReported) {
    SetUpMeterList(list_);
    // A folder at the file's path makes the save fail, which must come back as not ok with a
    // message.
    ASSERT_TRUE(QDir(dir_.path()).mkpath("CFG/SetMeter.INI"));
    const WriteResult result = SaveMeterGrid(folder_, list_);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
}

TEST_F(UsableMeterGridTest, ApplyRebuildsTheListAndRowsFromTheCheckedRows) {
    // A connection's traces: marks, counts, answering flags.
    BuildMeterList({1, 4}, state_, grids_);
    state_.MeterResponding = {true, true};
    grids_.sprdStatus.SetText(kStatusStsCol, 1, "OK");
    grids_.sprdCommCNT.SetText(kCountOkCol, 2, "12");

    SetUpMeterList(list_);
    list_.SetText(kListUsableCol, 5, "1");
    list_.SetText(kListUsableCol, 8, "1");
    ApplyMeterList(list_, state_, grids_);
    // Rows 5 and 8 are checked, so the list becomes meters 4 and 7; the old status and count texts
    // are gone even though meter 4 was in use before.
    ExpectMeterList({4, 7});
    EXPECT_EQ(grids_.sprdStatus.Text(kStatusStsCol, 1), "");
    EXPECT_EQ(grids_.sprdCommCNT.Text(kCountOkCol, 2), "");

    // No checked row: no used meter and no row.
    SetUpMeterList(list_);
    ApplyMeterList(list_, state_, grids_);
    ExpectMeterList({});
}

TEST_F(UsableMeterGridTest, SelectedMeterStaysAmongTheUsedMeters) {
    struct Case {
        std::vector<std::int32_t> list;
        std::int32_t selected, expected;
    };
    // A selected meter that is no longer usable becomes the lowest usable one, 2 in {2, 5}; an
    // empty list leaves the selection as it was.
    const Case cases[] = {
        {{2, 5}, 7, 2},              // no longer usable: the lowest usable meter
        {{2, 5}, 5, 5},              // still usable: kept
        {{2, 5}, 0, 2},              // none selected yet, meter 0 not usable
        {{0, 5}, 0, 0}, {{}, 7, 7},  // nothing to select
    };
    for (const Case& c : cases) {
        state_.SetUsedMeters(c.list);
        state_.SelectedMeterNo = c.selected;
        EnsureSelectedMeter(state_);
        EXPECT_EQ(state_.SelectedMeterNo, c.expected) << c.selected;
    }
}

}  // namespace
}  // namespace zq7
