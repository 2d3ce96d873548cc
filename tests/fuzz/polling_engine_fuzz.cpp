// The polling engine inside the monitor's session, with a line of simulated meters and a recording
// window, all on a manual clock. The script (PollingScript.h) sets the meters up, then moves the
// clock, spoils requests and replies, puts noise on the line and plays the operator.
//
// The meters answer each request once, in turn, each at a steady pace of its own, unless the script
// loses the request. Every value they send tells its meter, its
// register and its reply, sign and decimal code included, and the target decodes it by its own
// reading of the frames. After every step and every receive event the engine must keep its
// promises, or the target aborts:
// - no request goes out on a closed port; each is a read or write frame for a used meter and a
//   register 1 to 19, and goes out only after the one before it came to an outcome;
// - a meter's OK mark and count rise only when its own reply of the kind it was last asked for
//   came in; its NG count only when bytes came in and it had been asked; its time-out count only
//   a time-out after it was first asked; counts fall only on Port Open;
// - every value shown or kept is one that its meter sent for its register: PV, DEVICE and UNIT of
//   a meter's row, each value of ParameterStore with the meter it names, what the parameter
//   editor shows and hands to a dialog, and what a write sends back.
#include "FuzzFolder.h"
#include "PollingScript.h"

#include "common/grid/Grid.h"
#include "common/text/NumberText.h"
#include "common/time/ManualClock.h"
#include "monitor/core/MeterGrids.h"
#include "monitor/core/MonitorSession.h"
#include "monitor/core/MonitorState.h"
#include "monitor/core/ParamEditor.h"
#include "monitor/core/RegisterEdit.h"
#include "monitor/core/RegisterTable.h"
#include "monitor/core/UsableMeters.h"
#include "support/ManualClockLink.h"
#include "support/monitor/RecordingHost.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace zq7::fuzz {
namespace {

void Require(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "polling engine broke a promise: %s\n", promise);
    std::abort();
}

constexpr char kStx = '\x02';
constexpr char kEtx = '\x03';
constexpr int kReplyTimeoutMs = 1000;

// ---------------------------------------------------------------------------------------------
// The frames, read and written by the target's own rules.

// A value field: sign, decimal code ("0" three decimals, "1" two, "2" one, "3" none), six digits.
struct Value {
    bool negative = false;
    char code = '3';
    std::int32_t digits = 0;

    std::int32_t Whole() const { return negative ? -digits : digits; }
    QByteArray Field() const {
        return (negative ? "-" : "+") + QByteArray(1, code) +
               QByteArray::number(digits).rightJustified(6, '0');
    }
};

// What the grids hold of a value: the present value with its decimals, any other register's
// value as a whole number.
QString TextOf(std::int32_t reg, const Value& v) {
    if (reg != PresentValueRegister) return QString::fromLatin1(QByteArray::number(v.Whole()));
    const int decimals = '3' - v.code;
    const QByteArray digits = QByteArray::number(v.digits).rightJustified(decimals + 1, '0');
    QByteArray text = digits.left(digits.size() - decimals);
    if (decimals > 0) text += '.' + digits.right(decimals);
    return QString::fromLatin1((v.negative && v.digits != 0 ? "-" : "") + text);
}

// The unit table by input type (0 to 3): the unit at one range code, and at every other.
struct UnitRule {
    std::int32_t code;
    const char* atCode;
    const char* otherwise;
};
constexpr std::array<UnitRule, 4> kUnits{
    {{0, "mV", "V"}, {5, "A", "mA"}, {0, "V", "V"}, {2, "A", "mA"}}};

QString UnitOf(std::int32_t u, std::int32_t v) {
    if (u < 0 || u >= int(kUnits.size())) return {};
    const UnitRule& rule = kUnits[std::size_t(u)];
    return QString::fromLatin1(v == rule.code ? rule.atCode : rule.otherwise);
}

QByteArray TwoDigits(std::int32_t n) {
    return QByteArray::number(n).rightJustified(2, '0');
}

std::optional<std::int32_t> DigitsAt(const QByteArray& bytes, qsizetype at, qsizetype count) {
    std::int32_t n = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        if (bytes[i] < '0' || bytes[i] > '9') return std::nullopt;
        n = n * 10 + (bytes[i] - '0');
    }
    return n;
}

// A request as the meter reads it: STX, meter, "R" or "W", register, a write's value field, ETX.
struct Request {
    std::int32_t meter = 0;
    char kind = 'R';
    std::int32_t reg = 0;
    Value written;
};

