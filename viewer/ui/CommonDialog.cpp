/*
 * Qt versions of the open, save and colour dialogs. Each dialog keeps the last opened and last
 * saved paths between calls, so it opens where the user last was.
 */
#include "viewer/ui/CommonDialog.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include "common/grid/RgbColor.h"
#include "viewer/core/ExportFileName.h"

namespace zq7 {

// Turns "description|pattern" pairs into Qt's list joined by ";;"; a last part without a partner
// is dropped. Example: "Text|*.txt" becomes "Text (*.txt)".
QString QtFileFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString pattern = QLatin1Char('(') + parts[i + 1] + QLatin1Char(')');
        // Qt reads the patterns from the last brackets of each filter.
        filters << (description.endsWith(pattern) ? description
                                                  : description + QLatin1Char(' ') + pattern);
    }
    return filters.join(QStringLiteral(";;"));
}

// The base class offers no save dialog: it always answers with nothing.
std::optional<QString> CommonDialog::ShowSave(const QString&) {
    return std::nullopt;
}

std::optional<QString> QtCommonDialog::ShowOpen(const QString& filter) {
    const QString file =
        QFileDialog::getOpenFileName(nullptr, QString(), lastOpened_, QtFileFilter(filter));
    if (file.isEmpty()) return std::nullopt;
    lastOpened_ = file;
    // lastOpened_ keeps Qt's form of the path, while the caller gets native separators.
    return QDir::toNativeSeparators(file);
}

std::optional<Rgb> QtCommonDialog::ShowColor(Rgb initial) {
    const QColor colour = QColorDialog::getColor(ToQColor(initial));
    if (!colour.isValid()) return std::nullopt;
    return FromQColor(colour);
}

std::optional<QString> QtCommonDialog::ShowSave(const QString& filter) {
    // The dialog starts at the last file saved, else at the folder of the file opened, else at
    // Qt's default.
    const QString start = !lastSaved_.isEmpty()    ? lastSaved_
                          : !lastOpened_.isEmpty() ? QFileInfo(lastOpened_).path()
                                                   : QString();
    const QString file =
        QFileDialog::getSaveFileName(nullptr, QString(), start, QtFileFilter(filter), nullptr,
                                     QFileDialog::DontConfirmOverwrite);
    if (file.isEmpty()) return std::nullopt;
    // The file opened is never offered to save over, not even after it was chosen and refused.
    lastSaved_ = IsSameFile(file, lastOpened_) ? QFileInfo(file).path() : file;
    return QDir::toNativeSeparators(file);
}

}  // namespace zq7
