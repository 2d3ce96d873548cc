// main() for tests that need Qt's event loop but no window (serial ports, processes, timers), in
// a home folder of the run's own.
#include "support/TemporaryHome.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    const zq7::test::TemporaryHome home;
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
