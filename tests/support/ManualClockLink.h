#pragma once

#include <QByteArray>
#include <QString>

#include <utility>

#include "common/time/ManualClock.h"
#include "monitor/serial/SerialLink.h"

namespace zq7::test {

// A serial link on a manual clock with an input buffer that the test fills: a subclass answers
// the frames written. The gather moves the clock on like a blocked thread, then hands over the
// input.
class ManualClockLink : public SerialLink {
public:
    explicit ManualClockLink(ManualClock& clock) : clock_(clock) {}

    OpenResult Open(int, const QString&) override {
        open_ = true;
        return {true, 0, {}};
    }
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }
    void SetRts(bool) override {}
    QByteArray GatherFor(int ms) override {
        clock_.Wait(ms);
        return std::exchange(input_, {});
    }
    QByteArray ReadAll() override { return std::exchange(input_, {}); }
    void ClearInput() override { input_.clear(); }

protected:
    ManualClock& clock_;
    bool open_ = false;
    QByteArray input_;
};

}  // namespace zq7::test
