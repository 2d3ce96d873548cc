#pragma once

#include "common/files/TextLines.h"
#include "viewer/core/ExportProgress.h"

#include <QString>

#include <functional>

class QLabel;

namespace zq7 {

// Work that lasts longer than this shows its progress.
inline constexpr int kShowProgressAfterMs = 1000;

// Runs work with the hourglass while waitSign, a label in a window, asks the user to wait. Once the
// progress that work tells shows it lasting longer than showAfterMs, a progress dialog with the
// sign's text takes the sign's place over its window until the work ends (one sign to wait on,
// not two), and the windows repaint meanwhile; the user cannot start anything else nor stop the
// work half way.
WriteResult RunWithProgress(QLabel& waitSign,
                            const std::function<WriteResult(const ExportProgress&)>& work,
                            int showAfterMs = kShowProgressAfterMs);

}  // namespace zq7
