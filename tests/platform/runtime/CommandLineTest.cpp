// The lampkeeper binary's command line and scenario runner, run as a user would.
#include <gtest/gtest.h>
#include "BuildPaths.h"
#include "TestPaths.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "support/RunBinary.h"
#include "support/TempFolder.h"

namespace {

using lk::test::ProcessResult;
using lk::test::RunBinary;

// The stream is a temporary that closes at the end of its statement, so the text is on disk before
// the path is handed to another process. An existing file of the same name is overwritten, so each
// test uses its own name.
std::string WriteScenario(const std::string& name, const std::string& text) {
    const auto path = std::filesystem::temp_directory_path() / (name + ".scn");
    std::ofstream(path) << text;
    return path.string();
}

}  // namespace

// Status 2 means the command line itself was wrong. The scenario tests below expect 1 for a run
// that started from a valid command line and then failed. Options are tried both as "--seed 3" and
// as "--seed=3", since a value can be missing, malformed or unwanted in either form.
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
    // Two runs that failed in the same way would also have equal output, so the status is checked
    // first. The whole output is compared, so nothing that varies between runs, such as a clock
    // time, may be printed here.
    EXPECT_EQ(a.status, 0) << a.output;
    EXPECT_EQ(a.output, b.output);
}

// The look scenario's angles are written for 60 fps; the same drags turn as far at 30 and 144.
TEST(Scenario, TheLookScenarioPassesAtOtherFrameRates) {
    // These are 1/30 and 1/144 of a second, the fixed step given to each frame.
    for (const char* dt : {"0.0333333", "0.00694444"}) {
        const ProcessResult r = RunBinary(std::string("--headless --dt ") + dt + " --scenario " +
                                          LK_TEST_DIR "/scenarios/player/look.scn");
        EXPECT_EQ(r.status, 0) << dt << "\n" << r.output;
    }
}

// Input that no reader expected (too long, out of range, a loop) is reported as the input's
// fault with status 1; nothing aborts (status 134) or passes as a success.
TEST(CommandLine, BadInputAtEveryEntryPointIsReportedNotAborted) {
    const lk::test::TempFolder folder{"lk-cli"};
    // Linux limits a path to 4096 bytes and a single name to 255, so 5000 letters exceed both and
    // the system calls themselves fail.
    const std::string longPath = std::string(5000, 'a');
    const std::string hall =
        std::string("load file ") + LK_TEST_DIR + "/fixtures/scenes/hall.json\n";
    // On Linux a folder can be opened for reading like a file and only the read fails, so checking
    // the open alone would take it for an empty script.
    std::filesystem::create_directory(folder / "a-folder.scn");
    std::filesystem::create_directories(folder / "blocked" / "prefs.db");  // a folder in its place
    struct Case {
        std::string environment;
        std::string args;
        int status;
        const char* says;
    };
    // The scripts are written while this array is built, so they all exist before the first run.
    // The first index is too large even for 64 bits. 4294967298 is 2^32 + 2, which cut to 32 bits
    // would become 2 and could load a real scene instead of failing. An unusable config folder, by
    // contrast, must not stop the game, so that case expects 0.
    const Case cases[] = {
        {"", "--headless --scene 99999999999999999999", 1, "no scene has index"},
        {"", "--headless --resources /tmp/" + longPath, 1, "no resources at"},
        {"XDG_CONFIG_HOME=/" + longPath, "--headless --frames 1", 0, ""},
        {"", "--headless --scenario " + folder.Write("long.scn", "load file " + longPath).string(),
         1, "cannot read"},
        {"", "--headless --scenario " + folder.Write("big.scn", "load scene 4294967298").string(),
         1, "did not load"},
        {"", "--headless --scenario " + folder.Write("empty.scn", "").string(), 1, "no commands"},
        {"", "--headless --scenario " + folder.Write("comments.scn", "# all\n\n").string(), 1,
         "no commands"},
        {"", "--headless --scenario " + (folder / "a-folder.scn").string(), 1, "cannot read"},
        {"", "--headless --scenario " + folder.Write("ok.scn", hall).string(), 0, ""},
        {"",
         "--data-dir " + (folder / "blocked").string() + " --headless --scenario " +
             folder.Write("save.scn", "pref int PointSave 3\npref-save\n").string(),
         1, "did not reach the disk"},
    };
    for (const Case& c : cases) {
        const ProcessResult r = RunBinary(c.args, c.environment);
        // The arguments can hold the 5000-letter path, so messages show only the start of them and
        // of the output.
        const std::string shown = c.args.substr(0, 120);
        EXPECT_EQ(r.status, c.status) << shown << "\n" << r.output.substr(0, 2000);
        EXPECT_NE(r.output.find(c.says), std::string::npos) << shown << "\n"
                                                            << r.output.substr(0, 2000);
    }
}

// --check reads every file the game reads, the way the game reads it: each broken one is a
// fault. Each case breaks one file of a copy of the resources.
TEST(CommandLine, CheckReportsAFaultInEveryKindOfFile) {
    namespace fs = std::filesystem;
    struct Case {
        const char* file;  // in the resources; empty text removes it
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"locale/English.json", "garbage", "locale"},
        {"locale/Spanish.json", R"({"Btn_play": 3})", "is not a text"},
        {"sounds/ui/ButtonClick.json", R"({"name": "ButtonClick", "duration": "long"})",
         "ButtonClick"},
        {"settings/services.json", "[1, 2]", "services.json"},
        {"settings/keys.json", R"({"interact": {"key": "Nope"}})", "Nope"},
        {"settings/keys.json", "", "keys.json"},
        {"settings/layers.json", R"({"8x": "Player"})", "layers.json"},
        {"scenes/build.json", "garbage", "build.json"},
        {"scenes/build.json", R"({"scenes": ["Startup", "Nowhere"]})", "missing"},
        {"scenes/Extra.json", R"({"objects": [{"name": "X", "prefab": "../../secret"}]})",
         "outside the resources"},
        {"Materials.json", "garbage", "Materials.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.text);
        // Every case gets a fresh copy, so a fault can't carry over from the case before and the
        // real resources stay untouched.
        const lk::test::TempFolder folder{"lk-check"};
        const fs::path resources = folder / "resources";
        fs::copy(LK_RESOURCE_DIR, resources, fs::copy_options::recursive);
        // Writing also creates the file if the resources have none of that name, so a case can add
        // a file as well as spoil one.
        if (*c.text)
            std::ofstream(resources / c.file, std::ios::trunc) << c.text;
        else
            fs::remove(resources / c.file);
        const ProcessResult r = RunBinary("--check --resources " + resources.string());
        EXPECT_EQ(r.status, 1) << r.output;
        // The leading space matters: without it "10 fault(s)" would match as well.
        EXPECT_EQ(r.output.find(" 0 fault(s)"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
    const lk::test::TempFolder folder{"lk-check"};
    const fs::path resources = folder / "resources";
    fs::copy(LK_RESOURCE_DIR, resources, fs::copy_options::recursive);
    // The folder itself stays and only its tables go, so the check has to notice that it is empty.
    // This fault and the next share one copy, which also shows that the check carries on after the
    // first.
    for (const auto& table : fs::directory_iterator(resources / "locale")) fs::remove(table);
    // A relative link is resolved from the folder it lies in, so this one points to itself and
    // opening it fails with a loop error. It is made after the copy, so the copying never meets
    // it.
    fs::create_symlink("loop.json", resources / "scenes" / "loop.json");
    const ProcessResult r = RunBinary("--check --resources " + resources.string());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("no locale table"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("loop.json: cannot be read"), std::string::npos) << r.output;
}
