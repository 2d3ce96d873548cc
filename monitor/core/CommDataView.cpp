#include "monitor/core/CommDataView.h"

#include <algorithm>

#include "common/grid/Grid.h"
#include "monitor/core/Frames.h"

namespace zq7 {
namespace {

constexpr Rgb kOddRowBack = 0xC0FFC0;

QString ByteText(char byte) {
    if (byte == STX) return QStringLiteral("STX");
    if (byte == ETX) return QStringLiteral("ETX");
    return QString(QChar(static_cast<unsigned char>(byte)));
}

}  // namespace

void InitCommDataView(Grid& view) {
    view.SetMaxCols(kCommDataByteColumns);
    view.SetMaxRows(0);
    view.SetAlternateRowColors(kOddRowBack, kRgbBlack, kRgbWhite, kRgbBlack);
}

void LogCommFrame(Grid& view, const QByteArray& frame, const QString& direction) {
    if (view.MaxRows() >= kCommDataMaxRows) {
        view.SetMaxRows(0);
        view.SetMaxRows(1);
    } else {
        view.AddRow();
    }
    const int row = view.MaxRows();
    view.SetText(0, row, direction);
    const int shown = std::min<int>(static_cast<int>(frame.size()), kCommDataByteColumns);
    for (int offset = 0; offset < shown; ++offset) {
        view.SetText(offset + 1, row, ByteText(frame[offset]));
    }
    view.SetActiveCell(0, row);
}

}  // namespace zq7
