#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QTemporaryDir>

#include <optional>
#include <set>
#include <vector>

#include "common/files/ProgramFolder.h"
#include "common/grid/Grid.h"
#include "common/time/ManualClock.h"
#include "monitor/core/CommDataView.h"
#include "monitor/core/MeterGrids.h"
#include "monitor/core/MonitorSession.h"
#include "monitor/core/MonitorState.h"
#include "monitor/core/PollingEngine.h"
#include "support/monitor/RecordingHost.h"
#include "support/monitor/Replies.h"
#include "support/monitor/ScriptedLink.h"

namespace zq7::test {

// The session's engine between a scripted link and a recording window, on a manual clock.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() {
        InitCommDataView(commView);
        state.Port.PortRTSControl = "OFF";
    }

    // Port Open with these used meters; the first send tick follows 50 ms later.
    void Open(const std::vector<std::int32_t>& meters) {
        state.SetUsedMeters(meters);
        grids.RemoveMeterRows();
        for (std::int32_t m : meters)
            grids.AddMeterRow(m);
        session.PortOpen();
        ASSERT_TRUE(session.IsPortOpen());
        ASSERT_TRUE(engine.tmrSend().IsActive());
    }

    std::size_t SentCount() const { return link.Requests().size(); }
    const QByteArray& LastRequest() const { return link.Requests().back().bytes; }
    std::int64_t LastRequestAt() const { return link.Requests().back().atMs; }

    // Moves the clock on until the next request goes out; false when none does within limitMs.
    bool AwaitRequest(int limitMs = 5000) {
        const std::size_t before = SentCount();
        for (int ms = 0; ms < limitMs && SentCount() == before; ++ms)
            clock.AdvanceMs(1);
        return SentCount() > before;
    }

    // The bytes arrive and raise the receive event.
    void Deliver(const QByteArray& bytes) {
        link.Arrive(bytes);
        engine.OnDataReceived();
    }

    // A good reply to the last request: a write reply to a write, else a read reply.
    void AnswerLastRequest(const QByteArray& valueField = "+3000000") {
        const QByteArray meter = LastRequest().mid(1, 2);
        Deliver(LastRequest()[3] == 'W' ? WriteReply(meter) : ReadReply(valueField, "0100", meter));
    }

    // "R18 05": the kind, the register and the meter of a request.
    static QString Describe(const QByteArray& request) {
        return QString::fromLatin1(request.mid(3, 3) + " " + request.mid(1, 2));
    }

    // Runs the conversation for a number of requests; silent meters never answer.
    QStringList Converse(int requests, const std::set<QByteArray>& silent = {}) {
        QStringList seen;
        for (int i = 0; i < requests && AwaitRequest(); ++i) {
            seen.append(Describe(LastRequest()));
            if (!silent.contains(LastRequest().mid(1, 2))) AnswerLastRequest();
        }
        return seen;
    }

    QString Sts(int row) const { return grids.sprdStatus.Text(kStatusStsCol, row); }
    Rgb StsBack(int row) const { return grids.sprdStatus.BackColor(kStatusStsCol, row); }
    QString ComSts(int row) const { return grids.sprdMonitoring.Text(kMonitorComStsCol, row); }
    QString Count(int col, int row) const { return grids.sprdCommCNT.Text(col, row); }

    QTemporaryDir folder;
    ManualClock clock{45000.0};
    RecordingHost host;
    ScriptedLink link{clock};
    MonitorSession session{ProgramFolder(folder.path()), {clock, clock, clock, link}, host};
    MonitorState& state = session.State();
    MeterGrids& grids = session.Grids();
    Grid& commView = session.CommData();
    PollingEngine& engine = session.Engine();
};

}  // namespace zq7::test
