#include "monitor/core/CommDataView.h"

#include <algorithm>
#include <array>

#include "common/grid/Grid.h"
#include "monitor/core/Frames.h"

namespace zq7 {
namespace {

constexpr Rgb kOddRowBack = 0xC0FFC0;

// Made once: a frame's cells share them instead of allocating a text per byte.
const QString& ByteText(char byte) {
    static const std::array<QString, 256> texts = [] {
        std::array<QString, 256> made;
        for (std::size_t b = 0; b < made.size(); ++b)
            made[b] = QString(QChar(static_cast<char16_t>(b)));
        made[static_cast<unsigned char>(STX)] = QStringLiteral("STX");
        made[static_cast<unsigned char>(ETX)] = QStringLiteral("ETX");
        return made;
    }();
    return texts[static_cast<unsigned char>(byte)];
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
