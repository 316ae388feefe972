#include <gtest/gtest.h>

#include "platform/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log back; echoing every line would bury the failures.
    vel::Log::SetEcho(false);
    return RUN_ALL_TESTS();
}
