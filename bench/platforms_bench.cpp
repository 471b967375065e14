// Moving platforms carrying bodies: the lift room (resources/scenes/LiftRoom.json) with three
// more two-stop lifts (the HubLift prefab) running up and down for ever on their paths, each
// carrying a crate (a simulated body) on its kinematic floor, against the same room with the
// three lifts standing still.
//
//   BM_Platforms/0  the lift room alone
//   BM_Platforms/1  with the three lifts at rest, crates on them
//   BM_Platforms/2  with the three lifts moving, each carrying its crate
//
// Counters: "x real time" is game seconds per second of frame work (60 fps is 1x); "carried"
// is how many crates stand on their floor after the run (3 when riding works).
// The per-frame cost of the lifts is /1 or /2 less /0.
//   ./build/bench/platforms_bench
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "BenchServices.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineSystems.h"
#include "platform/io/DataFile.h"
#include "platform/io/PrefStore.h"
#include "platform/io/ProjectSettings.h"
#include "platform/io/SceneLoader.h"
#include "platform/io/SceneManager.h"
#include "platform/nav/PathFollower.h"
#include "platform/runtime/Random.h"
#include "platform/scene/World.h"
#include "platform/services/Localization.h"

namespace {

using namespace lk;
using nlohmann::json;

constexpr int kPlatforms = 3;

// The room with three lifts on paths of their own from 1 m to 7 m up (clear of the room's floor
// at rest too), crates on their floors.
std::string LevelText(bool platforms) {
    json scene = json::parse(*ReadTextFile(Resources::Root() / "scenes" / "LiftRoom.json"));
    json& objects = scene["objects"];
    for (int i = 0; platforms && i < kPlatforms; ++i) {
        const float x = -6.0f + 6.0f * float(i);
        const std::string n = std::to_string(i);
        objects.push_back({{"name", "BenchPath" + n},
                           {"components", {{{"type", "WaypointPath"}}}},
                           {"children",
                            {{{"name", "Low"}, {"position", {x, 1, -12}}},
                             {{"name", "High"}, {"position", {x, 7, -12}}}}}});
        objects.push_back({{"name", "BenchLift" + n},
                           {"prefab", "Prefabs/HubLift"},
                           {"position", {x, 1, -12}},
                           {"components",
                            {{{"type", "PathFollower"},
                              {"path", "BenchPath" + n},
                              {"loopType", "PingPong"},
                              {"speed", 1}}}}});
        objects.push_back({{"name", "Crate" + n},
                           {"position", {x, 1.8, -12}},
                           {"scale", {1.5, 1.5, 1.5}},
                           {"components",
                            {{{"type", "MeshRenderer"}, {"mesh", "Box"}},
                             {{"type", "BoxCollider"}},
                             {{"type", "Rigidbody"}, {"mass", 20}}}}});
    }
    return scene.dump();
}

void BM_Platforms(benchmark::State& state) {
    const bool platforms = state.range(0) > 0;
    const bool moving = state.range(0) > 1;
    StartBenchServices("lampkeeper-platforms-bench");
    Random::Seed(7);
    World world;
    AddEngineSystems(world);
    if (!LoadGeneratedScene(world, "lampkeeper-platforms", LevelText(platforms)))
        return state.SkipWithError("the level did not load");
    for (int frame = 0; frame < 120; ++frame) world.Step(kFrame);  // crates settled
    if (moving)
        for (int i = 0; i < kPlatforms; ++i)
            world.Find("BenchLift" + std::to_string(i))->GetComponent<PathFollower>()->StartMove();
    for (auto _ : state) world.Step(kFrame);

    int carried = 0;
    for (int i = 0; platforms && i < kPlatforms; ++i) {
        const glm::vec3 lift = world.Find("BenchLift" + std::to_string(i))->transform().position();
        const glm::vec3 crate = world.Find("Crate" + std::to_string(i))->transform().position();
        if (std::abs(crate.y - lift.y - 0.75f) < 0.1f && std::abs(crate.x - lift.x) < 2.5f)
            ++carried;
    }
    state.counters["carried"] = carried;
    state.counters["x real time"] =
        benchmark::Counter(kFrame * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Platforms)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
