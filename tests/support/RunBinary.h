#pragma once
// Runs the lampkeeper binary as a user would, through the shell, and collects what it printed.
#include <sys/wait.h>
#include <unistd.h>
#include "TestPaths.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace lk::test {

struct ProcessResult {
    int status;  // the exit status; 128 + n when signal n ended it
    std::string output;
};

// `environment` is put before the command ("HOME=/x LK_DATA_DIR=/y"). Unless it names
// LK_DATA_DIR itself the run keeps its store and logs in a folder of this test process, so the
// player's own stay untouched.
inline ProcessResult RunBinary(const std::string& args, const std::string& environment = {}) {
    std::string env = environment;
    if (env.find("LK_DATA_DIR=") == std::string::npos) {
        const auto data =
            std::filesystem::temp_directory_path() / ("lk-cli-test-" + std::to_string(::getpid()));
        env += " LK_DATA_DIR='" + data.string() + "'";
    }
    const std::string command = env + " " + std::string(LK_BINARY) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    const int status = pclose(pipe);
    return {WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status), output};
}

}  // namespace lk::test
