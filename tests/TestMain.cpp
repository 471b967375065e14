#include <gtest/gtest.h>

#include "platform/core/Log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    lk::Log::SetThreshold(lk::LogLevel::Error);  // tests that care capture the log themselves
    return RUN_ALL_TESTS();
}
