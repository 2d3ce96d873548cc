#pragma once

#include "common/files/TextLines.h"
#include "viewer/core/ExportProgress.h"

#include <QString>

#include <functional>

class QLabel;
class QWidget;

namespace zq7 {

// Work that lasts longer than this shows its progress.
inline constexpr int kShowProgressAfterMs = 1000;

using ProgressWork = std::function<WriteResult(const ExportProgress&)>;

// Runs work with the hourglass. Once the progress that work tells shows it lasting longer than
// showAfterMs, a progress dialog with text stands over window until the work ends, and the
// windows repaint meanwhile; the user cannot start anything else nor stop the work half way.
WriteResult RunWithProgress(QWidget* window, const QString& text, const ProgressWork& work,
                            int showAfterMs = kShowProgressAfterMs);

// The same while waitSign, a label in a window, asks the user to wait: once shown, the dialog,
// with the sign's text, takes the sign's place (one sign to wait on, not two).
WriteResult RunWithProgress(QLabel& waitSign, const ProgressWork& work,
                            int showAfterMs = kShowProgressAfterMs);

}  // namespace zq7
