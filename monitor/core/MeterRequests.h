#pragma once

#include <cstdint>

namespace zq7 {

struct MonitorState;

// The send steps of both requests, through the state's CommControl, ReplyTimer and CommDataGrid:
// the frame is logged in the comm data view even when the port is closed; only on an open port is
// the reply time-out started (a running one keeps its countdown) and the frame written between
// SetRTS(true) and SetRTS(false). True when the frame was written.
bool SendReadRequest(MonitorState& state, std::int32_t meter, std::int32_t reg);
bool SendWriteRequest(MonitorState& state, std::int32_t meter, std::int32_t reg,
                      std::int32_t value);

// Only with PortRTSControl exactly "ON": switching off first writes one 0x00 byte, so that the
// line is dropped after the frame has left.
void SetRTS(MonitorState& state, bool on);

}  // namespace zq7
