#pragma once

#include <cstdint>

namespace zq7 {

class Grid;
class SerialLink;
class Timer;
struct PortSettings;

// What a request travels through: the port, the reply time-out and the comm data view, and the
// port settings whose RTS control is read at every send.
struct RequestLine {
    SerialLink& link;
    Timer& replyTimer;
    Grid& commData;
    const PortSettings& port;
};

// The send steps of both requests: the frame is logged in the comm data view even when the port is
// closed; only on an open port is the reply time-out started (a running one keeps its countdown)
// and the frame written between SetRTS(true) and SetRTS(false). True when the frame was written.
bool SendReadRequest(const RequestLine& line, std::int32_t meter, std::int32_t reg);
bool SendWriteRequest(const RequestLine& line, std::int32_t meter, std::int32_t reg,
                      std::int32_t value);

// Only with PortRTSControl exactly "ON": switching off first writes one 0x00 byte, so that the
// line is dropped after the frame has left.
void SetRTS(const RequestLine& line, bool on);

}  // namespace zq7
