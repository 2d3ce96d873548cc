#pragma once

#include <QStringView>

namespace zq7 {

// "/" and "\" each part folders on one system or the other. A text that becomes part of a file
// name holds neither, so that the file stays in the folder the operator chose.
inline bool IsPathSeparator(char32_t c) {
    return c == U'/' || c == U'\\';
}

inline bool IsFileNamePart(QStringView text) {
    for (const QChar c : text)
        if (IsPathSeparator(c.unicode())) return false;
    return true;
}

}  // namespace zq7
