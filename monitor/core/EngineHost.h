#pragma once

#include <QString>

namespace zq7 {

// What the polling engine asks of the session that runs it. MonitorSession implements it.
class EngineHost {
public:
    virtual ~EngineHost() = default;

    // Panel 4 (messages) of StatusBar1.
    virtual void SetStatusPanel(int panel, const QString& text) = 0;
    // The engine's stop closed the port.
    virtual void PortClosed() = 0;
    virtual void SetOnlineState(bool online) = 0;
    virtual void CloseCommPort() = 0;
    // The SEND lamp at every send tick.
    virtual void LightSendLamp() = 0;
    // The RECV lamp at every receive event.
    virtual void LightRecvLamp() = 0;
    // The caption of lblMC_No: the selected meter's number.
    virtual void SetMeterNoCaption(const QString& caption) = 0;
    // Switches the parameter editor's one-shot tmrRefresh on.
    virtual void StartParameterRefresh() = 0;
};

}  // namespace zq7
