/*
 * Tests MultiMonitor, which copies each used meter's PV, flags, unit and status from the main
 * window's grids into blocks on its own grid every 500 ms, and lets a block be recoloured through
 * a ColorChooser with the colours saved to a file. The fixture builds the meter list 0, 5 and 7
 * before each test, and Load must come before any clock advance that should refresh the blocks.
 * ScriptedChooser replays queued answers and records the colour each dialog started from. A block
 * sits in rows 1 to 3 of its band: the meter number in column 2, the status in column 4, the PV in
 * column 1 of row 2, the unit in column 4, and one flag per cell in row 3.
 */
#include "monitor/core/MultiMonitor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "common/time/ManualClock.h"
#include "common/time/Timer.h"
#include "monitor/core/MeterGrids.h"
#include "monitor/core/MonitorState.h"
#include "monitor/core/MultiColorChooser.h"
#include "monitor/core/MultiLayout.h"
#include "monitor/core/UsableMeters.h"
#include "support/TestFiles.h"

namespace zq7 {
namespace {

// Each ShowColor call consumes the front queued answer, so a test must queue at least as many
// answers as colour changes it makes.
class ScriptedChooser : public ColorChooser {
public:
    std::optional<Rgb> ShowColor(Rgb initial) override {
        starts.push_back(initial);
        const std::optional<Rgb> answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::deque<std::optional<Rgb>> answers;  // nothing: Cancel
    std::vector<Rgb> starts;
};

// The main window's side: meters 0, 5 and 7 in use, loaded on a manual clock.
class MultiMonitorTest : public ::testing::Test {
protected:
    // The CFG folder must exist before MultiMonitor is built, or a colour save would fail in every
    // test.
    void SetUp() override {
        ASSERT_TRUE(folder_.EnsureCfgFolder());
        BuildMeterList({0, 5, 7}, state_, grids_);
    }

    void Load() { multi_.Load(); }
    // Row p of the main grids is one meter: row 1 is meter 0, row 2 is meter 5 and row 3 is meter
    // 7. flags gives one character per flag column from kMonitorHiCol; mid returns empty past the
    // end, so an empty string clears all four flags.
    void SetRow(int p, const QString& pv, const QString& flags, const QString& unit,
                const QString& sts) {
        Grid& m = grids_.sprdMonitoring;
        m.SetText(kMonitorPvCol, p, pv);
        for (int f = 0; f < 4; ++f)
            m.SetText(kMonitorHiCol + f, p, flags.mid(f, 1));
        m.SetText(kMonitorUnitCol, p, unit);
        grids_.sprdStatus.SetText(kStatusStsCol, p, sts);
    }
    QString Cell(int col, int row) const { return multi_.sprdList.Text(col, row); }
    Rgb Back(int col, int row) const { return multi_.sprdList.BackColor(col, row); }
    QByteArray ColorFile() const { return test::ReadBytes(MultiColorFilePath(folder_)); }

