/*
 * Sends read and write requests over the serial link. The frame builders supply the bytes, and
 * Send logs them, arms the reply timer and writes them. When the port settings ask for it, RTS is
 * raised around the write.
 */
#include "monitor/core/MeterRequests.h"

#include <QByteArray>

#include "common/time/Timer.h"
#include "monitor/core/CommDataView.h"
#include "monitor/core/Frames.h"
#include "monitor/core/PortSettings.h"
#include "monitor/serial/SerialLink.h"

namespace zq7 {
namespace {

bool Send(const RequestLine& line, const QByteArray& frame) {
    LogCommFrame(line.commData, frame, QStringLiteral("SEND"));
    if (!line.link.IsOpen()) return false;
    // The time-out is armed before the write, so a reply that arrives during the write already
    // finds it running.
    line.replyTimer.Start();
    SetRTS(line, true);
    const bool written = line.link.Write(frame);
    // RTS is dropped whether or not the write succeeded.
    SetRTS(line, false);
    return written;
}

}  // namespace

bool SendReadRequest(const RequestLine& line, std::int32_t meter, std::int32_t reg) {
    return Send(line, ReadRequestFrame(meter, reg));
}

bool SendWriteRequest(const RequestLine& line, std::int32_t meter, std::int32_t reg,
                      std::int32_t value) {
    return Send(line, WriteRequestFrame(meter, reg, value));
}

void SetRTS(const RequestLine& line, bool on) {
    if (line.port.PortRTSControl != QLatin1String("ON")) return;
    if (!on) line.link.Write(QByteArray(1, '\0'));
    line.link.SetRts(on);
}

}  // namespace zq7
