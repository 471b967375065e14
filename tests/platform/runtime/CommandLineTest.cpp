// The lampkeeper binary's command line and scenario runner, run as a user would.
#include "TestPaths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/RunBinary.h"

namespace {

using lk::test::ProcessResult;
using lk::test::RunBinary;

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
        {"--frames=many --headless", 2, "--frames takes a whole number"},
        {"--headless=yes", 2, "--headless takes no value"},
        {"--screenshot shot.png --frames 0", 2, "--screenshot needs at least one frame"},
        {"--headless --scene=TestRoom --frames=2 --seed=3", 0, ""},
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

// The look scenario's angles are written for 60 fps; the same drags turn as far at 30 and 144.
TEST(Scenario, TheLookScenarioPassesAtOtherFrameRates) {
    for (const char* dt : {"0.0333333", "0.00694444"}) {
        const ProcessResult r = RunBinary(std::string("--headless --dt ") + dt + " --scenario " +
                                          LK_TEST_DIR "/scenarios/player/look.scn");
        EXPECT_EQ(r.status, 0) << dt << "\n" << r.output;
    }
}
