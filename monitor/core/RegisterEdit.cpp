/*
 * Helpers of the register edit dialogs: they hold an entry text to its bounds, read it as a
 * number, and queue the write in the shared state.
 */
#include "monitor/core/RegisterEdit.h"

#include "common/text/NumberText.h"
#include "monitor/core/MonitorState.h"

namespace zq7 {

void QueueRegisterWrite(MonitorState& state, std::int32_t reg, std::int32_t value) {
    state.ParamWriteValue = value;
    state.PendingCommand = ParamWriteCommand(reg);
}

QString ClampEntryText(const QString& text, std::int32_t min, std::int32_t max) {
    QString clamped = text;
    // The second test runs on the text already clamped. For example, with bounds -99 and 99,
    // "-150" gives "-99".
    if (NumberPrefix(clamped) < min) clamped = NumberText(min);
    if (NumberPrefix(clamped) > max) clamped = NumberText(max);
    return clamped;
}

std::int32_t EntryValue(const QString& text) {
    return ReadInt32(text).value_or(0);
}

}  // namespace zq7
