#include "monitor/core/PollingEngine.h"

#include "common/grid/Grid.h"
#include "common/text/NumberText.h"
#include "common/time/Clock.h"
#include "monitor/core/CommDataView.h"
#include "monitor/core/EngineHost.h"
#include "monitor/core/Frames.h"
#include "monitor/core/MeterGrids.h"
#include "monitor/core/MeterRequests.h"
#include "monitor/core/MonitorState.h"
#include "monitor/core/ReplyDecoding.h"
#include "monitor/serial/SerialLink.h"

#include <cmath>

namespace zq7 {
namespace {

constexpr int kMessagePanel = 4;
constexpr int kTimeoutsToGiveUp = 3;
// STX, the meter's two digits and the kind.
constexpr int kReplyAddressEnd = 4;
constexpr double kMsPerDay = 86400000.0;

bool IsPollCommand(std::int32_t c) {
    return c == PollValueCommand || c == PollRangeCommand;
}

}  // namespace

PollingEngine::PollingEngine(MonitorState& state, MeterGrids& grids, EngineHost& host,
                             SerialLink& link, const Clock& clock, TimerFactory& timers,
                             Waiter& waiter)
    : state_(state),
      grids_(grids),
      host_(host),
      link_(link),
      clock_(clock),
      waiter_(waiter),
      tmrSend_(timers.CreateTimer(kSendIntervalMs)),
      tmrRecvErr_(timers.CreateTimer(kReplyTimeoutMs)),
      sprdCommD_(0, 0),
      line_{link_, *tmrRecvErr_, sprdCommD_, state_.Port} {
    tmrSend_->SetHandler([this] { OnSendTick(); });
    tmrRecvErr_->SetHandler([this] { OnReplyTimeout(); });
    linkLost_ = QObject::connect(&link_, &SerialLink::LinkLost,
                                 [this](const QString& description) { OnLinkLost(description); });
}

PollingEngine::~PollingEngine() {
    QObject::disconnect(linkLost_);
}

bool PollingEngine::StartScan() {
    if (!state_.HasUsedMeters()) return false;
    state_.PendingCommand = 0;
    state_.NextMeterIndex = -1;
    state_.SelectedMeterNo = 0;
    state_.CurrentMeterIndex = 0;
    state_.CurrentCommand = ScanCommand;
    // What a meter owed before Port Close may still come: it is owed as before.
    inFlight_.reset();
    waiting_ = false;
    valueFirst_.fill(false);
    tmrSend_->Start();
    return true;
}

void PollingEngine::StopSending() {
    tmrSend_->Stop();
}

int PollingEngine::Row() const {
    const int row = grids_.MeterRow(addressedMeter_);
    return row > 0 ? row : state_.CurrentMeterIndex + 1;
}

void PollingEngine::OnSendTick() {
    tmrSend_->Stop();
    if (state_.PortCloseRequest) {
        RunStop();
        return;
    }
    if (state_.NextMeterIndex >= 0) {
        state_.CurrentMeterIndex = state_.NextMeterIndex;
        state_.NextMeterIndex = -1;
    }
    // The list can only lose the polled index when it was rebuilt under a running poll, or when
    // no meter answers any more: nothing is left to address.
    if (!state_.IsMeterIndex(state_.CurrentMeterIndex)) {
        RunStop();
        return;
    }
    const std::int32_t m = state_.MeterNumbers[static_cast<std::size_t>(state_.CurrentMeterIndex)];
    if (state_.PendingCommand > 0) {
        // Codes queued by other windows wait for no scan: while it runs they are dropped. The 18
        // that the scan's own end queues is taken.
        const bool scanRuns = state_.CurrentCommand == ScanCommand;
        const bool scanCode =
            state_.PendingCommand == ScanCommand || state_.PendingCommand == PollValueCommand;
        if (!scanRuns || scanCode) {
            state_.CurrentCommand = state_.PendingCommand;
            TimeoutCount = 0;  // a new exchange
        }
        state_.PendingCommand = 0;
    }
    // The editor's sweep ends with the editor; 119 alone is the read of a newly selected meter.
    if (IsParamSweepCommand(state_.CurrentCommand) &&
        state_.CurrentCommand != ParamSweepCommand(InputTypeRegister) && !state_.ParamEditorOpen) {
        state_.CurrentCommand = PollValueCommand;
    }
    SendByCommand(state_.CurrentCommand, m);
}

std::optional<PollingEngine::Addressed> PollingEngine::RequestOf(std::int32_t c,
                                                                 std::int32_t m) const {
    const std::int32_t selected = state_.SelectedMeterNo;
    if (IsReadBackCommand(c)) return Addressed{selected, {'R', c}};
    if (c == PollValueCommand || c == ScanCommand) return Addressed{m, {'R', c}};
    if (c == PollRangeCommand) return Addressed{m, {'R', RangeRegister}};
    if (IsParamSweepCommand(c)) return Addressed{selected, {'R', c - 100}};
    if (IsParamWriteCommand(c)) return Addressed{selected, {'W', c - 200}};
    return std::nullopt;
}

std::int64_t PollingEngine::NowMs() const {
    return std::llround(clock_.Now() * kMsPerDay);
}

void PollingEngine::SendByCommand(std::int32_t c, std::int32_t m) {
    if (IsPollCommand(c) && !ResolvePollRequest(c, m)) {
        tmrSend_->Start();
        return;
    }
    std::optional<Addressed> request = RequestOf(c, m);
    if (!request) return;
    const std::int64_t now = NowMs();
    if (request->meter != addressedMeter_) TimeoutCount = 0;
    addressedMeter_ = request->meter;
    substituted_ = false;
    const char kind = request->request.kind;
    if (!owed_.MayAsk(request->meter, request->request, now)) {
        if (kind == 'R' && owed_.NeverAnswered(request->meter, kind, now)) {
            // A meter that has answered none of the reads it owes is asked that read again first:
            // whichever copy it answers, the value is that register's.
            request->request = *owed_.Owed(request->meter, kind, now);
            substituted_ = true;
        } else {
            // The scan and the selected meter's exchanges wait for the meter. One that answers
            // what it owes is waited on for as long as its lateness says; a write that has not
            // been answered is given the reply time-out, as if asked.
            if (owed_.NeverAnswered(request->meter, kind, now)) {
                tmrRecvErr_->Start();
            } else {
                tmrRecvErr_->Stop();
            }
            waiting_ = true;
            tmrSend_->Start();
            return;
        }
    }
    // The time-out of a request runs from its sending, not from the wait before it.
    if (waiting_) tmrRecvErr_->Stop();
    waiting_ = false;
    StartBuffer({});
    host_.LightSendLamp();
    const std::int32_t reg = request->request.reg;
    bool written = false;
    if (request->request.kind == 'W') {
        // Until the read-back, nobody knows whether the meter took the value.
        grids_.ForgetParameter(reg);
        written = SendWriteRequest(line_, request->meter, reg, state_.ParamWriteValue);
    } else {
        if (IsReadBackCommand(c) && !substituted_) waiter_.Wait(kReadBackPauseMs);
        written = SendReadRequest(line_, request->meter, reg);
    }
    // A request that never reached the line is owed nothing and answered by nothing.
    if (!written) return;
    owed_.Sent(request->meter, request->request, NowMs());
    inFlight_ = request;
}

bool PollingEngine::ResolvePollRequest(std::int32_t& c, std::int32_t m) {
    const std::int64_t now = NowMs();
    const std::optional<OwedReplies::Request> owed = owed_.Owed(m, 'R', now);
    if (!owed || *owed == RequestOf(c, m)->request) return true;
    // Asking again what it owes is safe whichever copy answers: a meter that has answered none of
    // its copies is asked nothing else, so that it is polled as soon as it answers again.
    const bool pollRequest = owed->reg == PresentValueRegister || owed->reg == RangeRegister;
    if (pollRequest && owed_.NeverAnswered(m, 'R', now)) {
        c = owed->reg == PresentValueRegister ? PollValueCommand : PollRangeCommand;
        state_.CurrentCommand = c;
        return true;
    }
    PassTurn();
    return false;
}

void PollingEngine::PassTurn() {
    const std::int32_t m = state_.MeterNumbers[static_cast<std::size_t>(state_.CurrentMeterIndex)];
    if (state_.CurrentCommand == PollValueCommand) valueFirst_[static_cast<std::size_t>(m)] = true;
    const std::int32_t next = state_.FindRespondingMeter(state_.CurrentMeterIndex + 1);
    state_.CurrentMeterIndex = next >= 0 ? next : state_.FindRespondingMeter(0);
    state_.CurrentCommand = TurnCommand(state_.CurrentMeterIndex);
}

std::int32_t PollingEngine::TurnCommand(std::int32_t index) const {
    if (!state_.IsMeterIndex(index)) return PollRangeCommand;
    const std::int32_t m = state_.MeterNumbers[static_cast<std::size_t>(index)];
    return valueFirst_[static_cast<std::size_t>(m)] ? PollValueCommand : PollRangeCommand;
}

void PollingEngine::RunStop() {
    tmrSend_->Stop();
    inFlight_.reset();
    waiting_ = false;
    if (link_.IsOpen()) link_.Close();
    host_.PortClosed();
    host_.SetOnlineState(false);
    host_.SetStatusPanel(kMessagePanel, QString());
}

void PollingEngine::OnDataReceived() {
    if (!link_.IsOpen()) return;
    host_.LightRecvLamp();
    const QByteArray chunk = link_.GatherFor(kGatherMs);
    LogCommFrame(sprdCommD_, chunk, QStringLiteral("RECV"));
    // A device lost during the gather: its LinkLost runs the stop.
    if (!link_.IsOpen()) return;
    if (state_.PortCloseRequest) {
        RunStop();
        return;
    }
    for (const char b : chunk) {
        if (b == STX) {
            StartBuffer(QByteArray(1, b));
            continue;
        }
        // Bytes outside a frame, such as line noise, are no reply of any meter: they answer and
        // settle nothing.
        if (RxBuffer.isEmpty()) continue;
        RxBuffer.append(b);
        if (RxBuffer.size() == kReplyAddressEnd) ClassifyReply();
        if (IsStray()) {
            // A reply that answers nothing in progress, such as a late one: it is neither
            // counted nor judged, and the time-out of the request runs on.
            if (b == ETX || RxBuffer.size() > kMaxReplyBytes) StartBuffer({});
        } else if (b == ETX) {
            if (!ValidateReply(RxBuffer) || !RxBuffer.contains("OK")) {
                HandleBadReply();
                return;
            }
            if (inFlight_->request.kind == 'R' && !HasReplyValue(RxBuffer)) {
                // A value that cannot be read: nothing is marked or counted, and it is asked again.
                inFlight_.reset();
                link_.ClearInput();
                tmrSend_->Start();
                return;
            }
            HandleGoodReply();
        } else if (RxBuffer.contains("NG") || RxBuffer.size() > kMaxReplyBytes) {
            HandleRefusedReply();
            return;
        }
    }
}

void PollingEngine::StartBuffer(const QByteArray& bytes) {
    RxBuffer = bytes;
    rxAnswers_ = false;
}

void PollingEngine::ClassifyReply() {
    const std::int32_t meter = ReplyMeter(RxBuffer);
    if (meter < 0) return;
    const char kind = RxBuffer[kReplyAddressEnd - 1];
    // Every reply of a meter settles a copy it owes, whichever request is in progress.
    const std::optional<OwedReplies::Request> answered = owed_.Answered(meter, kind, NowMs());
    rxAnswers_ = inFlight_ && inFlight_->meter == meter && answered == inFlight_->request;
}

bool PollingEngine::IsStray() const {
    // Until its address is read, a frame answers nothing.
    return !rxAnswers_ || !inFlight_;
}

void PollingEngine::HandleGoodReply() {
    const int r = Row();
    const std::int32_t reg = inFlight_->request.reg;
    inFlight_.reset();
    grids_.sprdStatus.SetText(kStatusStsCol, r, QStringLiteral("OK"));
    grids_.sprdStatus.SetBackColor(kStatusStsCol, r, kStatusOkBack);
    grids_.sprdMonitoring.SetText(kMonitorComStsCol, r, QStringLiteral("OK"));
    tmrRecvErr_->Stop();
    MeterGrids::CountInCell(grids_.sprdCommCNT, kCountOkCol, r);
    TimeoutCount = 0;
    if (substituted_) {
        // The read the meter owed: its value is taken, and the request in progress goes out
        // once nothing else can answer it.
        if (reg == PresentValueRegister) {
            grids_.UpdateMonitorRow(RxBuffer);
        } else {
            grids_.StoreRegisterValue(reg, RxBuffer);
        }
    } else {
        SequenceAfterGoodReply(state_.CurrentCommand);
    }
    if (state_.CurrentCommand > 0) tmrSend_->Start();
}

void PollingEngine::SequenceAfterGoodReply(std::int32_t c) {
    if (c == ScanCommand) {
        // A list rebuilt under the scan: the next send tick finds nothing to address and stops.
        if (!state_.IsMeterIndex(state_.CurrentMeterIndex)) return;
        const auto index = static_cast<std::size_t>(state_.CurrentMeterIndex);
        if (state_.SelectedMeterNo == 0) state_.CommEstablished = true;
        state_.MeterResponding[index] = true;
        state_.SelectedMeterNo = state_.MeterNumbers[index];
        host_.SetMeterNoCaption(NumberText(state_.SelectedMeterNo));
        grids_.StoreRegisterValue(InputTypeRegister, RxBuffer);
        state_.CurrentMeterIndex = state_.NextCyclicIndex();
        if (state_.CurrentMeterIndex != 0) {
            state_.PendingCommand = ScanCommand;
        } else {
            host_.SetStatusPanel(kMessagePanel, QString());
            host_.SetOnlineState(true);
            state_.CurrentMeterIndex = state_.FindRespondingMeter(0);
            state_.CurrentCommand = PollValueCommand;
        }
    } else if (c == PollValueCommand) {
        grids_.UpdateMonitorRow(RxBuffer);
        valueFirst_[static_cast<std::size_t>(addressedMeter_)] = false;
        const std::int32_t next = state_.FindRespondingMeter(state_.CurrentMeterIndex + 1);
        state_.CurrentMeterIndex = next >= 0 ? next : state_.FindRespondingMeter(0);
        state_.CurrentCommand = TurnCommand(state_.CurrentMeterIndex);
    } else if (c == PollRangeCommand) {
        grids_.StoreRegisterValue(RangeRegister, RxBuffer);
        state_.CurrentCommand = PollValueCommand;
    } else if (IsReadBackCommand(c)) {
        grids_.StoreRegisterValue(c, RxBuffer);
        if (state_.ParamEditorOpen) host_.StartParameterRefresh();
        state_.CurrentCommand = PollValueCommand;
    } else if (IsParamSweepCommand(c)) {
        grids_.StoreRegisterValue(c - 100, RxBuffer);
        if (c == ParamSweepCommand(InputTypeRegister)) {
            if (state_.ParamEditorOpen) host_.StartParameterRefresh();
            state_.CurrentCommand = PollValueCommand;
        } else if (c == ParamSweepCommand(8)) {
            state_.CurrentCommand = ParamSweepCommand(10);  // register 9 is never read
        } else {
            state_.CurrentCommand = c + 1;
        }
    } else if (IsParamWriteCommand(c)) {
        state_.CurrentCommand = ReadBackCommand(c - 200);
    }
}

void PollingEngine::MarkNg(int row) {
    grids_.sprdStatus.SetText(kStatusStsCol, row, QStringLiteral("NG"));
    grids_.sprdStatus.SetBackColor(kStatusStsCol, row, kRgbBlack);
}

void PollingEngine::HandleBadReply() {
    // Every outcome ends the exchange: what comes after it answers the repeat, if anything.
    inFlight_.reset();
    const int r = Row();
    MarkNg(r);
    grids_.sprdMonitoring.SetText(kMonitorComStsCol, r, QStringLiteral("NG"));
    link_.ClearInput();
    MeterGrids::CountInCell(grids_.sprdCommCNT, kCountNgCol, r);
    tmrSend_->Start();
}

void PollingEngine::HandleRefusedReply() {
    inFlight_.reset();
    const int r = Row();
    MeterGrids::CountInCell(grids_.sprdCommCNT, kCountNgCol, r);
    grids_.sprdMonitoring.SetText(kMonitorComStsCol, r, QStringLiteral("NG"));
    link_.ClearInput();
    tmrRecvErr_->Stop();
    if (CountFailure(true)) tmrSend_->Start();
}

void PollingEngine::OnReplyTimeout() {
    tmrRecvErr_->Stop();
    inFlight_.reset();
    const int r = Row();
    MarkNg(r);
    MeterGrids::CountInCell(grids_.sprdCommCNT, kCountTimeOverCol, r);
    grids_.sprdMonitoring.SetText(kMonitorComStsCol, r, QStringLiteral("NG"));
    if (CountFailure(false)) tmrSend_->Start();
}

bool PollingEngine::CountFailure(bool refused) {
    // A meter that refuses every request would otherwise be asked again without end, and no
    // other meter would be polled.
    ++TimeoutCount;
    if (TimeoutCount < kTimeoutsToGiveUp) return true;
    TimeoutCount = 0;
    // Given up, the meter's value is no longer current: it is neither shown as good nor logged.
    if (refused) MarkNg(Row());
    if (state_.CurrentCommand != ScanCommand) {
        GiveUpRequest(refused);
        return true;
    }
    if (state_.IsMeterIndex(state_.CurrentMeterIndex)) DropScannedMeter();
    state_.CurrentMeterIndex = state_.NextCyclicIndex();
    if (state_.CurrentMeterIndex != 0) {
        state_.PendingCommand = ScanCommand;
    } else if (grids_.CountAnsweredRows() == 0) {
        host_.CloseCommPort();
        return false;
    } else {
        host_.SetOnlineState(true);
        host_.SetStatusPanel(kMessagePanel, QString());
        state_.CurrentMeterIndex = state_.FindRespondingMeter(0);
        state_.PendingCommand = PollValueCommand;
    }
    return true;
}

void PollingEngine::DropScannedMeter() {
    const auto index = static_cast<std::size_t>(state_.CurrentMeterIndex);
    host_.SetStatusPanel(kMessagePanel, QStringLiteral("Meter [") +
                                            NumberText(state_.MeterNumbers[index]) +
                                            QStringLiteral("] ==> Communication Error"));
    state_.MeterResponding[index] = false;
}

void PollingEngine::GiveUpRequest(bool refused) {
    const std::int32_t c = state_.CurrentCommand;
    if (IsReadBackCommand(c) || IsParamSweepCommand(c) || IsParamWriteCommand(c)) {
        // Polling goes on where it was; the editor tells the operator why.
        state_.CurrentCommand = PollValueCommand;
        if (state_.ParamEditorOpen) {
            state_.ParamFailure = QStringLiteral("Meter ") + NumberText(state_.SelectedMeterNo) +
                                  (refused ? QStringLiteral(" refuses the request.")
                                           : QStringLiteral(" does not answer."));
            host_.StartParameterRefresh();
        }
        return;
    }
    if (c == PollValueCommand) {
        // The value shown is no longer current: it is neither logged nor charted until read again.
        grids_.PresentValueGivenUp(addressedMeter_);
        valueFirst_[static_cast<std::size_t>(addressedMeter_)] = false;
    }
    state_.NextMeterIndex = state_.FindRespondingMeter(state_.CurrentMeterIndex + 1);
    if (state_.NextMeterIndex == -1) state_.CurrentMeterIndex = state_.FindRespondingMeter(0);
}

void PollingEngine::OnLinkLost(const QString& description) {
    // Nothing can answer on a lost device: no time-out may follow the stop.
    tmrRecvErr_->Stop();
    RunStop();
    host_.SetStatusPanel(kMessagePanel, description);
}

}  // namespace zq7
