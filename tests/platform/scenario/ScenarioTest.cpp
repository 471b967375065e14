#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render/Light.h"
#include "platform/scenario/Scenario.h"
#include "platform/scene/World.h"

namespace {

// A runner over an empty world whose output lines are kept.
struct ScriptRun {
    lk::World world;
    std::ostringstream out;
    lk::ScenarioRunner runner{world, 1.f / 60.f, out};

    bool Run(const std::string& script) { return runner.Parse(script, "test.scn") && runner.Run(); }
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};

TEST(ScenarioFrameLimit, StopsTheRunOnceItsFramesAreSpent) {
    ScriptRun run;
    run.runner.SetFrameLimit(10);
    EXPECT_FALSE(run.Run("frames 4\nseconds 100\necho never"));
    EXPECT_EQ(run.world.time().frameCount, 10u);
    const auto lines = run.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["line"], 2);
    EXPECT_NE(lines.back()["error"].get<std::string>().find("frame limit"), std::string::npos);
}

TEST(ScenarioFrameLimit, LeavesARunWithinItAlone) {
    ScriptRun run;
    run.runner.SetFrameLimit(10);
    EXPECT_TRUE(run.Run("frames 4\nframes 6\nexpect timescale 1"));
    EXPECT_EQ(run.world.time().frameCount, 10u);
}

// A time that no run could finish (a slip or an attack) is refused before any frame steps,
// rather than stepping for days without a word; so is a time scale beyond the clock's bound.
TEST(ScenarioFrameLimit, RefusesTimesNoRunCouldFinish) {
    for (const char* script :
         {"seconds 1e300", "seconds 3601", "at 1e300 echo late", "at 4000 echo late",
          "frames 1000000000", "key E 1e9", "hold E 1e300", "joystick 0 1 1e20",
          "drag look 1 1 5000", "timescale 1e10", "timescale -1"}) {
        ScriptRun run;
        EXPECT_FALSE(run.Run(script)) << script;
        EXPECT_EQ(run.world.time().frameCount, 0u) << script;
        const auto lines = run.Lines();
        ASSERT_FALSE(lines.empty()) << script;
        EXPECT_NE(lines.back().value("error", "").find("at most"), std::string::npos)
            << lines.back().dump();
    }
}

// Scripts are bytes: a line that is not UTF-8 (a Latin-1 file, say) is still reported and run,
// its output lines hold U+FFFD where the bytes were bad.
TEST(ScenarioOutput, LinesThatAreNotUtf8StillComeOutAsJson) {
    ScriptRun run;
    EXPECT_FALSE(run.Run("echo caf\xe9\nexpect exists Caf\xe9/Door\nbogus \xff"));
    EXPECT_FALSE(run.Run("echo caf\xe9\nexpect exists Caf\xe9/Door"));
    const auto lines = run.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["error"], "unknown command 'bogus'");
    EXPECT_EQ(lines[1]["echo"], "caf\xef\xbf\xbd");
    EXPECT_EQ(lines[2]["ok"], false);
}

// A script built from parts: an included file's lines run in its place, its own includes are
// read from its folder, and what it reports names it; a cycle or a missing part stops the run
// before any frame steps.
TEST(ScenarioInclude, PartsRunInPlaceAndReportTheirFile) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("lk-include-" + std::to_string(getpid()));
    fs::create_directories(dir / "parts");
    auto write = [&](const fs::path& file, const std::string& text) {
        std::ofstream(dir / file) << text;
    };
    write("parts/walk.scn", "echo walk\ninclude more.scn\n");
    write("parts/more.scn", "frames 2\nexpect exists Nowhere\n");
    write("parts/loop.scn", "include loop.scn\n");
    auto run = [&](const std::string& script, ScriptRun& r) {
        return r.runner.Parse(script, (dir / "main.scn").string()) && r.runner.Run();
    };

    ScriptRun nested;
    EXPECT_FALSE(run("echo start\ninclude parts/walk.scn\necho never", nested));
    EXPECT_EQ(nested.world.time().frameCount, 2u);
    const auto lines = nested.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1]["file"], "parts/walk.scn");
    EXPECT_EQ(lines[2]["file"], "parts/more.scn");
    EXPECT_EQ(lines[2]["line"], 2);
    EXPECT_EQ(lines[2]["ok"], false);

    for (const char* bad : {"include parts/loop.scn", "include parts/missing.scn", "include"}) {
        ScriptRun r;
        EXPECT_FALSE(run(std::string("frames 1\n") + bad, r)) << bad;
        EXPECT_EQ(r.world.time().frameCount, 0u) << bad;
    }
    fs::remove_all(dir);
}

}  // namespace

