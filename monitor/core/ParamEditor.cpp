/*
 * Builds the parameter editor's register grid and fills its VALUE column from the main window's
 * register store, one row per register. Load records the highest read number already in the store,
 * queues the sweep from register 1 and marks the editor open. RefreshParameterGrid then shows only
 * the selected meter's values read after that mark, and keeps them in shownStore_. Click checks
 * the clicked register against that snapshot before naming a dialog. The refresh timer is switched
 * on from outside; it redraws the grid and passes on one pending failure message.
 */
#include "monitor/core/ParamEditor.h"

#include <algorithm>
#include <utility>

#include "common/text/NumberText.h"
#include "common/time/Timer.h"
#include "monitor/core/MeterGrids.h"
#include "monitor/core/MonitorState.h"

namespace zq7 {
namespace {

// Hidden at load, in step with the engine's sweep, which never reads register 9.
constexpr int kHiddenRegister = 9;

// Only these two VALUE cells get the read-only colour; which registers open a dialog is decided by
// each row's editor in Click.
bool IsReadOnly(int reg) {
    return reg == PresentValueRegister || reg == InputTypeRegister;
}

QString NotReadMessage(int reg, std::int32_t meter) {
    return QStringLiteral("Register ") + NumberText(reg) +
           QStringLiteral(" has not been read from meter ") + NumberText(meter) +
           QStringLiteral(".");
}

// The clicked register's own value is there; what is missing is the one its dialog builds on.
QString InputTypeNotReadMessage(std::int32_t meter) {
    return QStringLiteral("The input range needs the input type (register 19), which has not "
                          "been read from meter ") +
           NumberText(meter) + QStringLiteral(".");
}

}  // namespace

// Row 0 takes the captions and register r takes row r; the VALUE cells stay empty until a refresh.
ParamEditor::ParamEditor(MonitorState& state, const Grid& parameterStore, TimerFactory& timers)
    : sprdMap(kParamRangeCol, kMeterRegisterCount),
      state_(state),
      parameterStore_(parameterStore),
      tmrRefresh_(timers.CreateTimer(kRefreshMs)) {
    tmrRefresh_->SetHandler([this] { tmrRefresh_Timer(); });
    sprdMap.SetText(kParamNameCol, 0, QStringLiteral("Name"));
    sprdMap.SetText(kParamDescriptionCol, 0, QStringLiteral("DESCRIPTION"));
    sprdMap.SetText(kParamValueCol, 0, QStringLiteral("VALUE"));
    sprdMap.SetText(kParamRangeCol, 0, QStringLiteral("Setting Range"));
    for (int reg = 1; reg <= kMeterRegisterCount; ++reg) {
        const RegisterRow& row = RegisterRowOf(reg);
        sprdMap.SetText(kParamNameCol, reg, row.name);
        sprdMap.SetText(kParamDescriptionCol, reg, row.description);
        sprdMap.SetText(kParamRangeCol, reg, row.settingRange);
        sprdMap.SetBackColor(kParamValueCol, reg,
                             IsReadOnly(reg) ? kParamReadOnlyBack : kParamReadWriteBack);
    }
}

ParamEditor::~ParamEditor() {
    Unload();
}

void ParamEditor::Load() {
    sprdMap.SetRowHidden(kHiddenRegister, true);
    // Values of an earlier opening may be out of date, or belong to a sweep that was given up.
    readsBeforeLoad_ = 0;
    // E.g. read numbers 3, 7 and 5 in the store give 7, so a register shows only after a read
    // numbered above 7.
    for (int reg = 1; reg <= kMeterRegisterCount; ++reg) {
        readsBeforeLoad_ =
            std::max(readsBeforeLoad_, NumberPrefix(parameterStore_.Text(kStoreReadCol, reg)));
    }
    RefreshParameterGrid();
    // A failure left from an earlier opening would otherwise be reported by the first refresh.
    state_.ParamFailure.clear();
    state_.PendingCommand = ParamSweepCommand(1);
    state_.ParamEditorOpen = true;
}

void ParamEditor::Unload() {
    // Stopping the timer first keeps a queued refresh from running after the editor is closed or
    // destroyed.
    tmrRefresh_->Stop();
    state_.ParamEditorOpen = false;
    state_.ParamFailure.clear();
}

void ParamEditor::RefreshParameterGrid() {
    for (int reg = 1; reg <= kMeterRegisterCount; ++reg) {
        // A value of another meter, kept from before the selection changed, is not shown.
        const bool selectedMeters =
            parameterStore_.Text(kStoreMeterCol, reg) == NumberText(state_.SelectedMeterNo);
        const bool readSinceLoad =
            NumberPrefix(parameterStore_.Text(kStoreReadCol, reg)) > readsBeforeLoad_;
        const QString stored =
            selectedMeters && readSinceLoad ? parameterStore_.Text(kStoreValueCol, reg) : QString();
        // Kept even when empty: Click reads this snapshot, not the store that polling keeps
        // rewriting.
        shownStore_[static_cast<std::size_t>(reg - 1)] = stored;
        if (stored.isEmpty()) {
            sprdMap.SetText(kParamValueCol, reg, QString());
        } else if (const std::optional<QString> text = RegisterValueText(reg, stored)) {
            sprdMap.SetText(kParamValueCol, reg, *text);
        }
    }
}

const QString& ParamEditor::ShownStoreText(int reg) const {
    return shownStore_.at(static_cast<std::size_t>(reg - 1));
}

ParamClick ParamEditor::Click(int col, int row) {
    // Clicks on other columns or on the caption row give an empty ParamClick and leave ParamRow
    // unchanged.
    if (col != kParamValueCol || row < 1 || row > kMeterRegisterCount) return {};
    state_.ParamRow = row;
    switch (const RegisterEditor editor = RegisterRowOf(row).editor) {
        case RegisterEditor::NotSupported:
            return {QStringLiteral("Do not support from this program."), std::nullopt};
        case RegisterEditor::ReadOnly:
            return {QStringLiteral("Read Only Area."), std::nullopt};
        default:
            // A dialog starts from the meter's own value, and the input range also needs its
            // input type: without them OK would write a value the meter never had.
            if (ShownStoreText(row).isEmpty()) {
                return {NotReadMessage(row, state_.SelectedMeterNo), std::nullopt};
            }
            if (editor == RegisterEditor::InputRange &&
                ShownStoreText(InputTypeRegister).isEmpty()) {
                return {InputTypeNotReadMessage(state_.SelectedMeterNo), std::nullopt};
            }
            // ParamValue is set only when a dialog is returned.
            state_.ParamValue = StoredRegisterValue(ShownStoreText(row));
            return {QString(), editor};
    }
}

void ParamEditor::tmrRefresh_Timer() {
    // One-shot: stopped first, so each request from the engine runs one refresh.
    tmrRefresh_->Stop();
    RefreshParameterGrid();
    // The failure is cleared as it is taken, so each one is shown at most once.
    const QString failure = std::exchange(state_.ParamFailure, QString());
    if (!failure.isEmpty() && ShowMessage) ShowMessage(failure);
}

}  // namespace zq7
