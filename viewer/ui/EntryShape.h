#pragma once

#include <QString>

class QLineEdit;

namespace zq7 {

// The entry takes only texts that match pattern in full; a keystroke that would leave the shape
// is refused.
void TakeOnly(QLineEdit& entry, const QString& pattern);

// Puts text into the entry with its first character in view, however narrow the entry is.
void ShowFromStart(QLineEdit& entry, const QString& text);

}  // namespace zq7
