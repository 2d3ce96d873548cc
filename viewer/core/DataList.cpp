/*
 * Serves the data list's cells straight from the shared sample state. FillDataList picks which
 * arrays to read and fixes the row count; every later Text, BackColor or Align call then reads
 * those arrays on demand. Row 0 is the header row and row n shows sample n − 1, with the label or
 * time stamp in column 1 and the value in column 2. The state is held by reference, so it must
 * outlive the list, and the row count changes only when FillDataList is called again.
 */
#include "viewer/core/DataList.h"

#include "common/datalog/DataLogLine.h"
#include "common/text/NumberText.h"

namespace zq7 {
namespace {

constexpr double kLabelWidth = 150;
constexpr double kValueWidth = 100;

}  // namespace

DataList::DataList(const SampleState& state) : state_(state) {}

void DataList::FillDataList(DataListSource source) {
    source_ = source;
    // The row count comes from the value array alone; a shorter label array leaves empty labels,
    // through Label.
    const qsizetype count = source == DataListSource::AllData
                                ? static_cast<qsizetype>(state_.AllValues.size())
                                : state_.RangeValues.size();
    rows_ = static_cast<int>(count);
}

bool DataList::IsDataCell(int col, int row) const {
    // Row 0 and column 0 are headers, and rows past the count taken at the last FillDataList are
    // never data.
    return col >= 1 && col <= MaxCols() && row >= 1 && row <= rows_;
}

// A label beyond the end of its array (the arrays changed behind the list) reads as empty.
QString DataList::Label(qsizetype a) const {
    if (source_ == DataListSource::AllData) {
        return a < state_.AllTimes.size() ? state_.AllTimes[a] : QString();
    }
    return a < state_.RangeLabels.size() ? state_.RangeLabels[a] : QString();
}

double DataList::Value(qsizetype a) const {
    if (source_ == DataListSource::AllData) {
        return a < static_cast<qsizetype>(state_.AllValues.size())
                   ? state_.AllValues[static_cast<std::size_t>(a)]
                   : kNoValue;
    }
    return a < state_.RangeValues.size() ? state_.RangeValues[a] : kNoValue;
}

QString DataList::Text(int col, int row) const {
    if (row == 0) {
        if (col == 1) return QStringLiteral("Date / Time");
        if (col == 2) return QStringLiteral("PV");
        return QString();
    }
    if (!IsDataCell(col, row)) return QString();
    if (col == 1) return Label(row - 1);
    const double value = Value(row - 1);
    // A value equal to kNoValue, including the one returned past the array's end, shows as an
    // empty cell.
    return value == kNoValue ? QString() : NumberText(value);
}

bool DataList::IsMarked(int row) const {
    // rows_ counts AllValues, so the time array's own size is checked before indexing it.
    if (source_ != DataListSource::AllData || row < 1 || row > rows_ ||
        row > state_.AllTimes.size()) {
        return false;
    }
    const QString stamp = state_.AllTimes[row - 1];
    // The stamps are compared as text, not as times.
    return state_.SelStartTime <= stamp && stamp <= state_.SelEndTime;
}

Rgb DataList::BackColor(int col, int row) const {
    return IsDataCell(col, row) && IsMarked(row) ? kSelectedRangeColor : kRgbWhite;
}

// Every cell, header or data, is drawn in black.
Rgb DataList::ForeColor(int, int) const {
    return kRgbBlack;
}

CellAlign DataList::Align(int col, int row) const {
    if (row == 0) return CellAlign::Center;
    // The header row is centred; the value column is right-aligned and everything else left.
    return col == 2 ? CellAlign::Right : CellAlign::Left;
}

// GridPages reads these widths as pixels; column 0 and any column past 2 get the value width.
double DataList::ColWidth(int col) const {
    return col == 1 ? kLabelWidth : kValueWidth;
}

}  // namespace zq7
