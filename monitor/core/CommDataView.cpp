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
    const int shown = std::min<int>(static_cast<int>(frame.size()), kCommDataByteColumns);
    QStringList texts{direction};
    texts.reserve(shown + 1);
    for (int offset = 0; offset < shown; ++offset) {
        texts.append(ByteText(frame[offset]));
    }
    // One change for the whole row: a view redraws the row once, not once per byte.
    view.SetRowTexts(0, row, texts);
    view.SetActiveCell(0, row);
}

}  // namespace zq7
