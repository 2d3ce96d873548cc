// One polling exchange (reply in, next request out) through the real main window, with the comm
// data view hidden (the operator's usual state) and shown. Besides the CPU time of an exchange it
// reports the gap between a reply's arrival and the next request leaving, less the 50 ms of the
// send timer (the timers run on a manual clock).
#include "monitor/ui/frmZQ7_Main.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <utility>

#include "common/files/ProgramFolder.h"
#include "common/time/ManualClock.h"
#include "monitor/core/MonitorSession.h"
#include "monitor/core/PollingEngine.h"
#include "support/ManualClockLink.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

// A meter that answers every read at once with a good reply of 19 bytes; the gather moves the
// manual clock on like a blocked thread.
class AnsweringLink final : public zq7::test::ManualClockLink {
public:
    using ManualClockLink::ManualClockLink;

    bool Write(const QByteArray& bytes) override {
        if (bytes.size() != 7) return true;  // the 0x00 that drops RTS
        lastRequestAt = SteadyClock::now();
        // STX, meter, "R", "OK", -1999.9 with one decimal, no flag set, ETX.
        input_ = QByteArray("\x02") + bytes.mid(1, 2) + "ROK-2019999" + "0000" + "\x03";
        return true;
    }

    void ReplyArrives() { emit DataReceived(); }

    SteadyClock::time_point lastRequestAt;
};

// state.range(0): 1 shows the comm data view.
void BM_PollingExchange(benchmark::State& state) {
    QTemporaryDir dir;
    zq7::ManualClock clock(45000.0);
    AnsweringLink link(clock);
    zq7::frmZQ7_Main window(zq7::ProgramFolder(dir.path()),
                            zq7::frmZQ7_Main::Services{clock, clock, clock, link});
    window.show();
    if (state.range(0) != 0) window.findChild<QAction*>("mHelpCommDataView")->trigger();
    window.findChild<QAction*>("mOnlinePortOpen")->trigger();
    // The scan's request and reply; then the window is online and polls.
    clock.AdvanceMs(zq7::PollingEngine::kSendIntervalMs);
    link.ReplyArrives();
    clock.AdvanceMs(zq7::PollingEngine::kSendIntervalMs);
    QApplication::processEvents();
    if (!window.Session().State().CommEstablished) state.SkipWithError("the meter did not answer the scan");

    double gapUs = 0;
    for (auto _ : state) {
        const auto arrived = SteadyClock::now();
        link.ReplyArrives();
        clock.AdvanceMs(zq7::PollingEngine::kSendIntervalMs);
        gapUs += std::chrono::duration<double, std::micro>(link.lastRequestAt - arrived).count();
        // What the event loop does between two exchanges: layout and painting.
        QApplication::processEvents();
    }
    state.counters["gap_us"] = benchmark::Counter(gapUs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PollingExchange)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(3);

}  // namespace
