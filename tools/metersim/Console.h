#pragma once

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>

namespace zq7::metersim {

// Control lines from standard input. End of input only stops the reading: the simulator runs on
// in the background until it is told to quit or is signalled.
class ConsoleInput : public QObject {
    Q_OBJECT

public:
    explicit ConsoleInput(QObject* parent = nullptr);

signals:
    void LineReceived(const QByteArray& line);

private:
    void OnReadable();

    QSocketNotifier notifier_;
    QByteArray pending_;
};

// One line on standard output, flushed at once: the caller waits for it.
void PrintLine(const QByteArray& line);

}  // namespace zq7::metersim
