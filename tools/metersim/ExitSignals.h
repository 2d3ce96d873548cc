#pragma once

#include <QObject>

namespace zq7::metersim {

// Turns SIGINT and SIGTERM into a Qt signal, so the simulator leaves through its event loop and
// removes its port link. SIGPIPE is ignored: a reader that went away must not kill it either.
class ExitSignals : public QObject {
    Q_OBJECT

public:
    explicit ExitSignals(QObject* parent = nullptr);

signals:
    void Raised();
};

}  // namespace zq7::metersim
