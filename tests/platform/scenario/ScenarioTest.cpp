#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/runtime/World.h"
#include "platform/scenario/Scenario.h"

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
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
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

}  // namespace
