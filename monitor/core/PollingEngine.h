#pragma once

#include <QByteArray>
#include <QMetaObject>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "common/grid/Grid.h"
#include "common/time/Timer.h"
#include "monitor/core/MeterRequests.h"
#include "monitor/core/OwedReplies.h"

namespace zq7 {

class Clock;
class EngineHost;
class MeterGrids;
class SerialLink;
struct MonitorState;

// The whole conversation with the meters from Port Open to Port Close: the connection scan, the
// polling of the answering meters and the parameter reads and writes queued in between. Three
// handlers drive it: the send tick (tmrSend), the data-received event of the link and the reply
// time-out (tmrRecvErr). At most one request is outstanding. A request that times out goes out
// again unchanged, so a meter is sent copies of one request of a kind only until none of them can
// be answered any more (OwedReplies): a reply of its meter and kind answers the request in progress
// whichever copy it answers. Any other reply, and bytes outside a frame, are only shown in the comm
// data view. A meter that may still answer an earlier, different request is not asked: the poll
// passes its turn to the next answering meter, and the scan and the selected meter's exchanges wait
// for it.
class PollingEngine {
public:
    static constexpr int kSendIntervalMs = 50;
    static constexpr int kReplyTimeoutMs = 1000;
    static constexpr int kGatherMs = 50;
    static constexpr int kReadBackPauseMs = 500;
    static constexpr int kMaxReplyBytes = 512;

    // Creates tmrSend, tmrRecvErr and the comm data view. Listens to the link's LinkLost itself;
    // the owner connects the link's DataReceived to OnDataReceived.
    PollingEngine(MonitorState& state, MeterGrids& grids, EngineHost& host, SerialLink& link,
                  const Clock& clock, TimerFactory& timers, Waiter& waiter);
    ~PollingEngine();
    PollingEngine(const PollingEngine&) = delete;
    PollingEngine& operator=(const PollingEngine&) = delete;

    // Port Open's hand-over once the port is open: a queued code is dropped, the scan starts at
    // the first used meter with nothing selected, and the first tick follows 50 ms later. False,
    // starting nothing, without a used meter.
    bool StartScan();
    // CloseCommPort's first step: no further send tick.
    void StopSending();

    void OnSendTick();
    void OnDataReceived();
    void OnReplyTimeout();
    // The device failed or vanished: the stop runs and panel 4 shows the description.
    void OnLinkLost(const QString& description);

    Timer& tmrSend() { return *tmrSend_; }
    Timer& tmrRecvErr() { return *tmrRecvErr_; }
    // sprdCommD: every frame sent and every chunk received.
    Grid& CommData() { return sprdCommD_; }

private:
    // A request as the line carries it: the meter, the kind and the register.
    struct Addressed {
        std::int32_t meter = 0;
        OwedReplies::Request request;
    };
    std::optional<Addressed> RequestOf(std::int32_t c, std::int32_t m) const;
    std::int64_t NowMs() const;
    void SendByCommand(std::int32_t c, std::int32_t m);
    // The polled meter may still answer another request: it is asked the one it owes when it has
    // answered none of its copies yet, else its turn passes. False when nothing is to be sent now.
    bool ResolvePollRequest(std::int32_t& c, std::int32_t m);
    void PassTurn();
    // The first poll code of the turn of the meter at index.
    std::int32_t TurnCommand(std::int32_t index) const;
    void StartBuffer(const QByteArray& bytes);
    // The reply's meter and kind are known: whether it answers the request in progress.
    void ClassifyReply();
    bool IsStray() const;
    void RunStop();
    void HandleGoodReply();
    void SequenceAfterGoodReply(std::int32_t c);
    void HandleBadReply();
    void HandleRefusedReply();
    void DropScannedMeter();
    // A time-out or a refusal: the third in a row gives the request up. False when that ended
    // the scan without an answering meter and closed the port.
    bool CountFailure(bool refused);
    void GiveUpRequest(bool refused);
    void MarkNg(int row);
    // The row of the meter the request went to, where its outcome is marked and counted.
    int Row() const;

    MonitorState& state_;
    MeterGrids& grids_;
    EngineHost& host_;
    SerialLink& link_;
    const Clock& clock_;
    Waiter& waiter_;
    std::unique_ptr<Timer> tmrSend_;
    std::unique_ptr<Timer> tmrRecvErr_;
    Grid sprdCommD_;
    RequestLine line_;
    QMetaObject::Connection linkLost_;

    QByteArray RxBuffer;  // the reply being assembled, from its STX on; its size is RxLength
    // The reply in RxBuffer is one of the meter and kind of the request in progress.
    bool rxAnswers_ = false;
    // The request awaiting its answer; none after its answer, after its time-out and before the
    // first send.
    std::optional<Addressed> inFlight_;
    // The send tick waits until the meter of the request in progress may be asked.
    bool waiting_ = false;
    // What went out is the read its meter owed, not the request in progress.
    bool substituted_ = false;
    OwedReplies owed_;
    std::int32_t addressedMeter_ = -1;  // the meter of the last request
    // Meters, by number, whose turn passed when their present value was due: their next turn
    // reads it first.
    std::array<bool, 100> valueFirst_{};
    // Time-outs and refusals of the request in progress since its meter last answered.
    std::int32_t TimeoutCount = 0;
};

}  // namespace zq7
