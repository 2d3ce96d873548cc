/*
 * Stands in for the main window: remembers what the session showed and logs the port, panel and
 * online changes in order. Each override either appends to calls, keeps the latest value in a
 * public field, or bumps a counter, so a test can drive the session and then read these fields.
 * Only the port-open caption, the status panels and the online state go into calls. Everything
 * else keeps just its last value, so a test that needs the order of those calls cannot get it
 * here.
 */
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "monitor/core/MonitorView.h"

namespace zq7::test {

// Stands in for the main window: remembers what the session showed and logs the port, panel and
// online changes in order.
class RecordingHost : public MonitorView {
public:
    // Every panel is logged as "panel<n> <text>", but only panels 3 and 4 also keep their latest
    // text in a field.
    void SetStatusPanel(int panel, const QString& text) override {
        calls.append(QStringLiteral("panel%1 %2").arg(panel).arg(text));
        if (panel == 3) panel3 = text;
        if (panel == 4) panel4 = text;
    }
    void SetPortOpenCaption(const QString& caption) override {
        calls.append(QStringLiteral("caption ") + caption);
        portOpenCaption = caption;
    }
    void ShowOnlineState(bool on) override {
        calls.append(on ? "online" : "offline");
        online = on;
    }
    // From here on, calls are not logged: each only overwrites its field or counts.
    void EnableUsableMeterCommand(bool enabled) override { usableMeterCommand = enabled; }
    void SetMeterNoCaption(const QString& caption) override { meterNoCaption = caption; }
    void ShowSelectedMeter(const SelectedMeterDisplay& display) override { selected = display; }
    void SetGraphButtonCaption(const QString& caption) override { graphButton = caption; }
    void SetSaveButtonCaption(const QString& caption) override { saveButton = caption; }
    void LightSendLamp() override { ++sendLamps; }
    void LightRecvLamp() override { ++recvLamps; }
    void StartParameterRefresh() override { ++parameterRefreshes; }
    void ShowLogFailure(const QString& text) override { logFailure = text; }
    void ShowMessage(const QString& text) override { messages.append(text); }
    // The session reads the interval from the host, so a test sets graphInterval beforehand; it
    // starts as "1".
    QString GraphIntervalText() const override { return graphInterval; }
    void InitGraph() override { ++graphInits; }
    void ShowGraphPoints(const std::vector<double>& values, const QStringList& times) override {
        graphValues = values;
        graphTimes = times;
    }

    // The order here is the order the session called the logged methods, e.g. "caption …", "panel3
    // …", "online".
    QStringList calls;
    QString panel3;
    QString panel4;
    QString portOpenCaption;
    bool online = false;
    bool usableMeterCommand = false;
    QString meterNoCaption;
    SelectedMeterDisplay selected;
    QString graphButton;
    QString saveButton;
    int sendLamps = 0;
    int recvLamps = 0;
    int parameterRefreshes = 0;
    QStringList messages;
    QString logFailure;
    QString graphInterval = QStringLiteral("1");
    int graphInits = 0;
    std::vector<double> graphValues;
    QStringList graphTimes;
};

}  // namespace zq7::test
