#pragma once

#include <QString>

#include <cstdint>

namespace zq7 {

struct MonitorState;

// OK of a register edit dialog: one write of value to register reg of the selected meter, queued
// for the send timer. The value is set before the command, so the send timer never takes the
// command without its value.
void QueueRegisterWrite(MonitorState& state, std::int32_t reg, std::int32_t value);

// The numeric entry held to its bounds: a text worth less than min becomes min's text, then one
// worth more than max becomes max's text; any other text stays as it was typed. An empty or
// non-numeric text is worth 0.
QString ClampEntryText(const QString& text, std::int32_t min, std::int32_t max);

// The whole number that OK writes for an entry text (0 when it does not read as one).
std::int32_t EntryValue(const QString& text);

}  // namespace zq7
