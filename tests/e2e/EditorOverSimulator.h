#pragma once

#include <QByteArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/grid/Grid.h"
#include "common/time/QtTimers.h"
#include "monitor/core/CommDataView.h"
#include "monitor/core/EditorHost.h"
#include "monitor/core/MeterGrids.h"
#include "monitor/core/MonitorState.h"
#include "monitor/core/ParamEditor.h"
#include "monitor/core/PollingEngine.h"
#include "monitor/serial/QtSerialLink.h"
#include "support/MeterSimProcess.h"
#include "support/RunUntil.h"

namespace zq7::test {

// The monitor before Port Open: an empty comm data view, RTS control on and a grid row for each
// used meter.
inline void PrepareMonitor(MonitorState& state, MeterGrids& grids, Grid& commView,
                           const std::vector<std::int32_t>& meters) {
    InitCommDataView(commView);
    state.Port.PortRTSControl = "ON";
    state.SetUsedMeters(meters);
    for (std::int32_t m : meters)
        grids.AddMeterRow(m);
}

// The polling engine and the parameter editor against a simulated meter bank on a real
// pseudo-terminal.
class EditorOverSimulator : public ::testing::Test {
protected:
    static constexpr int kWaitMs = 15000;  // bound for phases that normally take a few seconds

    EditorOverSimulator(int port, QByteArray bank, std::vector<std::int32_t> meters)
        : port_(port), bank_(std::move(bank)), meters_(std::move(meters)) {}

    void SetUp() override {
        QString error;
        ASSERT_TRUE(sim.Start(folder.path(), port_, bank_, &error)) << error.toStdString();
        PrepareMonitor(state, grids, commView, meters_);
        QObject::connect(&link, &SerialLink::DataReceived, [this] { engine.OnDataReceived(); });
        host.editor = &editor;
    }

    // Port Open up to the end of the scan.
    void GoOnline() {
        ASSERT_TRUE(link.Open(port_, "9600,N,8,1").ok);
        ASSERT_TRUE(engine.StartScan());
        ASSERT_TRUE(RunUntil([&] { return host.online; }, kWaitMs));
    }
    // The refresh that the n-th request of the engine started has run.
    bool AwaitRefresh(int n) {
        return RunUntil(
            [&] { return host.parameterRefreshes >= n && !editor.tmrRefresh().IsActive(); },
            kWaitMs);
    }
    QString Shown(int reg) const { return editor.sprdMap.Text(kParamValueCol, reg); }

    QTemporaryDir folder;
    MeterSimProcess sim;
    MonitorState state;
    MeterGrids grids{state};
    Grid commView{1, 0};
    EditorHost host;
    QtSerialLink link{folder.path()};
    QtTimerFactory timers;
    SleepWaiter waiter;
    PollingEngine engine{state, grids, host, link, commView, timers, waiter};
    ParamEditor editor{state, grids.ParameterStore(), timers};

private:
    int port_;
    QByteArray bank_;
    std::vector<std::int32_t> meters_;
};

}  // namespace zq7::test
