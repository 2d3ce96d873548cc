#pragma once

#include <QString>

namespace zq7 {

// Whether a file was written (or read), and if not, why.
struct WriteResult {
    bool ok = false;
    QString error;  // why it failed, for a message naming the file
};

}  // namespace zq7
