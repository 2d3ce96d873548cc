#include "monitor/core/MeterRequests.h"

#include <QByteArray>

#include "common/time/Timer.h"
#include "monitor/core/CommDataView.h"
#include "monitor/core/Frames.h"
#include "monitor/core/MonitorState.h"
#include "monitor/serial/SerialLink.h"

namespace zq7 {
namespace {

bool Send(MonitorState& state, const QByteArray& frame) {
    LogCommFrame(*state.CommDataGrid, frame, QStringLiteral("SEND"));
    if (!state.CommControl->IsOpen()) return false;
    state.ReplyTimer->Start();
    SetRTS(state, true);
    const bool written = state.CommControl->Write(frame);
    SetRTS(state, false);
    return written;
}

}  // namespace

bool SendReadRequest(MonitorState& state, std::int32_t meter, std::int32_t reg) {
    return Send(state, ReadRequestFrame(meter, reg));
}

bool SendWriteRequest(MonitorState& state, std::int32_t meter, std::int32_t reg,
                      std::int32_t value) {
    return Send(state, WriteRequestFrame(meter, reg, value));
}

void SetRTS(MonitorState& state, bool on) {
    if (state.Port.PortRTSControl != QLatin1String("ON")) return;
    if (!on) state.CommControl->Write(QByteArray(1, '\0'));
    state.CommControl->SetRts(on);
}

}  // namespace zq7