    // Members are built in declaration order, so multi_ is declared last: it holds folder_,
    // grids_, clock_ and chooser_.
    QTemporaryDir dir_;
    ProgramFolder folder_{dir_.path()};
    MonitorState state_;
    MeterGrids grids_{state_};
    ManualClock clock_{45000};
    ScriptedChooser chooser_;
    MultiMonitor multi_{folder_, grids_, clock_, chooser_};
};

// Seven rows: the band of meters 0 and 5, the gap row 4, then meter 7's band in rows 5 to 7.
// Column 5 separates the left block in columns 1 to 4 from the right block in columns 6 to 9.
TEST_F(MultiMonitorTest, FillsTheBlocksEvery500MsFromTheMainGrids) {
    SetRow(1, "1.234", "0100", "V", "OK");
    SetRow(2, "-0.50", "1001", "mA", "NG");
    SetRow(3, "", "", "", "");
    Load();
    ASSERT_EQ(multi_.sprdList.MaxRows(), 7);
    // The first fill comes only when a full 500 ms has passed: nothing at 499, everything at 500.
    clock_.AdvanceMs(499);
    EXPECT_EQ(Cell(2, 1), "");
    EXPECT_EQ(Cell(1, 2), "");

    clock_.AdvanceMs(1);
    // Meter 0 on the left of the first band, meter 5 on the right, meter 7 below.
    EXPECT_EQ(Cell(2, 1), "0");
    EXPECT_EQ(Cell(4, 1), "OK");
    EXPECT_EQ(Cell(1, 2), "1.234");
    EXPECT_EQ(Cell(4, 2), "V");
    EXPECT_EQ(Cell(7, 1), "5");
    EXPECT_EQ(Cell(9, 1), "NG");
    EXPECT_EQ(Cell(6, 2), "-0.50");
    EXPECT_EQ(Cell(9, 2), "mA");
    EXPECT_EQ(Cell(2, 5), "7");
    EXPECT_EQ(Cell(4, 5), "");
    EXPECT_EQ(Cell(1, 6), "");
    EXPECT_EQ(Cell(1, 5), "Meter");  // captions stay
    EXPECT_EQ(Cell(6, 7), "HI");
    // Flags show as back colours: "0100" leaves only the second cell of meter 0's flag row
    // coloured.
    const std::vector<Rgb> flags1{Back(1, 3), Back(2, 3), Back(3, 3), Back(4, 3)};
    const std::vector<Rgb> flags2{Back(6, 3), Back(7, 3), Back(8, 3), Back(9, 3)};
    EXPECT_EQ(flags1, (std::vector<Rgb>{kRgbWhite, 0x0000FF, kRgbWhite, kRgbWhite}));
    EXPECT_EQ(flags2, (std::vector<Rgb>{0x0000FF, kRgbWhite, kRgbWhite, 0x0000FF}));
    EXPECT_EQ(Back(6, 7), kMultiNoMeterBack);  // no fourth meter: never filled
    EXPECT_EQ(Cell(7, 5), "");

    // An empty PV keeps the last one; unit and status follow the main grids, empty included.
    SetRow(1, "", "0000", "", "");
    SetRow(3, "12", "", "A", "OK");
    clock_.AdvanceMs(500);
    EXPECT_EQ(Cell(1, 2), "1.234");
    EXPECT_EQ(Cell(4, 2), "");
    EXPECT_EQ(Cell(4, 1), "");
    EXPECT_EQ(Back(2, 3), kRgbWhite);
    EXPECT_EQ(Cell(1, 6), "12");
    EXPECT_EQ(Cell(4, 6), "A");
    EXPECT_TRUE(multi_.tmrRefresh().IsActive());
}

// "0.5" stays white while "0.6" turns red, and a leading space does not stop " 1" from counting.
TEST_F(MultiMonitorTest, AFlagIsRedWhenItReadsAsANumberAboveZero) {
    struct Case {
        QString flag;
        bool red;
    };
    const Case cases[] = {{"1", true},   {"0", false},   {"2", true},   {"X", false}, {"", false},
                          {"-1", false}, {"0.5", false}, {"0.6", true}, {" 1", true}};
    Load();
    for (const Case& c : cases) {
        // Row 2 is meter 5, and its third flag is shown in column 8, since meter 5's block starts
        // at column 6.
        grids_.sprdMonitoring.SetText(kMonitorHiCol + 2, 2, c.flag);  // LO of meter 5
        clock_.AdvanceMs(500);
        EXPECT_EQ(Back(8, 3), c.red ? kMultiFlagOnBack : kRgbWhite) << c.flag.toStdString();
    }
}

TEST_F(MultiMonitorTest, MeterNumbersShowWithoutLeadingZeros) {
    // Column 0 of the main monitoring grid holds the meter number, here with a leading zero.
    grids_.sprdMonitoring.SetText(0, 2, "05");
    Load();
    clock_.AdvanceMs(500);
    EXPECT_EQ(Cell(7, 1), "5");
}

TEST_F(MultiMonitorTest, ARecolouredBlockTakesAllTwelveCellsAndIsSavedAtOnce) {
    SetRow(1, "3", "1000", "V", "OK");
    Load();
    clock_.AdvanceMs(500);
    ASSERT_EQ(Back(1, 3), kMultiFlagOnBack);

    // Any cell in the gap column maps to the left block, whose top-left cell ColorBlockCol and
    // ColorBlockRow then name.
    multi_.PickBlock(5, 3);  // the gap column: the left block
    EXPECT_EQ(multi_.ColorBlockCol, 1);
    EXPECT_EQ(multi_.ColorBlockRow, 1);
    // The first answer goes to the back colour, the second to the fore colour.
    chooser_.answers = {0x00FFFF, 0x0000FF};
    const std::optional<WriteResult> back = multi_.ChangeBlockColor(MultiMonitor::BlockColor::Back);
    ASSERT_TRUE(back && back->ok);
    const std::optional<WriteResult> fore = multi_.ChangeBlockColor(MultiMonitor::BlockColor::Fore);
    ASSERT_TRUE(fore && fore->ok);
    EXPECT_EQ(chooser_.starts, (std::vector<Rgb>{kRgbWhite, kRgbBlack}));
    for (int r = 1; r <= 3; ++r) {
        for (int c = 1; c <= 4; ++c) {
            EXPECT_EQ(Back(c, r), 0x00FFFFu) << c << "," << r;
            EXPECT_EQ(multi_.sprdList.ForeColor(c, r), 0x0000FFu) << c << "," << r;
        }
    }
    EXPECT_EQ(Back(6, 1), kRgbWhite);
    // The file holds one line per meter, back and fore colour in decimal, ended by CRLF: 0x00FFFF
    // is 65535 and 0x0000FF is 255, and the untouched meters keep white, 16777215, and black, 0.
    EXPECT_EQ(ColorFile(), "65535,255\r\n16777215,0\r\n16777215,0\r\n");

    // The flag still set turns red again; the others keep the new colour.
    clock_.AdvanceMs(500);
    // A set flag overrides the block colour at each refresh, while a cleared flag shows the
    // block's back colour.
    EXPECT_EQ(Back(1, 3), kMultiFlagOnBack);
    EXPECT_EQ(Back(2, 3), 0x00FFFFu);
}

// Cell (7, 6) lies in the unused fourth block, so the dialog starts from kMultiNoMeterBack. A
// cancelled dialog returns no WriteResult at all.
TEST_F(MultiMonitorTest, CancelChangesAndSavesNothing) {
    Load();
    multi_.PickBlock(7, 6);
    chooser_.answers = {std::nullopt};
    EXPECT_FALSE(multi_.ChangeBlockColor(MultiMonitor::BlockColor::Back));
    EXPECT_EQ(chooser_.starts, std::vector<Rgb>{kMultiNoMeterBack});
    EXPECT_EQ(Back(6, 5), kMultiNoMeterBack);
    EXPECT_FALSE(QFile::exists(MultiColorFilePath(folder_)));
}

TEST_F(MultiMonitorTest, TheGreyBlockCanBeRecolouredButIsNeverSaved) {
    // Five lines are written, though there are only three meters.
    test::WriteBytes(MultiColorFilePath(folder_), "1,2\r\n3,4\r\n5,6\r\n7,8\r\n9,10\r\n");
    Load();
    EXPECT_EQ(Back(6, 5), kMultiNoMeterBack);  // the fourth line is not applied
    multi_.PickBlock(9, 7);
    chooser_.answers = {0x112233};
    ASSERT_TRUE(multi_.ChangeBlockColor(MultiMonitor::BlockColor::Back));
    EXPECT_EQ(Back(6, 5), 0x112233u);
    // The save rewrites the file with only the three meters' lines, so the fourth and fifth lines
    // are dropped.
    EXPECT_EQ(ColorFile(), "1,2\r\n3,4\r\n5,6\r\n");  // exactly one line per meter
}

TEST_F(MultiMonitorTest, AFailedSaveKeepsTheColourOnScreen) {
    Load();
    // The CFG folder went away while the window was open; the save does not bring it back.
    ASSERT_TRUE(QDir(folder_.CfgPath()).removeRecursively());
    multi_.PickBlock(1, 1);
    chooser_.answers = {0x445566};
    const std::optional<WriteResult> saved =
        multi_.ChangeBlockColor(MultiMonitor::BlockColor::Back);
    ASSERT_TRUE(saved);
    // A failed write still returns a WriteResult, with ok false, so a cancel can be told apart
    // from a failed save.
    EXPECT_FALSE(saved->ok);
    EXPECT_EQ(Back(4, 3), 0x445566u);
    EXPECT_FALSE(QDir(folder_.CfgPath()).exists());
}

TEST_F(MultiMonitorTest, NoUsedMeterGivesTwoCaptionedBlocksThatAreNeverFilled) {
    // With no meter used there is a single band of three rows.
    BuildMeterList({}, state_, grids_);
    Load();
    clock_.AdvanceMs(1500);
    EXPECT_EQ(multi_.sprdList.MaxRows(), 3);
    EXPECT_EQ(Cell(1, 1), "Meter");
    EXPECT_EQ(Cell(7, 3), "GO");
    EXPECT_EQ(Cell(2, 1), "");
    // The right block of the single band keeps a white back.
    EXPECT_EQ(Back(6, 1), kRgbWhite);
}

}  // namespace
}  // namespace zq7
