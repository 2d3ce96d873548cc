#pragma once

#include <QString>
#include <Qt>

class QLineEdit;
class QWidget;

namespace zq7 {

// A password entry box that shows each character as "*" and takes no control characters.
QLineEdit* NewPasswordEntry(const QString& name, QWidget* parent);

}  // namespace zq7
