// The polling engine inside the monitor's session, between a link of its own and a recording
// window on a manual clock. The input is a script (PollingScript.h): replies whole and in chunks,
// refused, malformed, after garbage, with an extra byte, late and from other meters; the clock's
// send ticks and time-outs; queued parameter reads and writes; Port Open, Port Close and a lost
// device. After every step the engine must keep its promises, or the target aborts:
// - no request goes out on a closed port, and each addresses a used meter;
// - a request goes out only after the one before it came to an outcome (a mark and a count);
// - a meter's OK mark and count change only on its own replies to the request in flight;
// - a meter's time-out count rises only while a request to it is in flight or its reply is
//   waited on, and falls only on Port Open;
// - a meter's row shows in PV only register-18 values and in DEVICE only register-19 values that
//   the meter sent.
#include "FuzzFolder.h"
#include "PollingScript.h"

#include "common/grid/Grid.h"
#include "common/text/NumberText.h"
#include "common/time/ManualClock.h"
#include "monitor/core/MeterGrids.h"
#include "monitor/core/MonitorSession.h"
#include "monitor/core/MonitorState.h"
#include "monitor/core/OwedReplies.h"
#include "monitor/core/ParamEditor.h"
#include "monitor/core/RecordingHost.h"
#include "monitor/core/RegisterEdit.h"
#include "monitor/core/RegisterTable.h"
#include "monitor/core/Replies.h"
#include "monitor/core/ReplyDecoding.h"
#include "monitor/core/UsableMeters.h"
#include "support/ManualClockLink.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace zq7::fuzz {
namespace {

void Require(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "polling engine broke a promise: %s\n", promise);
    std::abort();
}

// What every meter sends, so that a value in a grid tells which meter and register it came from:
// register 18 is meter * 10001 with decimal code meter % 4, any other register meter * 100 +
// register.
struct MeterValue {
    char decimalCode;
    std::int32_t value;
};

MeterValue ValueOf(std::int32_t meter, std::int32_t reg) {
    if (reg == PresentValueRegister) return {char('0' + meter % 4), meter * 10001};
    return {'3', meter * 100 + reg};
}

QByteArray TwoDigits(std::int32_t n) {
    return QByteArray::number(n).rightJustified(2, '0');
}

QByteArray ReplyFrom(std::int32_t meter, char kind, std::int32_t reg, const QByteArray& verdict) {
    if (kind == 'W') return test::Framed(TwoDigits(meter) + "W" + verdict + "0");
    const MeterValue v = ValueOf(meter, reg);
    return test::Framed(TwoDigits(meter) + "R" + verdict + '+' + v.decimalCode +
                        QByteArray::number(v.value).rightJustified(6, '0') + "0100");
}

// What a meter's row may show in PV and DEVICE: its register 18 and register 19 decoded.
struct MeterRowTexts {
    std::set<QString> pv;
    std::set<QString> device;
};

// Worked out once per process: it costs more than a short script.
const MeterRowTexts& ExpectedRow(std::int32_t meter) {
    static std::array<std::optional<MeterRowTexts>, 100> rows;
    std::optional<MeterRowTexts>& texts = rows[std::size_t(meter)];
    if (texts) return *texts;
    texts.emplace();
    const std::optional<PvText> pv = ReplyPvText(ReplyFrom(meter, 'R', PresentValueRegister, "OK"));
    if (pv) texts->pv.insert(pv->text);
    texts->device.insert(NumberText(ValueOf(meter, InputTypeRegister).value));
    return *texts;
}

// A request as the meter reads it.
struct Request {
    std::int32_t meter;
    char kind;
    std::int32_t reg;
};

std::optional<Request> ParseRequest(const QByteArray& frame) {
    if (frame.size() < 7) return std::nullopt;
    const std::optional<std::int32_t> meter = ReadInt32(QString::fromLatin1(frame.mid(1, 2)));
    const std::optional<std::int32_t> reg = ReadInt32(QString::fromLatin1(frame.mid(4, 2)));
    if (!meter || !reg) return std::nullopt;
    return Request{*meter, frame[3], *reg};
}

// A serial port whose bytes the script delivers; requests are handed to the checker.
class FuzzLink final : public test::ManualClockLink {
public:
    using ManualClockLink::ManualClockLink;

    std::function<void(const QByteArray&)> onRequest;

