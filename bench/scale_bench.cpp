// Cost against map size: a level generated from the test room's pieces (its shell, items,
// ladder, passage, lift and lamps; colliders, lights and outlined items) repeated 1, 4 and 10
// times side by side, each copy with its navigation mesh, and two creatures walking between
// random points of the first copy, where the player stands. The other copies lie out of view,
// as most of a large map does.
//
//   BM_LevelHeadless/N      one 60 fps frame of the whole world, nothing drawn
//   BM_LevelDrawn/N         the same frame drawn at 1280 × 720 (needs a display)
//   BM_LevelNavigation/N/C  the one-off build of the level's navigation meshes on the first
//                           query: baked (C = 0), or read from their cache files (C = 1)
//
// The frames run on meshes read from the cache files, in a scratch folder of the benchmark's
// own (the first run of a build bakes and writes them), so that the one-off bake stays out of
// a profile of the frames.
//
// Counters: "x real time" is game seconds per second of frame work (60 fps is 1x), and the
// level's colliders and renderers. The drawn frames' CPU time is the whole process's, Mesa's
// rendering threads included, so that it can be read on a busy machine. All of it in one
// command:
//   xvfb-run -a -s "-screen 0 1280x720x24" ./build/bench/scale_bench
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "BenchServices.h"
#include "BenchWindow.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Log.h"
#include "platform/io/DataFile.h"
#include "platform/io/PrefStore.h"
#include "platform/io/ProjectSettings.h"
#include "platform/io/SceneLoader.h"
#include "platform/io/SceneManager.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/EnabledSet.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/engine/EngineSystems.h"
#include "platform/runtime/Random.h"
#include "platform/scene/World.h"
#include "platform/scene/Reflection.h"
#include "platform/services/Localization.h"
#include "platform/window/Window.h"

namespace {

using namespace lk;
using nlohmann::json;

constexpr float kRoomSpacing = 48.0f;  // the room is 40 × 44 m
constexpr float kRoamHalfSize = 15.0f;

// Walks to a random point of the first room, then to another, as a patrolling creature does.
class BenchWalker : public Component {
public:
    void Update() override {
        auto* agent = GetComponent<NavMeshAgent>();
        if (agent->pathPending() || agent->remainingDistance() > agent->stoppingDistance) return;
        agent->SetDestination({Random::Range(-kRoamHalfSize, kRoamHalfSize), 0,
                               Random::Range(-kRoamHalfSize, kRoamHalfSize)});
    }
};

json Walker(int index) {
    return {{"name", "Walker" + std::to_string(index)},
            {"position", {index == 0 ? -6 : 6, 0.0, 4}},
            {"components",
             {{{"type", "MeshRenderer"}, {"mesh", "Capsule"}},
              {{"type", "CapsuleCollider"}, {"height", 2}, {"center", {0, 1, 0}}},
              {{"type", "Rigidbody"}, {"isKinematic", true}},
              {{"type", "NavMeshAgent"}, {"stoppingDistance", 0.5}},
              {{"type", "BenchWalker"}}}}};
}

// The test room with its "Room" object repeated `copies` times along +X, each copy with its
// own navigation mesh (cached or not), and two walkers in the first.
std::string LevelText(int copies, bool cached) {
    json scene = json::parse(*ReadTextFile(Resources::Root() / "scenes" / "TestRoom.json"));
    json& objects = scene["objects"];
    json room;
    for (const json& object : objects)
        if (object.value("name", "") == "Room") room = object;
    const auto surface = [cached](int copy) {
        json component = {{"type", "NavMeshSurface"}, {"useColliders", true}};
        if (cached) component["cacheFile"] = "Room" + std::to_string(copy) + ".navmesh";
        return json::array({component});
    };
    for (json& object : objects) {
        if (object.value("name", "") != "Room") continue;
        object["components"] = surface(0);
    }
    for (int copy = 1; copy < copies; ++copy) {
        json next = room;
        next["name"] = "Room" + std::to_string(copy);
        next["position"] = {kRoomSpacing * copy, 0, 0};
        next["components"] = surface(copy);
        objects.push_back(next);
    }
    for (int index = 0; index < 2; ++index) objects.push_back(Walker(index));
    return scene.dump();
}

struct Level {
    explicit Level(int copies, bool cached = true) {
        StartBenchServices("lampkeeper-scale-bench");
        Random::Seed(7);
        AddEngineSystems(world);
        UseScratchNavigationCache(world, "lampkeeper-scale-bench-navigation");
        loaded = LoadGeneratedScene(world, "lampkeeper-level-" + std::to_string(copies),
                                    LevelText(copies, cached));
    }
    void SettleAndCount(benchmark::State& state) {
        for (int frame = 0; frame < 300; ++frame) world.Step(kFrame);  // past the fade-in
        state.counters["colliders"] =
            double(world.GetSystem<PhysicsSystem>()->physics().BodyCount());
        state.counters["renderers"] = double(EnabledSet<Renderer>::In(&world).size());
    }
    World world;
    bool loaded = false;
};

void ReportSpeed(benchmark::State& state) {
    state.counters["x real time"] =
        benchmark::Counter(kFrame * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_LevelHeadless(benchmark::State& state) {
    Level level(int(state.range(0)));
    if (!level.loaded) return state.SkipWithError("the level did not load");
    level.SettleAndCount(state);
    for (auto _ : state) level.world.Step(kFrame);
    ReportSpeed(state);
}
BENCHMARK(BM_LevelHeadless)->Arg(1)->Arg(4)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_LevelNavigation(benchmark::State& state) {
    const bool cached = state.range(1) != 0;
    if (cached) Level(int(state.range(0))).world.GetSystem<NavigationSystem>()->navigation();
    for (auto _ : state) {
        state.PauseTiming();
        auto level = std::make_unique<Level>(int(state.range(0)), cached);
        if (!level->loaded) return state.SkipWithError("the level did not load");
        state.ResumeTiming();
        level->world.GetSystem<NavigationSystem>()->navigation();
        state.PauseTiming();
        level.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelNavigation)
    ->ArgsProduct({{1, 4, 10}, {0, 1}})
    ->ArgNames({"copies", "cached"})
    ->Unit(benchmark::kMillisecond);

void BM_LevelDrawn(benchmark::State& state) {
    std::unique_ptr<Window> window = OpenBenchWindow(state);
    if (!window) return;
    Level level(int(state.range(0)));
    if (!level.loaded) return state.SkipWithError("the level did not load");
    level.SettleAndCount(state);
    level.world.GetSystem<RenderSystem>()->SetFrameSink(
        [&window](const RenderFrame& frame) { window->Render(frame); });
    for (auto _ : state) {
        level.world.Step(kFrame);
        window->Swap();
    }
    ReportSpeed(state);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()),
                                               benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LevelDrawn)
    ->Arg(1)
    ->Arg(4)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()  // the renderer's threads too
    ->MinTime(2.0);

}  // namespace

LK_REGISTER_COMPONENT(BenchWalker) {}

int main(int argc, char** argv) {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);  // Mesa's software renderer, as on the test machines
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    lk::Resources::ClearCache();
    lk::Prefs::Close();
    return 0;
}