std::optional<Request> ReadRequest(const QByteArray& frame) {
    const qsizetype size = frame.size();
    if (size < 7 || frame[0] != kStx || frame[size - 1] != kEtx) return std::nullopt;
    const std::optional<std::int32_t> meter = DigitsAt(frame, 1, 2);
    const std::optional<std::int32_t> reg = DigitsAt(frame, 4, 2);
    const char kind = frame[3];
    if (!meter || !reg || size != (kind == 'W' ? 15 : 7) || (kind != 'R' && kind != 'W'))
        return std::nullopt;
    Request request{*meter, kind, *reg, {}};
    if (kind == 'R') return request;
    const std::optional<std::int32_t> digits = DigitsAt(frame, 8, 6);
    if (!digits || (frame[6] != '+' && frame[6] != '-')) return std::nullopt;
    request.written = {frame[6] == '-', frame[7], *digits};
    return request;
}

QByteArray ReplyFrame(std::int32_t meter, char kind, bool ok, const Value& value) {
    const QByteArray rest = kind == 'R' ? value.Field() + "0100" : QByteArray("0");
    return kStx + TwoDigits(meter) + kind + (ok ? "OK" : "NG") + rest + kEtx;
}

// ---------------------------------------------------------------------------------------------
// The meters on the line.

// The n-th value a meter sends for a register. The input type (register 19) is meter % 4, so that
// it names a unit; any other value is the meter's alone and the register's alone, differs from
// every other it sends, alternates its sign and runs through the four decimal codes with either
// sign within eight replies.
Value ValueOf(std::int32_t meter, std::int32_t reg, int n) {
    const char code = char('0' + (n + n / 4) % 4);
    if (reg == InputTypeRegister) return {false, code, meter % 4};
    return {n % 2 == 0, code, (meter * 20 + reg) * 500 + n % 500};
}

// Bytes on their way to the port. The part that ends a good reply names its meter and kind.
struct Chunk {
    QByteArray bytes;
    std::int32_t meter = -1;
    char kind = 0;
    std::int64_t replyStartMs = -1;  // for the rest of a split reply: when its first part came
};

// What becomes of the next request.
struct Spoiling {
    std::optional<int> lateMs;
    bool lost = false;
    bool refused = false;
    std::optional<int> omit;
    std::optional<std::pair<int, int>> split;  // where, and how much later the rest comes
    QByteArray before;
    QByteArray after;
};

// Every value each meter sent in good replies, by register, as the grids should hold it.
class SentValues {
public:
    void Add(std::int32_t meter, std::int32_t reg, const Value& v) {
        Sent& sent = sent_[{meter, reg}];
        sent.texts.insert(TextOf(reg, v));
        sent.wholes.insert(v.Whole());
    }
    bool HasText(std::int32_t meter, std::int32_t reg, const QString& text) const {
        return Of(meter, reg).texts.contains(text);
    }
    const std::set<std::int32_t>& Wholes(std::int32_t meter, std::int32_t reg) const {
        return Of(meter, reg).wholes;
    }

private:
    struct Sent {
        std::set<QString> texts;
        std::set<std::int32_t> wholes;
    };
    const Sent& Of(std::int32_t meter, std::int32_t reg) const {
        static const Sent none;
        const auto it = sent_.find({meter, reg});
        return it == sent_.end() ? none : it->second;
    }
    std::map<std::pair<std::int32_t, std::int32_t>, Sent> sent_;
};

class Line {
public:
    void AddMeter(std::int32_t meter, int answerMs) { meters_.try_emplace(meter, answerMs); }
    bool HasMeter(std::int32_t meter) const { return meters_.contains(meter); }
    Spoiling& Next() { return next_; }

