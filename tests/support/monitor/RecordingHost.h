/*
 * Acts as the main window for the session's tests and keeps what the session last showed it in
 * public fields. Only port, panel and online changes are also logged to calls, in order, as texts
 * such as "panel3 …", "port open" or "offline". The lamps, parameter refreshes and graph starts
 * are counted instead.
 */
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "monitor/core/MonitorView.h"

namespace zq7::test {

// Stands in for the main window: remembers what the session showed and logs the port, panel and
// online changes in order.
class RecordingHost : public MonitorView {
public:
    void SetStatusPanel(int panel, const QString& text) override {
        calls.append(QStringLiteral("panel%1 %2").arg(panel).arg(text));
        // Only panels 3 and 4 keep their last text; the other panels show up only in calls.
        if (panel == 3) panel3 = text;
        if (panel == 4) panel4 = text;
    }
    void ShowPortOpen(bool open) override {
        calls.append(open ? "port open" : "port closed");
        portOpen = open;
    }
    void ShowOnlineState(bool on) override {
        calls.append(on ? "online" : "offline");
        online = on;
    }
    void EnableUsableMeterCommand(bool enabled) override { usableMeterCommand = enabled; }
    void SetMeterNoCaption(const QString& caption) override { meterNoCaption = caption; }
    void ShowSelectedMeter(const SelectedMeterDisplay& display) override { selected = display; }
    void ShowGraphStarted(bool started) override { graphStarted = started; }
    void ShowSaving(bool on) override { saving = on; }
    // Each lamp lighting adds one, so a test can compare counts before and after a step.
    void LightSendLamp() override { ++sendLamps; }
    void LightRecvLamp() override { ++recvLamps; }
    void StartParameterRefresh() override { ++parameterRefreshes; }
    void ShowLogFailure(const LogFailure& failure) override { logFailure = failure; }
    void ShowDeviceLost(const std::optional<QString>& description) override {
        deviceLost = description;
    }
    // Every message is kept in order, while the other outputs keep only their last value.
    void ShowMessage(const QString& text) override { messages.append(text); }
    // The test sets graphInterval to choose what the session reads back as the graph interval,
    // which is "1" by default.
    QString GraphIntervalText() const override { return graphInterval; }
    void InitGraph() override { ++graphInits; }
    void ShowGraphPoints(const std::vector<double>& values, const QStringList& times) override {
        graphValues = values;
        graphTimes = times;
    }

    QStringList calls;
    QString panel3;
    QString panel4;
    std::optional<bool> portOpen;  // nullopt: never told
    bool online = false;
    bool usableMeterCommand = false;
    QString meterNoCaption;
    SelectedMeterDisplay selected;
    // Stays nullopt until the session calls ShowGraphStarted, just as saving does until
    // ShowSaving.
    std::optional<bool> graphStarted;
    std::optional<bool> saving;
    int sendLamps = 0;
    int recvLamps = 0;
    int parameterRefreshes = 0;
    QStringList messages;
    LogFailure logFailure;
    // ShowDeviceLost may itself pass nullopt, so nullopt here does not show whether it was called.
    std::optional<QString> deviceLost;
    QString graphInterval = QStringLiteral("1");
    int graphInits = 0;
    std::vector<double> graphValues;
    QStringList graphTimes;
};

}  // namespace zq7::test