TEST(ScenarioFrames, ACountBeyondAnIntIsRefusedNotWrapped) {
    lk::World world;
    std::ostringstream out;
    lk::ScenarioRunner runner(world, 1.f / 60.f, out);
    ASSERT_TRUE(runner.Parse("frames 4294967297\n", "big.scn"));
    EXPECT_FALSE(runner.Run());
    EXPECT_EQ(world.time().frameCount, 0u);
    EXPECT_NE(out.str().find("frames takes a whole number"), std::string::npos) << out.str();
}

// What the player watches for: a shape riding a belt past a mark. Before every frame the item
// moves 0.5 m along x, coming back to 0 every 20 frames, so it is on the mark (x 5) in frames
// 10, 30, 50...
struct BeltRun : ScriptRun {
    lk::GameObject& item;
    BeltRun() : item(world.CreateObject("Item", &world.CreateObject("Pool"))) {
        world.CreateObject("Mark", &world.CreateObject("Marks")).transform().SetPosition({5, 0, 0});
        runner.OnBeforeFrame([this] {
            const long long frame = static_cast<long long>(world.time().frameCount) + 1;
            item.transform().SetPosition({0.5f * static_cast<float>(frame % 20), 0, 0});
        });
    }
    int Echoes() const {
        int n = 0;
        for (const auto& line : Lines()) n += line.contains("echo");
        return n;
    }
};

TEST(ScenarioWaits, WaitUntilStepsUntilTheConditionHoldsOrFailsAtItsTimeout) {
    BeltRun run;
    EXPECT_TRUE(run.Run("wait-until near Pool/* Marks/Mark 0.3"));
    EXPECT_EQ(run.world.time().frameCount, 10u);

    BeltRun late;
    EXPECT_FALSE(late.Run("wait-until active Pool/Gone 0.5\necho never"));
    EXPECT_EQ(late.world.time().frameCount, 30u);
    EXPECT_NE(late.Lines().back().value("error", "").find("did not hold"), std::string::npos);

    BeltRun hidden;  // an inactive object is never near
    hidden.item.SetActive(false);
    EXPECT_FALSE(hidden.Run("wait-until near Pool/* Marks/Mark 0.3 1"));

    // A field of any object at the path: the lamp brightens in frame 12.
    BeltRun field;
    lk::Light& lamp = field.world.CreateObject("Lamp", &field.item).AddComponent<lk::Light>();
    lamp.range = 1;
    field.runner.OnBeforeFrame([&] {
        if (field.world.time().frameCount == 11) lamp.range = 4;
    });
    EXPECT_TRUE(field.Run("wait-until field Pool/*/Lamp Light.range 4"));
    EXPECT_EQ(field.world.time().frameCount, 12u);
    BeltRun dark;  // an inactive object's field is not looked at
    lk::Light& off = dark.world.CreateObject("Lamp", &dark.item).AddComponent<lk::Light>();
    off.range = 4;
    off.gameObject().SetActive(false);
    EXPECT_FALSE(dark.Run("wait-until field Pool/*/Lamp Light.range 4 0.5"));
    BeltRun unknown;  // a field no component type registers
    EXPECT_FALSE(unknown.Run("wait-until field Pool/* NoSuch.x 1"));
}

TEST(ScenarioWaits, AReflexRunsEachTimeItsConditionComesTrueWithinItsTime) {
    BeltRun seen;
    EXPECT_TRUE(seen.Run("whenever 1 near Pool/* Marks/Mark 0.3 do echo seen\nframes 80"));
    EXPECT_EQ(seen.Echoes(), 3);  // frames 10, 30 and 50 of the reflex's 60; not 70
    const auto lines = seen.Lines();
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const nlohmann::json& l) { return l.value("reflex", "") == "echo seen"; }),
        3);

    // Frames the reflex's command steps are part of the stepping command's own.
    BeltRun stepping;
    EXPECT_TRUE(stepping.Run("whenever 1 near Pool/* Marks/Mark 0.3 do frames 5\nframes 40"));
    EXPECT_EQ(stepping.world.time().frameCount, 40u);
}

TEST(ScenarioWaits, BadConditionsAndReflexesFailTheirLine) {
    for (const char* script :
         {"wait-until near Pool/* Marks/Missing 1", "wait-until somewhere Pool",
          "wait-until active", "wait-until active Pool 1e9", "whenever 1 active Pool do nosuch",
          "whenever 1 active Pool do frames", "whenever 1 active Pool",
          "whenever x active Pool do echo",
          "whenever 1 active Pool do whenever 1 active Pool do echo"}) {
        BeltRun run;
        EXPECT_FALSE(run.Run(script)) << script;
        EXPECT_EQ(run.world.time().frameCount, 0u) << script;
    }
}
