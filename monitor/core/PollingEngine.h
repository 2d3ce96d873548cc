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
// time-out (tmrRecvErr). At most one request is outstanding.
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
    void ReceiveChunk();
    void RunStop();
    void HandleGoodReply();
    void SequenceAfterGoodReply(std::int32_t c);
    void HandleBadReply();
    void HandleRefusedReply();
    void DropScannedMeter();
    void GiveUpRequest();
    void MarkNg(int row);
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
    std::int32_t TimeoutCount = 0;
};

}  // namespace zq7
