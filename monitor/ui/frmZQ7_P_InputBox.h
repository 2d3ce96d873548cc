#pragma once

#include <QDialog>

#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zq7 {

class EntryFixUp;
struct MonitorState;

// "Data Input": a whole number for the register in ParamRow, held to the register's range. OK
// queues the write of the number the box shows; when the box did not yet show it held to the
// range, OK shows it first and waits. Cancel queues nothing.
class frmZQ7_P_InputBox : public QDialog {
    Q_OBJECT

public:
    explicit frmZQ7_P_InputBox(MonitorState& state, QWidget* parent = nullptr);
    ~frmZQ7_P_InputBox() override;

    std::int32_t InputMin = 0;
    std::int32_t InputMax = 0;

private:
    void Form_Load();
    // The entry as OK takes it: the box's own fix-up, then the bounds.
    QString FixedEntry(const QString& text) const;
    void btnOK_Click();

    MonitorState& state_;
    EntryFixUp* fixUp_ = nullptr;
    bool numeric_ = false;  // ParamRow is a register this dialog edits

    QLabel* lblInRangeDesc;
    QLabel* lblPName;
    QLineEdit* txtPVal;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};

}  // namespace zq7
