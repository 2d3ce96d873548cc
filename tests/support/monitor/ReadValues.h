#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

#include "monitor/core/MeterGrids.h"
#include "support/monitor/Replies.h"

namespace zq7::test {

// The meter's present value as a good register-18 reply brings it, written by hand from its text:
// "-1.50" travels as sign "-", decimal code "1" and the digits 000150.
inline void ReadPresentValue(MeterGrids& grids, std::int32_t meter, const QString& text) {
    const QByteArray latin = text.toLatin1();
    const bool negative = latin.startsWith('-');
    const QByteArray unsignedText = negative ? latin.mid(1) : latin;
    const qsizetype point = unsignedText.indexOf('.');
    const qsizetype decimals = point < 0 ? 0 : unsignedText.size() - point - 1;
    QByteArray digits = unsignedText;
    digits.replace(".", "");
    const QByteArray field =
        QByteArray(1, negative ? '-' : '+') + char('3' - decimals) + digits.rightJustified(6, '0');
    grids.UpdateMonitorRow(
        ReadReply(field, "0100", QByteArray::number(meter).rightJustified(2, '0')));
}

}  // namespace zq7::test
