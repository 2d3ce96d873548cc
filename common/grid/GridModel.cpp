/*
 * Presents a Grid through Qt's table model interface without copying any cells. Model row i and
 * column j map to grid row i + 1 and column j + 1, and headerData reads grid row 0 and column 0.
 * rows_ and cols_ hold the size the views were last told about. FollowSize moves them to the
 * grid's size with the begin/end insert and remove calls, OnCellsChanged turns a changed grid
 * rectangle into header and dataChanged signals, OnLayoutChanged refreshes everything, and
 * OnGridDestroyed empties the model.
 */
#include "common/grid/GridModel.h"

#include <QFont>

#include <algorithm>

#include "common/grid/CellAlignData.h"
#include "common/grid/RgbColor.h"

namespace zq7 {

// The counts start at the grid's size, so the views see every row and column without an insert.
// grid_ is a pointer so that OnGridDestroyed can set it to null.
GridModel::GridModel(Grid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(&grid), rows_(grid.MaxRows()), cols_(grid.MaxCols()) {
    connect(&grid, &Grid::CellsChanged, this, &GridModel::OnCellsChanged);
    connect(&grid, &Grid::SizeChanged, this, &GridModel::FollowSize);
    connect(&grid, &Grid::LayoutChanged, this, &GridModel::OnLayoutChanged);
    connect(&grid, &QObject::destroyed, this, &GridModel::OnGridDestroyed);
}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : cols_;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!grid_ || !index.isValid()) {
        return {};
    }
    return CellData(index.column() + 1, index.row() + 1, role);
}

QVariant GridModel::CellData(int col, int row, int role) const {
    // A check-box cell returns no text for display or editing, so the view shows only its check
    // state.
    const bool checkBox = grid_->Kind(col, row) == CellKind::CheckBox;
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return checkBox ? QVariant() : QVariant(grid_->Text(col, row));
        case Qt::CheckStateRole:
            if (!checkBox) {
                return {};
            }
            return grid_->IsChecked(col, row) ? Qt::Checked : Qt::Unchecked;
        case Qt::BackgroundRole:
            // Cells use the effective BackColor and ForeColor, while headerData uses OwnBackColor
            // and OwnForeColor, so a header section with no colour of its own returns nothing and
            // keeps the view's style.
            return ToQColor(grid_->BackColor(col, row));
        case Qt::ForegroundRole:
            return ToQColor(grid_->ForeColor(col, row));
        case Qt::TextAlignmentRole:
            return AlignmentData(grid_->Align(col, row));
        case Qt::FontRole: {
            const double size = grid_->FontSize(col, row);
            // A size of 0 or less means no size of its own; an empty QVariant keeps the view's
            // font.
            if (size <= 0) {
                return {};
            }
            QFont font;
            font.setPointSizeF(size);
            return font;
        }
        default:
            return {};
    }
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!grid_ || !index.isValid()) {
        return false;
    }
    const int col = index.column() + 1;
    const int row = index.row() + 1;
    const bool checkBox = grid_->Kind(col, row) == CellKind::CheckBox;
    if (role == Qt::CheckStateRole && checkBox) {
        // The check state is stored as the text "1" or "0" through SetText, so it reaches the
        // views through the grid's CellsChanged signal like typed text. Check-box cells take this
        // even when the model is not editable.
        const bool checked = value.toInt() == Qt::Checked;
        grid_->SetText(col, row, checked ? QStringLiteral("1") : QStringLiteral("0"));
        return true;
    }
    if (role == Qt::EditRole && editable_ && !checkBox) {
        grid_->SetText(col, row, value.toString());
        return true;
    }
    return false;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!grid_ || !index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (grid_->Kind(index.column() + 1, index.row() + 1) == CellKind::CheckBox) {
        flags |= Qt::ItemIsUserCheckable;
    } else if (editable_) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!grid_ || section < 0) {
        return {};
    }
    const bool horizontal = orientation == Qt::Horizontal;
    // For example, vertical section 4 reads grid cell (0, 5) and, if that cell has no text, shows
    // "5".
    const int col = horizontal ? section + 1 : 0;
    const int row = horizontal ? 0 : section + 1;
    switch (role) {
        case Qt::DisplayRole: {
            const QString text = grid_->Text(col, row);
            return text.isEmpty() && !horizontal ? QString::number(row) : text;
        }
        case Qt::BackgroundRole: {
            const auto color = grid_->OwnBackColor(col, row);
            return color ? QVariant(ToQColor(*color)) : QVariant();
        }
        case Qt::ForegroundRole: {
            const auto color = grid_->OwnForeColor(col, row);
            return color ? QVariant(ToQColor(*color)) : QVariant();
        }
        case Qt::TextAlignmentRole:
        case Qt::FontRole:
            return CellData(col, row, role);
        default:
            return {};
    }
}

