#pragma once

#include <QEventLoop>
#include <QTimer>

namespace zq7::test {

// Runs the event loop as the program does, without the pauses of QTest::qWait between events,
// until the condition holds or the time is up; checks every checkMs.
template <typename Condition>
bool RunUntil(Condition condition, int timeoutMs, int checkMs = 5) {
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (condition()) loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    check.start(checkMs);
    if (!condition()) loop.exec();
    return condition();
}

}  // namespace zq7::test
