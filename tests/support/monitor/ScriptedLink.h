#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "support/ManualClockLink.h"

namespace zq7::test {

// A serial link whose input the test scripts and whose output it records, on a manual clock: the
// gather moves the clock on like a blocked thread.
class ScriptedLink final : public ManualClockLink {
public:
    struct Sent {
        std::int64_t atMs;
        QByteArray bytes;
    };

    using ManualClockLink::ManualClockLink;

    bool Write(const QByteArray& bytes) override {
        if (!open_) return false;
        if (vanishOnWrite_) {
            Lose();
            return false;
        }
        line_.append(QStringLiteral("W ") + QString::fromLatin1(bytes.toHex()));
        if (bytes != QByteArray(1, '\0')) requests_.push_back({clock_.ElapsedMs(), bytes});
        return true;
    }
    void SetRts(bool on) override { line_.append(on ? "RTS on" : "RTS off"); }

    QByteArray GatherFor(int ms) override {
        clock_.Wait(ms);
        input_ += std::exchange(arrivingDuringGather_, {});
        // The device goes after the bytes have come.
        if (vanishOnGather_) Lose();
        return std::exchange(input_, {});
    }
    void ClearInput() override {
        input_.clear();
        ++inputClears_;
    }

    // Bytes waiting in the input buffer before the receive event.
    void Arrive(const QByteArray& bytes) { input_ += bytes; }
    // Bytes that arrive within the gather.
    void ArriveDuringGather(const QByteArray& bytes) { arrivingDuringGather_ += bytes; }
    void VanishOnWrite() { vanishOnWrite_ = true; }
    void VanishOnGather() { vanishOnGather_ = true; }
    // The loss is reported later, from the event loop, as the Qt link does.
    void ReportLossLater() { reportLossLater_ = true; }
    void ReportLoss() { emit LinkLost(kLossDescription); }

    static constexpr const char* kLossDescription = "The serial device COM1 was lost.";

    // Frames written, without the 0x00 that drops RTS.
    const std::vector<Sent>& Requests() const { return requests_; }
    // Every RTS change and write in order.
    const QStringList& Line() const { return line_; }
    int InputClears() const { return inputClears_; }
    const QByteArray& Input() const { return input_; }

private:
    void Lose() {
        open_ = false;
        if (!reportLossLater_) ReportLoss();
    }

    bool vanishOnWrite_ = false;
    bool vanishOnGather_ = false;
    bool reportLossLater_ = false;
    QByteArray arrivingDuringGather_;
    std::vector<Sent> requests_;
    QStringList line_;
    int inputClears_ = 0;
};

}  // namespace zq7::test
