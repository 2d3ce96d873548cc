#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "common/files/ProgramFolder.h"
#include "common/grid/Grid.h"
#include "common/time/Clock.h"
#include "common/time/QtTimers.h"
#include "monitor/core/CommDataView.h"
#include "monitor/core/DataLogger.h"
#include "monitor/core/MeterGrids.h"
#include "monitor/core/MonitorSession.h"
#include "monitor/core/MonitorState.h"
#include "monitor/core/ParamEditor.h"
#include "monitor/serial/QtSerialLink.h"
#include "support/MeterSimProcess.h"
#include "support/RunUntil.h"
#include "support/monitor/EditorHost.h"

namespace zq7::test {

// The monitor before Port Open on COM<port>: an empty comm data view, RTS control on and a grid
// row for each used meter.
inline void PrepareMonitor(MonitorState& state, MeterGrids& grids, Grid& commView, int port,
                           const std::vector<std::int32_t>& meters) {
    InitCommDataView(commView);
    state.Port.PortName = QStringLiteral("COM%1").arg(port);
    state.Port.PortRTSControl = "ON";
    state.SetUsedMeters(meters);
    for (std::int32_t m : meters)
        grids.AddMeterRow(m);
}

// The monitor's session and the parameter editor against a simulated meter bank on a real
// pseudo-terminal.
class EditorOverSimulator : public ::testing::Test {
protected:
    static constexpr int kWaitMs = 15000;  // bound for phases that normally take a few seconds

    EditorOverSimulator(int port, QByteArray bank, std::vector<std::int32_t> meters)
        : port_(port), bank_(std::move(bank)), meters_(std::move(meters)) {}

    void SetUp() override {
        QString error;
        ASSERT_TRUE(sim.Start(folder.path(), port_, bank_, &error)) << error.toStdString();
        PrepareMonitor(state, grids, commView, port_, meters_);
        host.editor = &editor;
    }

    // Runs the data logger once a second for ms into folder/data, files named late_<mm>.ZQ7;
    // returns that folder.
    QDir LogEverySecondFor(int ms) {
        state.SaveEnable = "Yes";
        state.SaveActive = true;
        state.SaveInterval = 1;
        state.SaveUnit = "sec";
        state.SaveFolder = folder.filePath("data");
        state.SaveFileName = "late";
        EXPECT_TRUE(QDir().mkpath(state.SaveFolder));
        DataLogger logger(state, grids, timeOfDay);
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] { logger.LoggingStep(link.IsOpen()); });
        tick.start(500);
        RunUntil([] { return false; }, ms);
        return QDir(state.SaveFolder);
    }

    // Port Open up to the end of the scan.
    void GoOnline() {
        session.PortOpen();
        ASSERT_TRUE(link.IsOpen());
        ASSERT_TRUE(RunUntil([&] { return host.online; }, kWaitMs));
    }
    // The refresh that the n-th request of the engine started has run.
    bool AwaitRefresh(int n, int limitMs = kWaitMs) {
        return RunUntil(
            [&] { return host.parameterRefreshes >= n && !editor.tmrRefresh().IsActive(); },
            limitMs);
    }
    QString Shown(int reg) const { return editor.sprdMap.Text(kParamValueCol, reg); }

    QTemporaryDir folder;
    MeterSimProcess sim;
    EditorHost host;
    QtSerialLink link{folder.path()};
    QtTimerFactory timers;
    SleepWaiter waiter;
    SystemClock timeOfDay;
    MonitorSession session{ProgramFolder(folder.path()), {timers, waiter, timeOfDay, link}, host};
    MonitorState& state = session.State();
    MeterGrids& grids = session.Grids();
    Grid& commView = session.CommData();
    ParamEditor editor{state, grids.ParameterStore(), timers};

private:
    int port_;
    QByteArray bank_;
    std::vector<std::int32_t> meters_;
};

}  // namespace zq7::test
