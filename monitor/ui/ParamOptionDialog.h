#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

namespace zq7 {

class ClickLabel;
struct MonitorState;

// The family of register dialogs that offer one option per code: option i sits in its click
// area, optionally with a description beside it, and OK and Cancel follow. The option with the
// mark is the choice, kept in ParamValue; OK queues its write to the register, Cancel nothing.
class ParamOptionDialog : public QDialog {
    Q_OBJECT

protected:
    // Option i is captioned optionCaptions[i] and named opt<prefix>_Value_<i>, its click area
    // lbl<prefix>_Value_<i> and, with descriptions, its description lbl<prefix>_Desc_<i>.
    ParamOptionDialog(MonitorState& state, std::int32_t reg, const QString& prefix,
                      const QStringList& optionCaptions, const QStringList& descriptions,
                      const QString& cancelCaption, QWidget* parent);

    // The option captions "0", "1", ... of count codes.
    static QStringList CodeCaptions(qsizetype count);

    // The family's column: rows 480 twips apart from firstRowTop, headed "Parameter" and
    // "Real Value"; the buttons at buttonsTop. Sizes in twips.
    void LayOutDown(int firstRowTop, int buttonsTop, int clientWidth, int clientHeight);
    // The click areas side by side at top, the buttons at buttonsTop.
    void LayOutAcross(int top, int buttonsTop, int clientWidth, int clientHeight);

    // Load: the option of ParamValue gets the mark. A value that names no option leaves every
    // option without it.
    void SelectParamValue();

    // Only the first count rows are shown.
    void ShowRows(int count);
    void SetDescription(int i, const QString& text);
    void MoveButtons(int topTwips);
    // The outer height of the window, title bar and borders included.
    void SetWindowHeight(int outerTwips);

    // Places a widget of the dialog by design figures in twips.
    static void PlaceTwips(QWidget* widget, int left, int top, int width, int height);

    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    void opt_Click(int index);
    void lblValue_Click(int index);
    void btnOK_Click();
    void PlaceButtons(int topTwips, int clientWidth);

    MonitorState& state_;
    std::int32_t reg_;
    QButtonGroup* group_;
    std::vector<QRadioButton*> options_;
    std::vector<ClickLabel*> clickAreas_;
    std::vector<QLabel*> descriptions_;
    int clientWidth_ = 0;
};

}  // namespace zq7
