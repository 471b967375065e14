// The lampkeeper binary's command line and scenario runner, run as a user would.
#include "TestPaths.h"
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct ProcessResult {
    int status;
    std::string output;
};

ProcessResult RunBinary(const std::string& args) {
    // The player's own store and analytics log stay untouched: the runs keep theirs apart.
    const auto data = std::filesystem::temp_directory_path() /
                      ("lk-cli-test-" + std::to_string(::getpid()));
    const std::string command = "LK_DATA_DIR='" + data.string() + "' " + std::string(LK_BINARY) +
                                " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    const int status = pclose(pipe);
    return {WEXITSTATUS(status), output};
}

std::string WriteScenario(const std::string& name, const std::string& text) {
    const auto path = std::filesystem::temp_directory_path() / (name + ".scn");
    std::ofstream(path) << text;
    return path.string();
}

}  // namespace

TEST(CommandLine, HelpVersionAndBadUsageExitAsDocumented) {
    struct Case {
        const char* args;
        int status;
        const char* says;
    } cases[] = {
        {"--help", 0, "Usage: lampkeeper"},
        {"--version", 0, "lampkeeper "},
        {"--frobnicate", 2, "unknown option '--frobnicate'"},
        {"--seed", 2, "--seed needs a value"},
        {"--dt fast --headless", 2, "--dt takes"},
        {"--headless --screenshot x.png", 2, "--screenshot needs the window"},
        {"--window-size 12", 2, "--window-size takes WIDTHxHEIGHT"},
        {"--scene ../../etc/passwd", 2, "--scene takes a scene index or a scene name"},
    };
    for (const auto& c : cases) {
        const ProcessResult r = RunBinary(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    }
}

TEST(Scenario, AFailedCheckExitsOneWithItsLineNumber) {
    const std::string file = WriteScenario("lk-failing", std::string("load file ") + LK_TEST_DIR +
                                                             "/fixtures/scenes/hall.json\n"
                                                             "# a comment\n"
                                                             "expect active Hall/Lamp\n");
    const ProcessResult r = RunBinary("--headless --scenario " + file);
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find(R"("line":3)"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(R"("ok":false)"), std::string::npos) << r.output;
}

TEST(Scenario, BadLinesAreAllReportedBeforeAnythingRuns) {
    const std::string file = WriteScenario("lk-bad",
                                           "frames 1\n"
                                           "frobnicate now\n"
                                           "expect\n"
                                           "at soon frames 2\n"
                                           "echo \"unclosed\n");
    const ProcessResult r = RunBinary("--headless --scenario " + file);
    EXPECT_EQ(r.status, 1) << r.output;
    for (const char* expected : {R"("line":2)", "unknown command 'frobnicate'", R"("line":3)",
                                 "usage: expect", R"("line":4)", R"("line":5)", "not closed"})
        EXPECT_NE(r.output.find(expected), std::string::npos) << expected << "\n" << r.output;
}

TEST(Scenario, TheSameSeedGivesTheSameRun) {
    const std::string file =
        WriteScenario("lk-seeded", std::string("load file ") + LK_TEST_DIR +
                                       "/fixtures/scenes/hall.json\nseconds 1\nprint Hall/Door\n");
    const ProcessResult a = RunBinary("--headless --seed 7 --scenario " + file);
    const ProcessResult b = RunBinary("--headless --seed 7 --scenario " + file);
    EXPECT_EQ(a.status, 0) << a.output;
    EXPECT_EQ(a.output, b.output);
}
