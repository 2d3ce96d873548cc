#pragma once

#include "tools/metersim/ControlCommand.h"
#include "tools/metersim/FrameLog.h"
#include "tools/metersim/Meter.h"
#include "tools/metersim/PseudoTerminal.h"
#include "tools/metersim/ReplyQueue.h"
#include "tools/metersim/RequestFrames.h"

#include <QElapsedTimer>
#include <QObject>
#include <QRandomGenerator>

#include <map>

namespace zq7::metersim {

// The meter bank on the line: answers each request as its meter and fault say, and applies the
// control commands.
class MeterSimulator : public QObject {
    Q_OBJECT

public:
    MeterSimulator(MeterBank bank, const QString& linkPath, const QElapsedTimer& clock,
                   FrameLog* log, QObject* parent = nullptr);

    bool Start(QString* error);
    // Empty when applied, else the reason it was not.
    QString Apply(const ControlCommand& command);

    QString LinkPath() const { return terminal_.LinkPath(); }
    QString SlavePath() const { return terminal_.SlavePath(); }

private:
    void OnBytes(const QByteArray& bytes);
    void Answer(const QByteArray& frame);
    void Send(const QByteArray& chunk);

    MeterBank bank_;
    const QElapsedTimer& clock_;
    FrameLog* log_;
    PseudoTerminal terminal_;
    RequestReader reader_;
    QRandomGenerator random_;
    // By meter number; emptied on "vanish", so that no reply reaches the next pseudo-terminal.
    std::map<int, ReplyQueue> queues_;
};

}  // namespace zq7::metersim
