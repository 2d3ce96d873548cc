#include "monitor/core/ParamEditor.h"

#include "common/time/Timer.h"
#include "monitor/core/MeterGrids.h"
#include "monitor/core/MonitorState.h"

namespace zq7 {
namespace {

constexpr int kHiddenRegister = 9;

bool IsReadOnly(int reg) {
    return reg == PresentValueRegister || reg == InputTypeRegister;
}

}  // namespace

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
    RefreshParameterGrid();
    state_.PendingCommand = ParamSweepCommand(1);
    state_.ParamEditorOpen = true;
}

void ParamEditor::Unload() {
    tmrRefresh_->Stop();
    state_.ParamEditorOpen = false;
}

void ParamEditor::RefreshParameterGrid() {
    for (int reg = 1; reg <= kMeterRegisterCount; ++reg) {
        const QString stored = parameterStore_.Text(kStoreValueCol, reg);
        shownStore_[static_cast<std::size_t>(reg - 1)] = stored;
        if (const std::optional<QString> text = RegisterValueText(reg, stored)) {
            sprdMap.SetText(kParamValueCol, reg, *text);
        }
    }
}

const QString& ParamEditor::ShownStoreText(int reg) const {
    return shownStore_.at(static_cast<std::size_t>(reg - 1));
}

ParamClick ParamEditor::Click(int col, int row) {
    if (col != kParamValueCol || row < 1 || row > kMeterRegisterCount) return {};
    state_.ParamRow = row;
    switch (const RegisterEditor editor = RegisterRowOf(row).editor) {
        case RegisterEditor::NotSupported:
            return {QStringLiteral("Do not support from this program."), std::nullopt};
        case RegisterEditor::ReadOnly:
            return {QStringLiteral("Read Only Area."), std::nullopt};
        default:
            state_.ParamValue = StoredRegisterValue(ShownStoreText(row));
            return {QString(), editor};
    }
}

void ParamEditor::tmrRefresh_Timer() {
    tmrRefresh_->Stop();
    RefreshParameterGrid();
}

}  // namespace zq7