    // A request reached the line: its meter answers it after its earlier replies.
    void Carry(const Request& request, std::int64_t nowMs, SentValues& sent) {
        const Spoiling spoiling = std::exchange(next_, {});
        const auto it = meters_.find(request.meter);
        if (it == meters_.end()) return;
        Meter& meter = it->second;
        // A meter answers at a pace of its own, which the script may slow down before its first
        // request: a reply far later than the ones before it could not be told from an answer to
        // a later request.
        if (!std::exchange(meter.asked, true) && spoiling.lateMs) {
            meter.answerMs += *spoiling.lateMs;
        }
        if (spoiling.lost) return;
        Value value;
        if (request.kind == 'R') {
            value = ValueOf(request.meter, request.reg, meter.replies[request.reg]++);
            // What a meter refuses to tell is no value of it.
            if (!spoiling.refused) sent.Add(request.meter, request.reg, value);
        }
        QByteArray reply = ReplyFrame(request.meter, request.kind, !spoiling.refused, value);
        if (spoiling.omit) reply.remove(*spoiling.omit % reply.size(), 1);
        reply = spoiling.before + reply + spoiling.after;
        // Noise holds no ETX: where there is one, the reply is complete.
        const qsizetype end = spoiling.refused ? -1 : reply.indexOf(kEtx);
        const qsizetype cut =
            spoiling.split ? spoiling.split->first % (reply.size() + 1) : reply.size();
        const auto part = [&](qsizetype from, qsizetype to) {
            const bool ends = end >= from && end < to;
            return Chunk{reply.mid(from, to - from), ends ? request.meter : -1,
                         ends ? request.kind : char(0)};
        };
        std::int64_t due = std::max(nowMs + meter.answerMs, meter.busyUntilMs);
        Put(part(0, cut), due);
        if (cut < reply.size()) {
            Chunk rest = part(cut, reply.size());
            rest.replyStartMs = due;
            due += spoiling.split->second;
            Put(std::move(rest), due);
        }
        meter.busyUntilMs = due;
    }

    void Put(Chunk chunk, std::int64_t dueMs) { chunks_.emplace(dueMs, std::move(chunk)); }

    // When bytes put on the line now can come: after the rest of a reply that is partly through.
    // Noise inside a frame can leave a frame of the right length with other digits, which no
    // reader of this protocol can tell from a true one.
    std::int64_t FreeAtMs(std::int64_t nowMs) const {
        std::int64_t free = nowMs;
        for (const auto& [due, chunk] : chunks_) {
            if (chunk.replyStartMs >= 0 && chunk.replyStartMs <= nowMs) free = std::max(free, due);
        }
        return free;
    }

    // The chunks that are due by now, in the order they reach the port.
    std::vector<Chunk> Arrived(std::int64_t nowMs) {
        std::vector<Chunk> arrived;
        while (!chunks_.empty() && chunks_.begin()->first <= nowMs) {
            arrived.push_back(std::move(chunks_.begin()->second));
            chunks_.erase(chunks_.begin());
        }
        return arrived;
    }

private:
    struct Meter {
        explicit Meter(int ms) : answerMs(ms) {}
        int answerMs;
        bool asked = false;
        std::int64_t busyUntilMs = 0;
        std::array<int, kMeterRegisterCount + 1> replies{};
    };
    std::map<std::int32_t, Meter> meters_;
    std::multimap<std::int64_t, Chunk> chunks_;  // equal times keep the order they were put in
    Spoiling next_;
};

// ---------------------------------------------------------------------------------------------
// The oracle.

struct RowMarks {
    QString sts;
    int ok = 0;
    int ng = 0;
    int timeOver = 0;
};

std::vector<RowMarks> MarksOf(const MeterGrids& grids) {
    const auto count = [&](int col, int row) {
        return int(NumberPrefix(grids.sprdCommCNT.Text(col, row)));
    };
    std::vector<RowMarks> marks;
    for (int row = 1; row <= grids.sprdStatus.MaxRows(); ++row) {
        marks.push_back({grids.sprdStatus.Text(kStatusStsCol, row), count(kCountOkCol, row),
                         count(kCountNgCol, row), count(kCountTimeOverCol, row)});
    }
    return marks;
}

class Oracle {
public:
    explicit Oracle(const SentValues& sent) : sent_(sent) {}

    // The marks and counts from which the next check judges what changed.
    void Watch(const MeterGrids& grids) {
        before_ = MarksOf(grids);
        answered_.clear();
        bytesCame_ = false;
        portOpened_ = false;
    }
    // Port Open: the counts start again, and so does the conversation.
    void PortOpened() {
        portOpened_ = true;
        outcomesAtLastRequest_ = -1;
    }

