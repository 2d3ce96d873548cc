#pragma once

#include <QString>

namespace zq7 {

// What the polling engine does to the main window. frmZQ7_Main implements it; tests record it.
class EngineHost {
public:
    virtual ~EngineHost() = default;

    // Panel 3 ("OPEN"/"CLOSE") or panel 4 (messages) of StatusBar1.
    virtual void SetStatusPanel(int panel, const QString& text) = 0;
    // The caption of mOnlinePortOpen and of btnMenu(3).
    virtual void SetPortOpenCaption(const QString& caption) = 0;
    virtual void SetOnlineState(bool online) = 0;
    virtual void CloseCommPort() = 0;
    // shpSend back colour 255 and tmrBall_Send on.
    virtual void LightSendLamp() = 0;
    // shpRecv back colour &HFF00 and tmrBall_Recv on.
    virtual void LightRecvLamp() = 0;
    // The caption of lblMC_No: the selected meter's number.
    virtual void SetMeterNoCaption(const QString& caption) = 0;
    // Switches the parameter editor's one-shot tmrRefresh on.
    virtual void StartParameterRefresh() = 0;
};

}  // namespace zq7
