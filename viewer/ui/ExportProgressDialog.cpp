#include "viewer/ui/ExportProgressDialog.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressDialog>

#include <algorithm>

#include "common/ui/WaitCursor.h"

namespace zq7 {
namespace {

constexpr int kSteps = 1000;

// A progress dialog without Cancel that neither Escape nor the window's close button ends: an
// export stops only when it is written or has failed.
class ExportProgressDialog final : public QProgressDialog {
public:
    ExportProgressDialog(const QString& text, QWidget* parent)
        : QProgressDialog(text, QString(), 0, kSteps, parent,
                          Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
        setObjectName(QStringLiteral("ExportProgress"));
        setWindowModality(Qt::ApplicationModal);
        setAutoReset(false);
        setAutoClose(false);
    }

    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

WriteResult RunWithProgress(QWidget* window, const QString& text, const ProgressWork& work,
                            int showAfterMs, const std::function<void()>& onShown) {
    const WaitCursor wait;
    ExportProgressDialog dialog(text, window);
    dialog.setMinimumDuration(showAfterMs);
    // Starts the clock by which the dialog decides to show.
    dialog.setValue(0);
    return work([&dialog, &onShown](qint64 done, qint64 total) {
        dialog.setValue(total > 0
                            ? static_cast<int>(std::clamp<qint64>(done, 0, total) * kSteps / total)
                            : kSteps);
        if (onShown && dialog.isVisible()) onShown();
    });
}

}  // namespace

WriteResult RunWithProgress(QWidget* window, const QString& text, const ProgressWork& work,
                            int showAfterMs) {
    return RunWithProgress(window, text, work, showAfterMs, {});
}

WriteResult RunWithProgress(QLabel& waitSign, const ProgressWork& work, int showAfterMs) {
    return RunWithProgress(waitSign.window(), waitSign.text(), work, showAfterMs,
                           [&waitSign] { waitSign.hide(); });
}

}  // namespace zq7