    void Asked(const Request& request, const MonitorState& state, const MeterGrids& grids,
               std::int64_t nowMs) {
        const std::vector<std::int32_t>& meters = state.MeterNumbers;
        Require(std::find(meters.begin(), meters.end(), request.meter) != meters.end(),
                "a request addresses a used meter");
        Require(request.reg >= 1 && request.reg <= kMeterRegisterCount,
                "a request names a register 1 to 19");
        int outcomes = 0;
        for (const RowMarks& m : MarksOf(grids))
            outcomes += m.ok + m.ng + m.timeOver;
        Require(outcomesAtLastRequest_ < 0 || outcomes > outcomesAtLastRequest_,
                "at most one request is outstanding");
        outcomesAtLastRequest_ = outcomes;
        if (request.kind == 'W') {
            Require(sent_.Wholes(request.meter, request.reg).contains(request.written.Whole()),
                    "a write sends back a value its meter sent for the register");
        }
        lastKind_[request.meter] = request.kind;
        firstAskedMs_.try_emplace(request.meter, nowMs);
    }

    // Bytes reached the port.
    void Came(const Chunk& chunk) {
        bytesCame_ = true;
        const auto asked = lastKind_.find(chunk.meter);
        if (asked != lastKind_.end() && asked->second == chunk.kind) answered_.insert(chunk.meter);
    }

    void CheckMarks(const MeterGrids& grids, const MonitorState& state, std::int64_t nowMs) {
        const std::vector<RowMarks> after = MarksOf(grids);
        if (after.size() != before_.size()) return;
        for (std::size_t i = 0; i < after.size(); ++i) {
            const std::int32_t meter = state.MeterNumbers[i];
            const RowMarks from = portOpened_ ? RowMarks{} : before_[i];
            const RowMarks& to = after[i];
            Require(to.ok >= from.ok && to.ng >= from.ng && to.timeOver >= from.timeOver,
                    "a count falls only on Port Open");
            const bool answered = answered_.contains(meter);
            Require(to.ok == from.ok || answered,
                    "a meter's OK count rises only on its own reply of the kind it was asked");
            Require(to.sts != "OK" || from.sts == "OK" || answered,
                    "a meter is marked OK only on its own reply of the kind it was asked");
            const auto asked = firstAskedMs_.find(meter);
            Require(to.ng == from.ng || (bytesCame_ && asked != firstAskedMs_.end()),
                    "a meter's NG count rises only on bytes that came while it was asked");
            Require(to.timeOver == from.timeOver ||
                        (asked != firstAskedMs_.end() && asked->second + kReplyTimeoutMs <= nowMs),
                    "a meter's time-out count rises only a time-out after it was asked");
        }
    }

    void CheckRows(const MeterGrids& grids) const {
        const Grid& rows = grids.sprdMonitoring;
        for (int row = 1; row <= rows.MaxRows(); ++row) {
            const std::optional<std::int32_t> meter = ReadInt32(rows.Text(0, row));
            Require(meter.has_value(), "a row is headed by its meter");
            const QString pv = rows.Text(kMonitorPvCol, row);
            Require(pv.isEmpty() || sent_.HasText(*meter, PresentValueRegister, pv),
                    "a row's PV is a present value its meter sent");
            const QString device = rows.Text(kMonitorDeviceCol, row);
            Require(device.isEmpty() || sent_.HasText(*meter, InputTypeRegister, device),
                    "a row's DEVICE is an input type its meter sent");
            const QString unit = rows.Text(kMonitorUnitCol, row);
            Require(unit.isEmpty() || UnitSent(*meter, unit),
                    "a row's UNIT follows an input type and a range its meter sent");
        }
    }

    void CheckStore(const Grid& store) const {
        for (int reg = 1; reg <= kMeterRegisterCount; ++reg) {
            const QString value = store.Text(kStoreValueCol, reg);
            if (value.isEmpty()) continue;
            const std::optional<std::int32_t> meter = ReadInt32(store.Text(kStoreMeterCol, reg));
            Require(meter && sent_.HasText(*meter, reg, value),
                    "ParameterStore holds a value that the meter it names sent for the register");
        }
    }

    // The editor shows the selected meter's values only.
    void CheckEditor(const ParamEditor& editor, std::int32_t selected) const {
        for (int reg = 1; reg <= kMeterRegisterCount; ++reg) {
            const QString shown = editor.ShownStoreText(reg);
            Require(shown.isEmpty() || sent_.HasText(selected, reg, shown),
                    "the editor shows a value that the selected meter sent for the register");
        }
    }

    void CheckDialogValue(std::int32_t selected, std::int32_t reg, std::int32_t value) const {
        Require(sent_.Wholes(selected, reg).contains(value),
                "the editor hands a dialog a value that the selected meter sent for the register");
    }

private:
    bool UnitSent(std::int32_t meter, const QString& unit) const {
        for (std::int32_t u : sent_.Wholes(meter, InputTypeRegister)) {
            for (std::int32_t v : sent_.Wholes(meter, RangeRegister)) {
                if (UnitOf(u, v) == unit) return true;
            }
        }
        return false;
    }