    bool Write(const QByteArray& bytes) override {
        // The 0x00 that drops RTS may follow a frame whose write lost the device.
        const bool request = bytes != QByteArray(1, '\0');
        Require(open_ || !request, "no request on a closed port");
        if (!open_) return false;
        if (std::exchange(loseOnWrite_, false)) {
            Lose();
            return false;
        }
        if (request) onRequest(bytes);
        return true;
    }
    QByteArray GatherFor(int ms) override {
        clock_.Wait(ms);
        input_ += std::exchange(duringGather_, {});
        if (std::exchange(loseInGather_, false)) Lose();
        return std::exchange(input_, {});
    }

    // The bytes arrive; the part from `split` on comes within the gather.
    void Deliver(const QByteArray& bytes, qsizetype split) {
        if (!open_ || bytes.isEmpty()) return;
        input_ += bytes.left(split);
        duringGather_ += bytes.mid(split);
        emit DataReceived();
    }
    void Lose() {
        if (!open_) return;
        open_ = false;
        input_.clear();
        duringGather_.clear();
        emit LinkLost(QStringLiteral("The serial device COM1 was lost."));
    }
    void LoseInGather() { loseInGather_ = true; }
    bool LosesInGather() const { return loseInGather_; }
    void LoseOnWrite() { loseOnWrite_ = true; }

private:
    bool loseInGather_ = false;
    bool loseOnWrite_ = false;
    QByteArray duringGather_;
};

// The window: the editor's refresh runs when the engine asks for it.
class FuzzView final : public test::RecordingHost {
public:
    std::function<void()> startRefresh;
    void StartParameterRefresh() override { startRefresh(); }
};

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool AtEnd() const { return at_ >= size_; }
    std::uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Bytes that start and end no reply, so that every complete reply is one the script built.
QByteArray GarbageOf(Bytes& in, int count) {
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        const char b = char(in.Next());
        bytes.append(b == '\x02' || b == '\x03' ? '?' : b);
    }
    return bytes;
}

// Every conversation the engine has runs its course within a few steps and seconds; a longer
// script only repeats them at a cost (the soak test covers long runs). scripts/fuzz keeps inputs
// to the bytes of kMaxSteps steps.
constexpr int kMaxSteps = 128;
constexpr int kMaxScriptMs = 60000;

class Run {
    struct Sent;

public:
    explicit Run(Bytes& in) : in_(in) {
        const int count = 1 + in.Next() % 6;
        rts_ = in.Next() % 2 != 0;
        for (int i = 0; i < count; ++i)
            meters_.insert(in.Next() % 100);
        for (std::int32_t m : meters_)
            expected_.push_back(&ExpectedRow(m));
        link_.onRequest = [this](const QByteArray& frame) { CheckRequest(frame); };
        view_.startRefresh = [this] {
            if (editor_) editor_->tmrRefresh().Start();
        };
    }

    ~Run() { editor_.reset(); }

