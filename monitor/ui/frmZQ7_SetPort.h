#pragma once

#include "common/files/ProgramFolder.h"
#include "monitor/core/PortSettings.h"

#include <QDialog>
#include <QStringList>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

namespace zq7 {

class GradientLabel;
class SerialLink;

// "Port Setting": one combo box per port setting, each taking a picked item or typed text that
// CommPort.CFG can store. The port is probed with the dialog's own link when the dialog opens and
// whenever a port is picked from the list; lblMsg shows the outcome. OK saves CommPort.CFG and
// accepts: the caller then takes Result() as the new settings. A failed write is reported and the
// dialog stays open with its choices. Cancel rejects and changes nothing.
class frmZQ7_SetPort : public QDialog {
    Q_OBJECT

public:
    frmZQ7_SetPort(ProgramFolder folder, const PortSettings& current, SerialLink& probeLink,
                   QWidget* parent = nullptr);

    // The settings as OK saved them from the combos; the opening ones until then.
    const PortSettings& Result() const { return result_; }

private:
    QComboBox* NewCombo(const char* name, const QStringList& items, const QString& text);
    void GuardPortTyping();
    void cmbPort_Click(int index);
    // A probe's caption goes to lblMsg; a probe without one leaves the last caption.
    void ShowProbe(const std::optional<QString>& caption);
    void btnOK_Click();

    ProgramFolder folder_;
    SerialLink& probeLink_;
    PortSettings result_;
    bool typing_ = false;  // inside the signals that end typing into cmbPort

    QComboBox* cmbPort;
    QComboBox* cmbBaud;
    QComboBox* cmbParity;
    QComboBox* cmbData;
    QComboBox* cmbStop;
    QComboBox* cmbRTS;
    QComboBox* cmbProtocol;
    QLabel* lblProtocol;
    GradientLabel* lblMsg;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};

}  // namespace zq7
