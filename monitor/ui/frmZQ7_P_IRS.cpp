/*
 * Builds the input-range dialog on the shared option dialog for RangeRegister, then narrows it to
 * the ranges that inputTypeText allows. Only that many rows show, and the buttons and window
 * height move only when the choice set gives them.
 */
#include "monitor/ui/frmZQ7_P_IRS.h"

#include "monitor/core/MonitorState.h"
#include "monitor/core/RegisterTable.h"

namespace zq7 {

frmZQ7_P_IRS::frmZQ7_P_IRS(MonitorState& state, const QString& inputTypeText, QWidget* parent)
    : ParamOptionDialog(state, RangeRegister, QStringLiteral("IRS"),
                        CodeCaptions(InputRangeDesignTexts().size()), InputRangeDesignTexts(),
                        QStringLiteral("&Cancel"), parent) {
    setObjectName(QStringLiteral("frmZQ7_P_IRS"));
    setWindowTitle(QStringLiteral("Input Range Set"));
    // First row, buttons and client area of the design, in twips.
    LayOutDown(600, 3600, 4230, 4215);

    const InputRangeChoices choices = InputRangeChoicesFor(inputTypeText);
    for (int i = 0; i < choices.descriptions.size(); ++i)
        SetDescription(i, choices.descriptions[i]);
    ShowRows(int(choices.descriptions.size()));
    if (choices.buttonsTopTwips) MoveButtons(*choices.buttonsTopTwips);
    if (choices.windowHeightTwips) SetWindowHeight(*choices.windowHeightTwips);
    // Comes after the rows are trimmed, so the selection is made among the rows left showing.
    SelectParamValue();
}

}  // namespace zq7
