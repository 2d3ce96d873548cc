#pragma once

#include "common/grid/Grid.h"

#include <QString>

#include <optional>

namespace zq7 {

// The main window's common dialog: the file and colour choosers. Cancel, or a dialog that fails,
// gives nothing. Tests put in answers of their own.
class CommonDialog {
public:
    virtual ~CommonDialog() = default;

    // The file chosen in an open dialog; filter pairs a description with a pattern, as in
    // "ZQ7 Data(*.ZQ7)|*.ZQ7".
    virtual std::optional<QString> ShowOpen(const QString& filter) = 0;
    // The colour chosen, starting from `initial`.
    virtual std::optional<Rgb> ShowColor(Rgb initial) = 0;
    // The file name chosen in a save dialog, as typed: no extension is added and an existing file
    // is not questioned (the caller asks). Choosers without a save dialog cancel it.
    virtual std::optional<QString> ShowSave(const QString& filter);
};

// "Desc(*.X)|*.X|Other|*.Y" as Qt's file dialog filter "Desc(*.X);;Other (*.Y)".
QString QtFileFilter(const QString& filter);

// The common dialog on Qt's file and colour dialogs. The open dialog starts on the last file
// opened; the save dialog on the last file saved, or in the folder of the last file opened
// without a name, so that Enter never offers the open data file as the name to save under.
class QtCommonDialog final : public CommonDialog {
public:
    std::optional<QString> ShowOpen(const QString& filter) override;
    std::optional<Rgb> ShowColor(Rgb initial) override;
    std::optional<QString> ShowSave(const QString& filter) override;

private:
    QString lastOpened_;
    QString lastSaved_;
};

}  // namespace zq7
