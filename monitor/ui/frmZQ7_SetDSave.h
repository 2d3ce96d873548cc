#pragma once

#include "common/files/ProgramFolder.h"
#include "monitor/core/MonitorState.h"
#include "monitor/core/SaveSettings.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zq7 {

class ClickLabel;
class EntryFixUp;

// "Data Save Setting": edits the eight data-save settings; each takes only what SaveData.INI can
// store. OK (exec() returns Accepted) has written SaveData.INI and replaced the values in the
// monitor state; the caller then shows them. A failed write is reported and the dialog stays open
// with its edits. Cancel changes nothing.
class frmZQ7_SetDSave : public QDialog {
    Q_OBJECT

public:
    // Asks for a folder under the title; its full path, or an empty text when cancelled.
    using FolderChooser = std::function<QString(QWidget* owner, const QString& title)>;

    frmZQ7_SetDSave(ProgramFolder folder, MonitorState& state, QWidget* parent = nullptr);

    // Replaces the platform's folder chooser.
    void SetFolderChooser(FolderChooser chooser);

private:
    void Form_Load();
    void chbDSaveF_Click();
    void lblFolder_Click();
    void btnOK_Click();
    SaveSettingsTexts CurrentTexts() const;

    ProgramFolder folder_;
    MonitorState& state_;
    FolderChooser chooseFolder_;
    EntryFixUp* intervalFixUp_ = nullptr;

    QComboBox* cmbSave;
    QLineEdit* txtSaveInterval;
    QComboBox* cmbUnit;
    ClickLabel* lblFolder;
    QLineEdit* txtFName;
    QCheckBox* chbDSaveF;
    QLineEdit* txtDayHH;
    QLineEdit* txtDayMM;
    QLabel* Label1;
    QLabel* lblMSG;
    QLabel* lblMSG2;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};

}  // namespace zq7
