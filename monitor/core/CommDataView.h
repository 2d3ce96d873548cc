#pragma once

#include <QByteArray>
#include <QString>

namespace zq7 {

class Grid;

// The comm data view sprdCommD: one row per frame sent ("SEND") or chunk received ("RECV"),
// column i the byte at offset i-1. After 500 rows it starts again empty.
constexpr int kCommDataByteColumns = 512;
constexpr int kCommDataMaxRows = 500;

// Sizes the view and gives it its alternate row colours; it starts without rows.
void InitCommDataView(Grid& view);

// Appends one row. Bytes past the 512 columns are not shown.
void LogCommFrame(Grid& view, const QByteArray& frame, const QString& direction);

}  // namespace zq7
