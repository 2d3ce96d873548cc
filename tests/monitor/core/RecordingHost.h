#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include "monitor/core/EngineHost.h"

namespace zq7::test {

// Stands in for the main window: remembers what the engine showed and logs every call in order.
class RecordingHost : public EngineHost {
public:
    void SetStatusPanel(int panel, const QString& text) override {
        calls.append(QStringLiteral("panel%1 %2").arg(panel).arg(text));
        (panel == 3 ? panel3 : panel4) = text;
    }
    void SetPortOpenCaption(const QString& caption) override {
        calls.append(QStringLiteral("caption ") + caption);
        portOpenCaption = caption;
    }
    void SetOnlineState(bool on) override {
        calls.append(on ? "online" : "offline");
        online = on;
    }
    void CloseCommPort() override {
        calls.append("CloseCommPort");
        if (closeCommPort) closeCommPort();
    }
    void LightSendLamp() override { ++sendLamps; }
    void LightRecvLamp() override { ++recvLamps; }
    void SetMeterNoCaption(const QString& caption) override { meterNoCaption = caption; }
    void StartParameterRefresh() override { ++parameterRefreshes; }

    QStringList calls;
    QString panel3;
    QString panel4;
    QString portOpenCaption;
    bool online = false;
    QString meterNoCaption;
    int sendLamps = 0;
    int recvLamps = 0;
    int parameterRefreshes = 0;
    std::function<void()> closeCommPort;
};

}  // namespace zq7::test
