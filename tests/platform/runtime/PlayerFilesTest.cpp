// What a run of the binary does to the player's files and to the desktop: test and check runs
// leave the player's data alone, a data folder that cannot be written fails the run, a stopped
// headless run still writes its preferences, and screenshots always come out.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include "TestPaths.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/io/PrefStore.h"
#include "platform/render/Image.h"
#include "support/RunBinary.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using lk::test::ProcessResult;
using lk::test::RunBinary;
using lk::test::TempFolder;

// A home of the test's own: the player's data, config and temporary folders all live in it.
struct FakeHome {
    TempFolder root{"lk-home"};
    fs::path home = root / "home";
    fs::path tmp = root / "tmp";
    FakeHome() {
        fs::create_directories(home);
        fs::create_directories(tmp);
    }
    std::string Environment() const {
        return "HOME='" + home.string() + "' TMPDIR='" + tmp.string() +
               "' LK_DATA_DIR= XDG_DATA_HOME= XDG_CONFIG_HOME=";
    }
    fs::path PlayerData() const { return home / ".local" / "share" / "lampkeeper"; }
};

TEST(PlayerFiles, ScenarioAndCheckRunsLeaveThePlayersDataAndKeysAlone) {
    FakeHome fake;
    // The player has moved jump to J; a scenario still presses the documented Space.
    fake.root.Write("home/.config/lampkeeper/keys.json",
                    R"({"jump": {"key": "J", "button": "Jump"}})");
    const fs::path scenario =
        fake.root.Write("jump.scn", "load file " LK_TEST_DIR
                                    "/fixtures/scenes/player_room.json\n"
                                    "pref int Played 1\n"
                                    "seconds 0.5\n"
                                    "key Space\n"
                                    "seconds 0.3\n"
                                    "expect field Player PlayerMovement.isGrounded false\n");
    for (const std::string& args :
         {std::string("--check"), "--headless --scenario " + scenario.string()}) {
        SCOPED_TRACE(args);
        const ProcessResult r = RunBinary(args, fake.Environment());
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_FALSE(fs::exists(fake.PlayerData())) << "the run wrote the player's data";
        EXPECT_TRUE(fs::is_empty(fake.tmp)) << "the run's temporary data folder is left behind";
    }
    // A run that plays (headless, not a test) keeps its store and its log in the player's folder.
    const ProcessResult played =
        RunBinary("--headless --scene TestRoom --frames 2", fake.Environment());
    EXPECT_EQ(played.status, 0) << played.output;
    EXPECT_TRUE(fs::exists(fake.PlayerData() / "prefs.db"));
    EXPECT_TRUE(fs::exists(fake.PlayerData() / "lampkeeper.log"));
}

TEST(PlayerFiles, ADataFolderThatCannotBeWrittenFailsTheRun) {
    TempFolder folder{"lk-unwritable"};
    const fs::path notAFolder = folder.Write("file", "x");
    const ProcessResult r = RunBinary("--headless --scene TestRoom --frames 1 --data-dir " +
                                      (notAFolder / "data").string());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("cannot write to the data folder"), std::string::npos) << r.output;
}

// Ctrl-C and SIGTERM end a headless run after its frame, and the store is written as at quit.
TEST(PlayerFiles, AStoppedHeadlessRunWritesItsPreferences) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        TempFolder data{"lk-signal"};
        const fs::path scenario = data.Write("long.scn",
                                             "pref int Stopped 7\n"
                                             "echo ready\n"
                                             "seconds 3600\n");
        int out[2];
        ASSERT_EQ(pipe(out), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            execl(LK_BINARY, LK_BINARY, "--headless", "--quiet", "--scenario", scenario.c_str(),
                  "--data-dir", (data / "store").c_str(), nullptr);
            _exit(127);
        }
        close(out[1]);
        std::string printed;
        char buffer[256];
        ssize_t n;
        while (printed.find("ready") == std::string::npos &&
               (n = read(out[0], buffer, sizeof buffer)) > 0)
            printed.append(buffer, static_cast<size_t>(n));
        ASSERT_NE(printed.find("ready"), std::string::npos) << printed;
        kill(child, signal);
        int status = 0;
        waitpid(child, &status, 0);
        close(out[0]);
        ASSERT_TRUE(WIFEXITED(status)) << "killed by the signal, not stopped by it";
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        lk::PrefStore store(data / "store" / lk::Prefs::kFileName);
        EXPECT_EQ(store.GetInt("Stopped"), 7);
    }
}

class ScreenshotTest : public testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: run under xvfb-run";
    }
    TempFolder folder{"lk-shot"};
};

TEST_F(ScreenshotTest, AScreenshotWithoutFramesIsWrittenAfterThirtyFrames) {
    const fs::path shot = folder / "room.png";
    const ProcessResult r = RunBinary("--scene TestRoom --screenshot=" + shot.string());
    EXPECT_EQ(r.status, 0) << r.output;
    lk::Image image;
    EXPECT_TRUE(lk::ReadPng(shot.string(), image)) << r.output;
}

// The test display is 1280x720: a window asked for twice that opens inside the screen, same shape.
TEST_F(ScreenshotTest, AWindowLargerThanTheScreenShrinksToFitIt) {
    const fs::path shot = folder / "big.png";
    const ProcessResult r = RunBinary(
        "--scene TestRoom --window-size 5000x2000 --frames 2 --screenshot " + shot.string());
    ASSERT_EQ(r.status, 0) << r.output;
    lk::Image image;
    ASSERT_TRUE(lk::ReadPng(shot.string(), image));
    EXPECT_LE(image.width, 1280);
    EXPECT_LE(image.height, 720);
    EXPECT_NEAR(static_cast<float>(image.width) / image.height, 2.5f, 0.02f);
}

}  // namespace
