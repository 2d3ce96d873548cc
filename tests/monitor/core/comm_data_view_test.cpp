/*
 * Checks how LogCommFrame turns each frame into one grid row. The row is headed by its direction
 * and holds one cell per byte, with control bytes shown by name. The view is emptied when the
 * 501st frame arrives, and at most 512 bytes of a frame are shown. A GridModel over the grid must
 * report each frame as a single inserted row and that row's cells, never a reset.
 */
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "common/grid/Grid.h"
#include "common/grid/GridModel.h"
#include "monitor/core/CommDataView.h"

namespace zq7 {
namespace {

class CommDataViewTest : public ::testing::Test {
protected:
    // Each test starts from a view set up by InitCommDataView.
    void SetUp() override { InitCommDataView(view); }
    Grid view{1, 10};
};

// Hex 02 30 35 52 31 38 03 is seven bytes. 02 and 03 show as STX and ETX, and the others as their
// characters in columns 1 to 7. Column 8 stays empty.
TEST_F(CommDataViewTest, OneRowPerFrameWithControlBytesNamed) {
    LogCommFrame(view, QByteArray::fromHex("02303552313803"), "SEND");
    LogCommFrame(view,
                 QByteArray("\x02"
                            "05",
                            3),
                 "RECV");
    ASSERT_EQ(view.MaxRows(), 2);
    const QStringList sent{"SEND", "STX", "0", "5", "R", "1", "8", "ETX", ""};
    for (int col = 0; col < sent.size(); ++col)
        EXPECT_EQ(view.Text(col, 1), sent[col]) << col;
    EXPECT_EQ(view.Text(0, 2), "RECV");
    EXPECT_EQ(view.Text(3, 2), "5");
    EXPECT_EQ(view.ActiveRow(), 2);
    EXPECT_EQ(view.ActiveCol(), 0);
    // Byte cells of the sent row and the received row get different back colors.
    EXPECT_EQ(view.BackColor(1, 1), Rgb(0xC0FFC0));
    EXPECT_EQ(view.BackColor(1, 2), kRgbWhite);
    EXPECT_EQ(view.ForeColor(1, 1), kRgbBlack);
}

// After 500 twenty-byte frames, "ab" lands alone in row 1. Column 3 and column 20, which held 'x'
// before, must now be empty.
TEST_F(CommDataViewTest, The501stFrameStartsAnEmptyView) {
    for (int i = 0; i < 500; ++i)
        LogCommFrame(view, QByteArray(20, 'x'), "SEND");
    EXPECT_EQ(view.MaxRows(), 500);
    EXPECT_EQ(view.ActiveRow(), 500);
    LogCommFrame(view, "ab", "RECV");
    ASSERT_EQ(view.MaxRows(), 1);
    EXPECT_EQ(view.Text(0, 1), "RECV");
    EXPECT_EQ(view.Text(2, 1), "b");
    EXPECT_EQ(view.Text(3, 1), "");
    EXPECT_EQ(view.Text(20, 1), "");
}

// A 513-byte frame widens the grid to 512 columns. Column 512 holds the 512th byte 'y', and the
// 513th byte 'z' is not shown.
TEST_F(CommDataViewTest, AChunkLongerThanTheColumnsShowsItsFirst512Bytes) {
    QByteArray chunk(513, 'a');
    chunk[511] = 'y';
    chunk[512] = 'z';
    LogCommFrame(view, chunk, "RECV");
    EXPECT_EQ(view.MaxCols(), 512);
    EXPECT_EQ(view.Text(512, 1), "y");
}

// What a view of the comm data hears about one frame: the row that came (and, at the wrap, the
// rows that went) and that row's cells; never the whole table again.
TEST_F(CommDataViewTest, AViewIsToldOnlyAboutTheRowOfEachFrame) {
    GridModel model(view);
    QSignalSpy data(&model, &GridModel::dataChanged);
    QSignalSpy headers(&model, &GridModel::headerDataChanged);
    QSignalSpy inserted(&model, &GridModel::rowsInserted);
    QSignalSpy removed(&model, &GridModel::rowsRemoved);
    QSignalSpy reset(&model, &GridModel::modelReset);
    QSignalSpy layout(&model, &GridModel::layoutChanged);
    // Model row is grid row minus one. The data range runs from model column 0 to bytes−1, so the
    // direction sits in the vertical header rather than a cell.
    const auto expectOnlyRow = [&](int modelRow, int bytes) {
        ASSERT_EQ(inserted.count(), 1);
        EXPECT_EQ(inserted[0][1].toInt(), modelRow);
        EXPECT_EQ(inserted[0][2].toInt(), modelRow);
        ASSERT_EQ(data.count(), 1);
        const auto topLeft = data[0][0].value<QModelIndex>();
        const auto bottomRight = data[0][1].value<QModelIndex>();
        EXPECT_EQ(topLeft, model.index(modelRow, 0));
        EXPECT_EQ(bottomRight, model.index(modelRow, bytes - 1));
        ASSERT_EQ(headers.count(), 1);  // the direction, in the row header
        EXPECT_EQ(headers[0][0].value<Qt::Orientation>(), Qt::Vertical);
        EXPECT_EQ(headers[0][1].toInt(), modelRow);
        EXPECT_EQ(headers[0][2].toInt(), modelRow);
        EXPECT_EQ(reset.count() + layout.count(), 0);
        // Clears the spies so that the next frame is checked on its own; removed is left for the
        // loop to check.
        for (QSignalSpy* spy : {&data, &headers, &inserted, &removed})
            spy->clear();
    };

    for (int frame = 1; frame <= 500; ++frame) {
        LogCommFrame(view, QByteArray::fromHex("02303552313803"), "SEND");
        expectOnlyRow(frame - 1, 7);
        ASSERT_EQ(removed.count(), 0);
    }
    // The 501st frame first removes model rows 0–499 in one signal, then inserts its own row at
    // model row 0.
    LogCommFrame(view, "OK", "RECV");
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][1].toInt(), 0);
    EXPECT_EQ(removed[0][2].toInt(), 499);
    removed.clear();
    expectOnlyRow(0, 2);
}

}  // namespace
}  // namespace zq7
