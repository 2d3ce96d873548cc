#pragma once

#include <QString>

#include "common/grid/Grid.h"

namespace zq7 {

// A read-only table addressed like a Grid (row 0 the column headers, column 0 the row headers,
// data from 1) whose cells are made when they are asked for, so that a table of a million rows
// keeps no texts of its own.
class TableSource {
public:
    virtual ~TableSource() = default;

    virtual int MaxCols() const = 0;
    virtual int MaxRows() const = 0;
    // An empty row header stands for the row number.
    virtual QString Text(int col, int row) const = 0;
    virtual Rgb BackColor(int col, int row) const = 0;
    virtual Rgb ForeColor(int col, int row) const = 0;
    virtual CellAlign Align(int col, int row) const = 0;
    // A data column's width in pixels at 96 dpi.
    virtual double ColWidth(int col) const = 0;
};

// The text a row header shows: its own, else the row number.
inline QString RowHeaderText(const TableSource& table, int row) {
    const QString text = table.Text(0, row);
    return text.isEmpty() ? QString::number(row) : text;
}

}  // namespace zq7
