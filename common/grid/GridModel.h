#pragma once

#include <QAbstractTableModel>

#include "common/grid/Grid.h"

namespace zq7 {

// Shows a Grid to a QTableView: model row i is grid row i + 1 and model column j grid column
// j + 1; grid row 0 and column 0 are the header sections (an empty row header shows the row
// number). Check-box cells show a check state instead of their text. The model follows the grid's
// signals and holds no copy of its cells: a change of cells reports just those cells, a change of
// size just the rows and columns that came or went.
class GridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // Once the grid is destroyed the model is empty and GetGrid() is null.
    explicit GridModel(Grid& grid, QObject* parent = nullptr);

    Grid* GetGrid() const { return grid_; }

    // Whether text cells take typing; off unless a window asks for it.
    void SetEditable(bool editable) { editable_ = editable; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QVariant CellData(int col, int row, int role) const;
    void OnCellsChanged(int col1, int row1, int col2, int row2);
    void FollowSize();
    void OnLayoutChanged();
    void OnGridDestroyed();

    Grid* grid_;
    int rows_ = 0;  // the sizes the attached views know, until the grid's signal is handled
    int cols_ = 0;
    bool editable_ = false;
};

}  // namespace zq7