    const SentValues& sent_;
    std::vector<RowMarks> before_;
    std::set<std::int32_t> answered_;  // meters whose good reply of the kind asked came since
    bool bytesCame_ = false;
    bool portOpened_ = false;
    int outcomesAtLastRequest_ = -1;
    std::map<std::int32_t, char> lastKind_;  // the kind of each meter's last request
    std::map<std::int32_t, std::int64_t> firstAskedMs_;
};

// ---------------------------------------------------------------------------------------------
// The driver.

// The serial port: requests go to the checker and the line; the line's bytes come in through
// Receive, and the gather takes what arrives within it.
class FuzzLink final : public test::ManualClockLink {
public:
    using ManualClockLink::ManualClockLink;

    std::function<void(const QByteArray&)> onRequest;
    std::function<void()> onGather;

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
        onGather();
        if (std::exchange(loseInGather_, false)) Lose();
        return std::exchange(input_, {});
    }

    void Receive(const QByteArray& bytes) { input_ += bytes; }
    void Notify() { emit DataReceived(); }
    void Lose() {
        if (!open_) return;
        open_ = false;
        input_.clear();
        emit LinkLost(QStringLiteral("The serial device COM1 was lost."));
    }
    void LoseInGather() { loseInGather_ = true; }
    void LoseOnWrite() { loseOnWrite_ = true; }

private:
    bool loseInGather_ = false;
    bool loseOnWrite_ = false;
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

// Bytes that start and end no reply.
QByteArray NoiseOf(Bytes& in, int count) {
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        const char b = char(in.Next());
        bytes.append(b == kStx || b == kEtx ? '?' : b);
    }
    return bytes;
}

// Every conversation the engine has runs its course within a few steps and a minute; a longer
// script only repeats them at a cost (the soak test covers long runs).
constexpr int kMaxSteps = 128;
constexpr int kMaxScriptMs = 60000;
// The line delivers what is due at this pace.
constexpr int kSliceMs = 10;

class Run {
public:
    explicit Run(Bytes& in) : in_(in) {
        const int count = 1 + in.Next() % 6;
        rts_ = in.Next() % 2 != 0;
        for (int i = 0; i < count; ++i) {
            const std::int32_t meter = in.Next() % 100;
            const int answerMs = in.Next() * 10;
            if (line_.HasMeter(meter)) continue;
            line_.AddMeter(meter, answerMs);
            meters_.push_back(meter);
        }
        std::sort(meters_.begin(), meters_.end());
        link_.onRequest = [this](const QByteArray& frame) { Carry(frame); };
        link_.onGather = [this] { Arrive(); };
        view_.startRefresh = [this] {
            if (editor_) editor_->tmrRefresh().Start();
        };
    }

    ~Run() { editor_.reset(); }

    void Play() {
        session_.Load();
        session_.State().Port.PortRTSControl = rts_ ? "ON" : "OFF";
        BuildMeterList(meters_, session_.State(), session_.Grids());
        PortOpenOrClose();
        oracle_.Watch(session_.Grids());
        for (int steps = 0; steps < kMaxSteps && !in_.AtEnd(); ++steps) {
            const auto step = Step(in_.Next() % std::uint8_t(Step::Count));
            Do(step, in_.Next());
            Check();
        }
        // Port Close ends every conversation: nothing more goes out.
        editor_.reset();
        if (session_.IsPortOpen()) session_.PortClose();
        Pass(3000);
        Check();
        Require(!link_.IsOpen(), "Port Close closes the port");
    }

private:
    void Do(Step step, std::uint8_t arg) {
        Spoiling& next = line_.Next();
        switch (step) {
            case Step::Advance: {
                const int ms = std::min((arg + 1) * 10, kMaxScriptMs - scriptMs_);
                scriptMs_ += ms;
                Pass(ms);
                break;
            }
            case Step::Late:
                next.lateMs = arg * 60;
                break;
            case Step::Drop:
                next.lost = true;
                break;
            case Step::Refuse:
                next.refused = true;
                break;
            case Step::Omit:
                next.omit = arg;
                break;
            case Step::Split:
                next.split = {arg & 0x7F, (arg & 0x80) ? 120 : 20};
                break;
            case Step::NoiseBefore:
                next.before = NoiseOf(in_, 1 + arg % 16);
                break;
            case Step::NoiseAfter:
                next.after = NoiseOf(in_, 1 + arg % 16);
                break;
            case Step::Noise:
                PutNow({NoiseOf(in_, 1 + arg % 16)});
                break;
            case Step::Stranger: {
                std::int32_t stranger = arg % 100;
                while (line_.HasMeter(stranger))
                    stranger = (stranger + 1) % 100;
                PutNow(
                    {ReplyFrame(stranger, 'R', true, ValueOf(stranger, PresentValueRegister, 0))});
                break;
            }
            case Step::OpenEditor:
                if (!editor_ && view_.online) {
                    editor_ = std::make_unique<ParamEditor>(
                        session_.State(), session_.Grids().ParameterStore(), clock_);
                    editor_->Load();
                }
                break;
            case Step::CloseEditor:
                editor_.reset();
                break;
            case Step::EditRegister:
                if (editor_) EditRegister(1 + arg % kMeterRegisterCount);
                break;
            // The editor is modal: the main window's commands come after it was closed.
            case Step::SelectMeter:
                editor_.reset();
                session_.SelectMeter(1 + arg % int(meters_.size()));
                break;
            case Step::PortOpenOrClose:
                editor_.reset();
                PortOpenOrClose();
                break;
            case Step::StartStopGraph:
                editor_.reset();
                session_.StartStopGraph();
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
            case Step::Count:
                break;
        }
    }

