/*
 * Adapts a TableSource to Qt's table model interface. The row and column counts are cached at
 * construction and refreshed only by Reload. Every cell and header role is read from the table on
 * demand, with the model's zero-based indexes shifted by one past the header row and column.
 */
#include "common/grid/TableSourceModel.h"

#include "common/grid/CellAlignData.h"
#include "common/grid/RgbColor.h"

namespace zq7 {

// The table is held by reference, so it must outlive the model.
TableSourceModel::TableSourceModel(const TableSource& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table), rows_(table.MaxRows()), cols_(table.MaxCols()) {}

void TableSourceModel::Reload() {
    // The new counts are read between begin and end of a model reset, so attached views drop what
    // they hold and never see the counts change without a reset.
    beginResetModel();
    rows_ = table_.MaxRows();
    cols_ = table_.MaxCols();
    endResetModel();
}

int TableSourceModel::rowCount(const QModelIndex& parent) const {
    // A valid parent would mean children of a cell; a flat table has none, so only the root
    // reports rows. The same holds for columns.
    return parent.isValid() ? 0 : rows_;
}

int TableSourceModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : cols_;
}

QVariant TableSourceModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // Model cell (0,0) is table cell (1,1); table row 0 and column 0 are the headers, served by
    // headerData.
    const int col = index.column() + 1;
    const int row = index.row() + 1;
    switch (role) {
        case Qt::DisplayRole:
            return table_.Text(col, row);
        case Qt::BackgroundRole:
            return ToQColor(table_.BackColor(col, row));
        case Qt::ForegroundRole:
            return ToQColor(table_.ForeColor(col, row));
        case Qt::TextAlignmentRole:
            return AlignmentData(table_.Align(col, row));
        default:
            return {};
    }
}

// Section n is table column or row n + 1. Column headers come from table row 0 and row headers
// from column 0, e.g. vertical section 4 shows "5" when Text(0, 5) is empty. Row headers return no
// alignment, leaving the view's default.
QVariant TableSourceModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (section < 0) return {};
    const bool horizontal = orientation == Qt::Horizontal;
    switch (role) {
        case Qt::DisplayRole:
            return horizontal ? table_.Text(section + 1, 0) : RowHeaderText(table_, section + 1);
        case Qt::TextAlignmentRole:
            return horizontal ? AlignmentData(table_.Align(section + 1, 0)) : QVariant();
        default:
            return {};
    }
}

}  // namespace zq7
