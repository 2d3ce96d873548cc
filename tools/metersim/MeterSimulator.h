#pragma once

#include "tools/metersim/ControlCommand.h"
#include "tools/metersim/FrameLog.h"
#include "tools/metersim/Meter.h"
#include "tools/metersim/PseudoTerminal.h"
#include "tools/metersim/RequestFrames.h"

#include <QElapsedTimer>
#include <QObject>
#include <QRandomGenerator>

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
    void Send(const QByteArray& chunk, int session);

    MeterBank bank_;
    const QElapsedTimer& clock_;
    FrameLog* log_;
    PseudoTerminal terminal_;
    RequestReader reader_;
    QRandomGenerator random_;
    // Counts pseudo-terminals opened: a reply scheduled before "vanish" never reaches the next one.
    int session_ = 0;
};

}  // namespace zq7::metersim
