// main() for the unit tests: GoogleTest in a home folder of the run's own.
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    const zq7::test::TemporaryHome home;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