    void Play() {
        session_.Load();
        session_.State().Port.PortRTSControl = rts_ ? "ON" : "OFF";
        BuildMeterList({meters_.begin(), meters_.end()}, session_.State(), session_.Grids());
        PortOpenOrClose();
        for (int steps = 0; steps < kMaxSteps && !in_.AtEnd(); ++steps) {
            const auto step = Step(in_.Next() % std::uint8_t(Step::Count));
            const std::vector<RowMarks> before = Marks();
            credited_.clear();
            addressed_.clear();
            freshlyAsked_.clear();
            if (!sent_.empty()) addressed_.insert(sent_.back().request.meter);
            portOpened_ = false;
            Do(step, in_.Next());
            CheckOutcomes(before);
            CheckTimeOvers(before);
            CheckRows();
        }
        // Port Close ends every conversation: nothing more goes out.
        if (session_.IsPortOpen()) session_.PortClose();
        clock_.AdvanceMs(3000);
        CheckRows();
        Require(!link_.IsOpen(), "Port Close closes the port");
    }

private:
    void Do(Step step, std::uint8_t arg) {
        switch (step) {
            case Step::Advance: {
                const int ms = std::min(arg * 10 + 1, kMaxScriptMs - scriptMs_);
                scriptMs_ += ms;
                clock_.AdvanceMs(ms);
                break;
            }
            case Step::Answer: {
                // Split in two receive events, or the rest arriving within the gather.
                const QByteArray reply = ReplyToLast("OK");
                SettleIfRead(reply);
                const qsizetype split = (arg & 0x7F) % (reply.size() + 1);
                if (arg & 0x80) {
                    link_.Deliver(reply.left(split), split);
                    link_.Deliver(reply.mid(split), 0);
                } else {
                    link_.Deliver(reply, split);
                }
                break;
            }
            case Step::AnswerOtherMeter: {
                // A meter that is not polled: one that is may still owe a late reply, which
                // answers its own request.
                Request other = LastRequest();
                other.meter = (other.meter + 1 + arg % 99) % 100;
                while (meters_.contains(other.meter))
                    other.meter = (other.meter + 1) % 100;
                link_.Deliver(ReplyTo(other, "OK"), 0);
                break;
            }
            case Step::Refuse: {
                const QByteArray reply = ReplyToLast("NG");
                SettleIfRead(reply);
                link_.Deliver(reply, 0);
                break;
            }
            case Step::Malformed: {
                QByteArray reply = ReplyToLast("OK");
                if (!reply.isEmpty()) reply.remove(1 + arg % (reply.size() - 1), 1);
                link_.Deliver(reply, 0);
                break;
            }
            case Step::Garbage:
                link_.Deliver(GarbageOf(in_, 1 + arg % 16), 0);
                break;
            case Step::GarbageThenAnswer:
                link_.Deliver(GarbageOf(in_, 1 + arg % 16) + ReplyToLast("OK"), 0);
                break;
            case Step::AnswerWithExtra: {
                const QByteArray reply = ReplyToLast("OK");
                SettleIfRead(reply);
                link_.Deliver(reply + GarbageOf(in_, 1), 0);
                break;
            }
            case Step::AnswerEarlier:
                if (const std::optional<Request> late = AnswerUnanswered(arg)) {
                    const QByteArray reply = ReplyTo(*late, "OK");
                    SettleIfRead(reply);
                    link_.Deliver(reply, 0);
                }
                break;
            case Step::AnswerTwice:
                // The second is a duplicate: it answers nothing.
                if (const QByteArray reply = ReplyToLast("OK"); !reply.isEmpty()) {
                    SettleIfRead(reply);
                    link_.Deliver(reply + ReplyTo(LastRequest(), "OK"), 0);
                }
                break;
            case Step::OpenEditor:
                if (!editor_) {
                    editor_ = std::make_unique<ParamEditor>(
                        session_.State(), session_.Grids().ParameterStore(), clock_);
                    editor_->Load();
                }
                break;
            case Step::CloseEditor:
                editor_.reset();
                break;
            case Step::QueueWrite:
                QueueRegisterWrite(session_.State(), 1 + arg % 17, std::int32_t(arg) * 41 - 5000);
                break;
            case Step::SelectMeter:
                session_.SelectMeter(1 + arg % int(expected_.size()));
                break;
            case Step::PortOpenOrClose:
                PortOpenOrClose();
                break;
            case Step::LoseDevice:
                link_.Lose();
                break;
            case Step::LoseInGather:
                link_.LoseInGather();
                break;
            case Step::LoseOnWrite:
                link_.LoseOnWrite();
                break;
            case Step::StartStopGraph:
                session_.StartStopGraph();
                break;
            case Step::Count:
                break;
        }
    }

    void PortOpenOrClose() {
        // Port Open clears the counts: the next request starts a new conversation.
        if (!session_.IsPortOpen()) {
            outcomesAtLastRequest_ = -1;
            portOpened_ = true;
            // After Port Open the engine waits on an old debt for one time-out only: a reply from
            // before is never sent, and a debt is forgotten as the engine forgets it.
            for (Sent& before : sent_)
                before.answered = true;
            for (auto& [meter, owing] : mayOwe_)
                owing.timeouts = std::max(owing.timeouts, OwedReplies::kTimeoutsToForget - 1);
        }
        session_.PortOpenOrClose();
    }

