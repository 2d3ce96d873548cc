#pragma once

#include "common/grid/TableSource.h"
#include "viewer/core/SampleState.h"

namespace zq7 {

// The two views of the data list, optDispType(0) and optDispType(1).
enum class DataListSource { SelectedRange, AllData };

// Back colour of the rows of the selected range in the "All Data" view.
constexpr Rgb kSelectedRangeColor = 0xC0FFFF;

// sprdList of the data list: two columns, "Date / Time" and "PV", one row per listed sample in
// file order. Its cells are read from the sample state when they are shown or printed, so that
// listing a million samples copies none of them.
class DataList final : public TableSource {
public:
    explicit DataList(const SampleState& state);

    // Lists the selected range with its labels, or every loaded sample with its time stamp.
    void FillDataList(DataListSource source);

    int MaxCols() const override { return 2; }
    int MaxRows() const override { return rows_; }
    QString Text(int col, int row) const override;
    Rgb BackColor(int col, int row) const override;
    Rgb ForeColor(int col, int row) const override;
    CellAlign Align(int col, int row) const override;
    double ColWidth(int col) const override;

    // "All Data" only: the sample of the row lies within SelStartTime..SelEndTime (text
    // comparison, both ends included).
    bool IsMarked(int row) const;

private:
    bool IsDataCell(int col, int row) const;
    QString Label(qsizetype a) const;
    double Value(qsizetype a) const;

    const SampleState& state_;
    DataListSource source_ = DataListSource::SelectedRange;
    int rows_ = 0;
};

}  // namespace zq7