    void PortOpenOrClose() {
        if (!session_.IsPortOpen()) oracle_.PortOpened();
        session_.PortOpenOrClose();
    }

    void EditRegister(int reg) {
        const ParamClick click = editor_->Click(kParamValueCol, reg);
        if (!click.dialog) return;
        MonitorState& state = session_.State();
        oracle_.CheckDialogValue(state.SelectedMeterNo, reg, state.ParamValue);
        QueueRegisterWrite(state, reg, state.ParamValue);
    }

    // The clock moves on; the line delivers what falls due on the way.
    void Pass(int ms) {
        const std::int64_t end = clock_.ElapsedMs() + ms;
        while (clock_.ElapsedMs() < end) {
            clock_.AdvanceMs(std::min<std::int64_t>(kSliceMs, end - clock_.ElapsedMs()));
            if (Arrive()) Receive();
        }
    }

    void PutNow(Chunk chunk) {
        line_.Put(std::move(chunk), line_.FreeAtMs(clock_.ElapsedMs()));
        if (Arrive()) Receive();
    }

    // What is due reaches an open port; a closed one loses it. True when bytes came in.
    bool Arrive() {
        bool came = false;
        for (const Chunk& chunk : line_.Arrived(clock_.ElapsedMs())) {
            if (!link_.IsOpen()) continue;
            link_.Receive(chunk.bytes);
            oracle_.Came(chunk);
            came = true;
        }
        return came;
    }

    void Carry(const QByteArray& frame) {
        const std::optional<Request> request = ReadRequest(frame);
        Require(request.has_value(), "a request is a read or write frame");
        oracle_.Asked(*request, session_.State(), session_.Grids(), clock_.ElapsedMs());
        line_.Carry(*request, clock_.ElapsedMs(), sent_);
    }

    // The receive event: what it changed is judged at once, before later replies overwrite it.
    void Receive() {
        link_.Notify();
        Check();
    }

    void Check() {
        MeterGrids& grids = session_.Grids();
        oracle_.CheckMarks(grids, session_.State(), clock_.ElapsedMs());
        Require(grids.sprdMonitoring.MaxRows() == int(meters_.size()), "one row per used meter");
        oracle_.CheckRows(grids);
        oracle_.CheckStore(grids.ParameterStore());
        if (editor_) oracle_.CheckEditor(*editor_, session_.State().SelectedMeterNo);
        oracle_.Watch(grids);
    }

    Bytes& in_;
    ManualClock clock_{45000.0};
    FuzzLink link_{clock_};
    FuzzView view_;
    MonitorSession session_{Folder(), {clock_, clock_, clock_, link_}, view_};
    std::unique_ptr<ParamEditor> editor_;
    bool rts_ = false;
    std::vector<std::int32_t> meters_;
    Line line_;
    SentValues sent_;
    Oracle oracle_{sent_};
    int scriptMs_ = 0;
};

}  // namespace
}  // namespace zq7::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zq7::fuzz::Bytes in(data, size);
    zq7::fuzz::Run(in).Play();
    return 0;
}