    Request LastRequest() const {
        return sent_.empty() ? Request{0, 'R', PresentValueRegister} : sent_.back().request;
    }
    // A reply to the last request; nothing when it was answered already, as a meter answers each
    // request once. A meter answers its requests in order, so the ones before it that it has not
    // answered it never will.
    QByteArray ReplyToLast(const QByteArray& verdict) {
        if (sent_.empty() || sent_.back().answered) return {};
        for (Sent& earlier : sent_) {
            if (earlier.request.meter == sent_.back().request.meter) earlier.answered = true;
        }
        if (verdict == "OK") Answer(sent_.back());
        return ReplyTo(sent_.back().request, verdict);
    }
    // A late reply: of the (choice % n)-th of the n meters that have not answered a request
    // before the last, to the oldest such request.
    std::optional<Request> AnswerUnanswered(std::uint8_t choice) {
        std::vector<std::int32_t> meters;
        for (auto it = sent_.begin(); !sent_.empty() && it != sent_.end() - 1; ++it) {
            if (!it->answered &&
                std::find(meters.begin(), meters.end(), it->request.meter) == meters.end())
                meters.push_back(it->request.meter);
        }
        if (meters.empty()) return std::nullopt;
        const std::int32_t meter = meters[choice % meters.size()];
        for (Sent& late : sent_) {
            if (late.request.meter == meter && !late.answered) {
                late.answered = true;
                // Later than the engine waits, a reply is one it takes for never coming.
                if (!StillAwaited(late)) return std::nullopt;
                Answer(late);
                return late.request;
            }
        }
        return std::nullopt;
    }
    // The reply may count as the answer only when no request went to its meter since, and the
    // engine may still be waiting for it: a reply later than that many time-outs is one it
    // takes for never coming.
    bool StillAwaited(const Sent& sent) {
        return timeOversSeen_[sent.request.meter] - sent.timeOversAtSend <
               OwedReplies::kTimeoutsToForget - 1;
    }
    void Answer(const Sent& sent) {
        if (sent.id == latest_[sent.request.meter]) credited_.insert(sent.request.meter);
    }

    static QByteArray ReplyTo(const Request& r, const QByteArray& verdict) {
        return ReplyFrom(r.meter, r.kind, r.reg, verdict);
    }

    struct RowMarks {
        QString sts;
        int ok;
        int timeOver;
    };
    std::vector<RowMarks> Marks() {
        const MeterGrids& grids = session_.Grids();
        std::vector<RowMarks> marks;
        for (int row = 1; row <= grids.sprdStatus.MaxRows(); ++row) {
            marks.push_back({grids.sprdStatus.Text(kStatusStsCol, row),
                             int(NumberPrefix(grids.sprdCommCNT.Text(kCountOkCol, row))),
                             int(NumberPrefix(grids.sprdCommCNT.Text(kCountTimeOverCol, row)))});
        }
        return marks;
    }
    // An OK mark or count only for a meter whose own reply to the request in flight came in this
    // step. Port Open clears the marks.
    void CheckOutcomes(const std::vector<RowMarks>& before) {
        const std::vector<RowMarks> after = Marks();
        if (after.size() != before.size()) return;
        for (std::size_t i = 0; i < after.size(); ++i) {
            const std::int32_t meter = session_.State().MeterNumbers[i];
            if (after[i].ok < before[i].ok || after[i].timeOver < before[i].timeOver) continue;
            const bool credited = credited_.contains(meter);
            Require(after[i].ok == before[i].ok || credited,
                    "a meter's OK count rises only on its reply to the request in flight");
            Require(after[i].sts != "OK" || before[i].sts == "OK" || credited,
                    "a meter is marked OK only on its reply to the request in flight");
        }
    }

    // A reply that starts its chunk on an open port has its meter and kind read before anything
    // in it can end the chunk: it settles what its meter owes, when of the kind owed.
    void SettleIfRead(const QByteArray& reply) {
        if (reply.size() < 4 || !link_.IsOpen() || link_.LosesInGather() ||
            session_.State().PortCloseRequest)
            return;
        const std::optional<std::int32_t> meter = ReadInt32(QString::fromLatin1(reply.mid(1, 2)));
        const auto owing = meter ? mayOwe_.find(*meter) : mayOwe_.end();
        if (owing != mayOwe_.end() && owing->second.kind == reply[3]) mayOwe_.erase(owing);
    }

