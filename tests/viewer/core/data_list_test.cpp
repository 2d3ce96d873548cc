/*
 * Loads a five-sample file through LoadDataFile and checks how DataList fills its two-column grid
 * from that state. Select sets both range ends and applies them with ApplyXRange before a fill.
 * FillDataList then lists either the selected range alone or every sample, and in the full listing
 * it marks the range rows with kSelectedRangeColor. Rows flattens the grid into strings while
 * checking that both columns share a background. A separate test checks DataListAfterResize
 * against fixed window sizes.
 */
#include "viewer/core/DataList.h"

#include "viewer/core/DataFileLoader.h"
#include "viewer/core/DataListResize.h"
#include "viewer/core/XRange.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace zq7 {
namespace {

class DataListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests expect the 1E+308 sample to list with an empty value and the decimal-comma
        // sample to list as 12.
        const QByteArray bytes =
            "2024-01-05\t10:00:00\t1.5\tV\r\n"
            "2024-01-05\t10:00:01\t1E+308\tV\r\n"
            "2024-01-05\t10:00:02\t-3\tV\r\n"
            "2024-01-05\t10:00:03\t12,5\tV\r\n"
            "2024-01-05\t10:00:04\t100\tV\r\n";
        const QString path = dir_.filePath(QStringLiteral("data.ZQ7"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        LoadDataFile(state_, path);
    }

    void Select(const char* start, const char* end) {
        state_.SelStartTime = start;
        state_.SelEndTime = end;
        ApplyXRange(state_, XLabelFormat::DateTime);
    }

    // Each row as "label|value|*" (* = marked).
    std::vector<QString> Rows() const {
        std::vector<QString> rows;
        // Grid rows count from 1, since row 0 holds the column headers.
        for (int row = 1; row <= list_.MaxRows(); ++row) {
            const bool marked = list_.BackColor(1, row) == kSelectedRangeColor;
            EXPECT_EQ(list_.BackColor(2, row), list_.BackColor(1, row)) << row;
            rows.push_back(list_.Text(1, row) + '|' + list_.Text(2, row) + (marked ? "|*" : ""));
        }
        return rows;
    }

    QTemporaryDir dir_;
    SampleState state_;
    // list_ is declared after state_, so it is built over an already constructed state.
    DataList list_{state_};
};

TEST_F(DataListTest, SelectedRangeListsTheRangeInFileOrderAndMarksNothing) {
    Select("2024-01-05 10:00:01", "2024-01-05 10:00:03");
    list_.FillDataList(DataListSource::SelectedRange);

    EXPECT_EQ(list_.MaxCols(), 2);
    EXPECT_EQ(list_.Text(1, 0), "Date / Time");
    EXPECT_EQ(list_.Text(2, 0), "PV");
    // The no-value sample keeps its label and shows an empty value.
    EXPECT_EQ(Rows(), (std::vector<QString>{"2024-01-05 10:00:01|", "2024-01-05 10:00:02|-3",
                                            "2024-01-05 10:00:03|12"}));
}

TEST_F(DataListTest, AllDataListsEverySampleAndMarksTheRangeWithBothEnds) {
    Select("2024-01-05 10:00:01", "2024-01-05 10:00:03");
    list_.FillDataList(DataListSource::AllData);

    EXPECT_EQ(Rows(), (std::vector<QString>{
                          "2024-01-05 10:00:00|1.5",
                          "2024-01-05 10:00:01||*",
                          "2024-01-05 10:00:02|-3|*",
                          "2024-01-05 10:00:03|12|*",
                          "2024-01-05 10:00:04|100",
                      }));
    // Row 1 lies before the selected range, so it keeps the white background.
    EXPECT_EQ(list_.BackColor(1, 1), kRgbWhite);
}

TEST_F(DataListTest, ARangeWithoutSamplesListsNothingWhileAllDataListsEverything) {
    Select("2024-01-05 11:00:00", "2024-01-05 12:00:00");

    list_.FillDataList(DataListSource::SelectedRange);
    EXPECT_EQ(list_.MaxRows(), 0);

    list_.FillDataList(DataListSource::AllData);
    EXPECT_EQ(list_.MaxRows(), 5);
    // A range that holds no sample marks no row in the full listing.
    for (int row = 1; row <= 5; ++row)
        EXPECT_FALSE(list_.IsMarked(row)) << row;
}

TEST_F(DataListTest, SelectedRangeShowsTheCheckedLabelFormatAndAllDataTheTimeStamps) {
    Select("2024-01-05 10:00:02", "2024-01-05 10:00:04");
    // Labels now count elapsed time from the range's first sample, as the "0" and "0:00:01" rows
    // show.
    RelabelRange(state_, XLabelFormat::ElapsedTime);

    list_.FillDataList(DataListSource::SelectedRange);
    EXPECT_EQ(Rows(), (std::vector<QString>{"0|-3", "0:00:01|12", "0:00:02|100"}));

    list_.FillDataList(DataListSource::AllData);
    // Row 3 is the 10:00:02 sample, which the full listing still shows as a time stamp after the
    // relabel.
    EXPECT_EQ(list_.Text(1, 3), "2024-01-05 10:00:02");
}

TEST(DataListResizeTest, TheGridAndCloseFollowTheWindowAboveTheirThresholds) {
    const DataListPlacement before{{1000, 2000}, 500};
    struct Case {
        TwipsSize window;
        DataListPlacement after;
    };
    // As the cases show, a window wider than 345 twips sets the grid width to width less 345 and
    // moves Close to width less 1460; for example, 6015 gives 5670 and 4555. A window taller than
    // 1200 sets the grid height to height less 1200. At or below a threshold, that dimension keeps
    // its old placement.
    const Case cases[] = {
        {{6015, 10545}, {{5670, 9345}, 4555}},
        {{346, 1201}, {{1, 1}, -1114}},
        {{345, 1201}, {{1000, 1}, 500}},
        {{346, 1200}, {{1, 2000}, -1114}},
        {{300, 900}, before},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataListAfterResize(c.window, before), c.after)
            << c.window.width << " x " << c.window.height;
    }
}

}  // namespace
}  // namespace zq7