void GridModel::OnCellsChanged(int col1, int row1, int col2, int row2) {
    // Grid row 0 holds the horizontal headers and column 0 the vertical ones. For example, a
    // change from (0, 0) to (3, 5) with cols_ 10 and rows_ 10 reports horizontal sections 0 to 2,
    // vertical sections 0 to 4, and cells from model (0, 0) to (4, 2).
    if (row1 == 0 && cols_ > 0 && col2 >= 1) {
        emit headerDataChanged(Qt::Horizontal, std::max(col1, 1) - 1, std::min(col2, cols_) - 1);
    }
    if (col1 == 0 && rows_ > 0 && row2 >= 1) {
        emit headerDataChanged(Qt::Vertical, std::max(row1, 1) - 1, std::min(row2, rows_) - 1);
    }
    const int top = std::max(row1, 1) - 1;
    const int left = std::max(col1, 1) - 1;
    // Clamped to the counts the views know, so cells beyond them are not reported; FollowSize
    // inserts those cells when the size signal arrives. A change only in row 0 or column 0 leaves
    // bottom below top, or right below left, and emits no dataChanged.
    const int bottom = std::min(row2, rows_) - 1;
    const int right = std::min(col2, cols_) - 1;
    if (top <= bottom && left <= right) {
        emit dataChanged(index(top, left), index(bottom, right));
    }
}

// Compares the grid's size with rows_ and cols_ and signals only the difference; when they are
// equal it emits nothing.
void GridModel::FollowSize() {
    const int rows = grid_->MaxRows();
    const int cols = grid_->MaxCols();
    // Rows and columns only ever come and go at the end, so views keep their state (scroll
    // position, sizes, hidden sections) for the rest, and the cells that stay are not read again:
    // the comm view grows by a row per frame.
    if (rows < rows_) {
        beginRemoveRows({}, rows, rows_ - 1);
        rows_ = rows;
        endRemoveRows();
    }
    if (cols < cols_) {
        beginRemoveColumns({}, cols, cols_ - 1);
        cols_ = cols;
        endRemoveColumns();
    }
    if (cols > cols_) {
        beginInsertColumns({}, cols_, cols - 1);
        cols_ = cols;
        endInsertColumns();
    }
    if (rows > rows_) {
        beginInsertRows({}, rows_, rows - 1);
        rows_ = rows;
        endInsertRows();
    }
}

void GridModel::OnLayoutChanged() {
    FollowSize();
    // The layout signal gives no range, so after matching the size, every cell and every header
    // section is reported as changed.
    if (rows_ > 0 && cols_ > 0) {
        emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
    }
    if (cols_ > 0) {
        emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
    }
    if (rows_ > 0) {
        emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
    }
}

void GridModel::OnGridDestroyed() {
    // A reset tells the views to drop every index they hold. With grid_ null, data, setData, flags
    // and headerData all return empty results afterwards.
    beginResetModel();
    grid_ = nullptr;
    rows_ = 0;
    cols_ = 0;
    endResetModel();
}

}  // namespace zq7