    // The engine waits on a meter only for the reply to its last request, and only until that
    // reply is read or kTimeoutsToForget time-outs have run out on it. A meter's time-out count
    // may rise only while a request to it is in flight (it was the last addressed, or is so now)
    // or while its reply may still be owed; it falls only on Port Open.
    void CheckTimeOvers(const std::vector<RowMarks>& before) {
        const std::vector<RowMarks> after = Marks();
        if (after.size() != before.size()) return;
        for (std::size_t i = 0; i < after.size(); ++i) {
            const std::int32_t meter = session_.State().MeterNumbers[i];
            const int rise = after[i].timeOver - (portOpened_ ? 0 : before[i].timeOver);
            Require(rise >= 0, "a meter's time-out count falls only on Port Open");
            if (rise == 0) continue;
            timeOversSeen_[meter] += rise;
            const auto owing = mayOwe_.find(meter);
            Require(addressed_.contains(meter) || owing != mayOwe_.end(),
                    "a meter's time-out count rises only while it is asked or waited on");
            // A request this step started the wait afresh: its time-outs are not told apart
            // from the ones before it, so none are taken to shorten the wait.
            if (owing == mayOwe_.end() || freshlyAsked_.contains(meter)) continue;
            owing->second.timeouts += rise;
            if (owing->second.timeouts >= OwedReplies::kTimeoutsToForget) mayOwe_.erase(owing);
        }
    }

    int Outcomes() {
        const Grid& counts = session_.Grids().sprdCommCNT;
        int sum = 0;
        for (int row = 1; row <= counts.MaxRows(); ++row) {
            for (int col : {kCountOkCol, kCountNgCol, kCountTimeOverCol})
                sum += int(NumberPrefix(counts.Text(col, row)));
        }
        return sum;
    }

    void CheckRequest(const QByteArray& frame) {
        const std::optional<Request> request = ParseRequest(frame);
        Require(request.has_value(), "a request is a frame with meter and register");
        const std::vector<std::int32_t>& meters = session_.State().MeterNumbers;
        Require(std::find(meters.begin(), meters.end(), request->meter) != meters.end(),
                "a request addresses a used meter");
        const int outcomes = Outcomes();
        Require(outcomesAtLastRequest_ < 0 || outcomes > outcomesAtLastRequest_,
                "at most one request is outstanding");
        outcomesAtLastRequest_ = outcomes;
        sent_.push_back({*request, false, ++requests_, timeOversSeen_[request->meter]});
        latest_[request->meter] = requests_;
        mayOwe_[request->meter] = {request->kind, 0};
        addressed_.insert(request->meter);
        freshlyAsked_.insert(request->meter);
        if (sent_.size() > 8) sent_.pop_front();
    }

    void CheckRows() {
        const Grid& rows = session_.Grids().sprdMonitoring;
        Require(rows.MaxRows() == int(expected_.size()), "one row per used meter");
        for (int row = 1; row <= rows.MaxRows(); ++row) {
            const MeterRowTexts& e = *expected_[std::size_t(row - 1)];
            const auto shows = [&](int col, const std::set<QString>& texts) {
                const QString shown = rows.Text(col, row);
                return shown.isEmpty() || texts.contains(shown);
            };
            Require(shows(kMonitorPvCol, e.pv), "a row's PV is its meter's");
            Require(shows(kMonitorDeviceCol, e.device), "a row's DEVICE is its meter's");
        }
    }

    Bytes& in_;
    ManualClock clock_{45000.0};
    FuzzLink link_{clock_};
    FuzzView view_;
    MonitorSession session_{Folder(), {clock_, clock_, clock_, link_}, view_};
    std::unique_ptr<ParamEditor> editor_;
    bool rts_ = false;
    std::set<std::int32_t> meters_;
    std::vector<const MeterRowTexts*> expected_;
    struct Sent {
        Request request;
        bool answered;  // the script will send no reply to it any more
        int id;
        int timeOversAtSend;  // of the meter's time-outs seen since the script began
    };
    int requests_ = 0;
    std::map<std::int32_t, int> latest_;  // the id of the last request to each meter
    std::set<std::int32_t> credited_;     // meters whose reply this step may count
    std::deque<Sent> sent_;
    struct Owing {
        char kind;
        int timeouts;  // run out on the meter since its last request
    };
    std::map<std::int32_t, int> timeOversSeen_;  // every time-out of a meter, across Port Open
    std::map<std::int32_t, Owing> mayOwe_;       // meters whose reply the engine may still wait on
    std::set<std::int32_t> addressed_;     // meters asked this step, and the last asked before it
    std::set<std::int32_t> freshlyAsked_;  // meters asked this step
    bool portOpened_ = false;
    int outcomesAtLastRequest_ = -1;
    int scriptMs_ = 0;
};

}  // namespace
}  // namespace zq7::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zq7::fuzz::Bytes in(data, size);
    zq7::fuzz::Run(in).Play();
    return 0;
}
