#pragma once

#include "common/files/TextLines.h"
#include "viewer/core/ExportProgress.h"

#include <QString>

#include <functional>

class QWidget;

namespace zq7 {

// Work that lasts longer than this shows its progress.
inline constexpr int kShowProgressAfterMs = 1000;

// Runs work with the hourglass. Once the progress that work tells shows it lasting longer than
// showAfterMs, a progress dialog with text stands over window until the work ends, and the
// windows repaint meanwhile; the user cannot start anything else nor stop the work half way.
WriteResult RunWithProgress(QWidget* window, const QString& text,
                            const std::function<WriteResult(const ExportProgress&)>& work,
                            int showAfterMs = kShowProgressAfterMs);

}  // namespace zq7
