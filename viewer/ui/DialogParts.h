#pragma once

#include <QString>

#include "common/ui/DialogParts.h"

class QLayout;
class QPushButton;
class QWidget;

namespace zq7 {

// Pieces the viewer's small dialogs share beyond those of both programs.

// The entry fields beside a preview, the buttons below, the first of them the default.
void LayOutPreviewDialog(QWidget& dialog, QLayout* fields, QWidget* preview, QPushButton* ok,
                         QPushButton* cancel);

}  // namespace zq7
