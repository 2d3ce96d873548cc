#pragma once

#include <QAbstractTableModel>

#include "common/grid/TableSource.h"

namespace zq7 {

// Shows a TableSource to a QTableView, with GridModel's mapping: model row i is table row i + 1
// and model column j table column j + 1; row 0 and column 0 are the header sections. Only the
// cells in view are ever asked for.
class TableSourceModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit TableSourceModel(const TableSource& table, QObject* parent = nullptr);

    // Reads the size and every cell anew after the table changed.
    void Reload();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    const TableSource& table_;
    int rows_ = 0;
    int cols_ = 0;
};

}  // namespace zq7
