#pragma once

// The shapes of settings file that once stalled start-up: a first line of megabytes, and
// megabytes of nothing but line ends. The tests and the fuzz seeds make them at sizes of their own.
#include <QByteArray>

namespace zq7::test {

// `rest` (a sound file's lines after its first) behind a first line of `bytes` digits: a number
// reader would still take it.
inline QByteArray LongFirstLine(qsizetype bytes, const QByteArray& rest = {}) {
    return QByteArray(bytes, '7') + "\r\n" + rest;
}

// `bytes` bytes of CR LF pairs.
inline QByteArray OnlyLineEnds(qsizetype bytes) {
    QByteArray ends;
    ends.reserve(bytes);
    while (ends.size() + 2 <= bytes)
        ends += "\r\n";
    return ends;
}

}  // namespace zq7::test
