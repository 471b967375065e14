#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/core/Log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    lk::Log::SetThreshold(lk::LogLevel::Error);  // tests that care capture the log themselves
    // Whatever a test forgets to point elsewhere (the store, the key file, the binaries it
    // starts) lands in a home of the run's own, never in the player's.
    namespace fs = std::filesystem;
    std::string home = (fs::temp_directory_path() / "lk-test-home-XXXXXX").string();
    if (!mkdtemp(home.data())) return 1;
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    unsetenv("LK_DATA_DIR");
    const int status = RUN_ALL_TESTS();
    std::error_code ignored;
    fs::remove_all(home, ignored);
    return status;
}
