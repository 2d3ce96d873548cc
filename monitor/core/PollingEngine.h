#pragma once

#include <QByteArray>
#include <QMetaObject>
#include <QString>

#include <cstdint>
#include <memory>

#include "common/time/Timer.h"

namespace zq7 {

class EngineHost;
class Grid;
class MeterGrids;
class SerialLink;
struct MonitorState;

// The whole conversation with the meters from Port Open to Port Close: the connection scan, the
// polling of the answering meters and the parameter reads and writes queued in between. Three
// handlers drive it: the send tick (tmrSend), the data-received event of the link and the reply
// time-out (tmrRecvErr). At most one request is outstanding, and only a reply that names its
// meter and kind answers it: any other reply is only shown in the comm data view.
class PollingEngine {
public:
    static constexpr int kSendIntervalMs = 50;
    static constexpr int kReplyTimeoutMs = 1000;
    static constexpr int kGatherMs = 50;
    static constexpr int kReadBackPauseMs = 500;
    static constexpr int kMaxReplyBytes = 512;

    // Creates tmrSend and tmrRecvErr and sets the state's control references (CommControl,
    // ReplyTimer, CommDataGrid) until it is destroyed. Listens to the link's LinkLost itself; the
    // owner connects the link's DataReceived to OnDataReceived.
    PollingEngine(MonitorState& state, MeterGrids& grids, EngineHost& host, SerialLink& link,
                  Grid& sprdCommD, TimerFactory& timers, Waiter& waiter);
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

private:
    void SendByCommand(std::int32_t c, std::int32_t m);
    void Read(std::int32_t meter, std::int32_t reg);
    void Write(std::int32_t meter, std::int32_t reg, std::int32_t value);
    bool IsStray() const;
    void ReceiveChunk();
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
    Grid& sprdCommD_;
    Waiter& waiter_;
    std::unique_ptr<Timer> tmrSend_;
    std::unique_ptr<Timer> tmrRecvErr_;
    QMetaObject::Connection linkLost_;

    QByteArray RxBuffer;  // the reply being assembled, from its STX on; its size is RxLength
    // ReplyAddress of the request awaiting its answer; empty when none does (after its answer,
    // after its time-out, and before the first send).
    QByteArray outstanding_;
    std::int32_t addressedMeter_ = -1;  // the meter of the last request sent
    std::int32_t TimeoutCount = 0;  // time-outs and refusals since the last good reply
};

}  // namespace zq7
