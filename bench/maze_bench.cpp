// Cost of the maze's kagaru crowd against its number: the maze (resources/Maps/Map2Mini3New) with
// its pursuers awake as the light wakes them, wandering around the two centres of their lairs on
// the navigation crowd, looking ahead with their sight rays and giving way to each other.
//
//   BM_MazeCrowd/N  one 60 fps frame of the whole world, nothing drawn, with N kagaru: 0 (the
//                   empty maze), the maze's own 4, and 4, 8 more, two to a lair beside its own
//
// The frame cost of N kagaru less that of the empty maze, divided by N, is the cost of one.
//   ./build/bench/maze_bench
// Instruction counts, steadier on a busy machine:
//   valgrind --tool=callgrind --toggle-collect='*StepFrame*' ./build/bench/maze_bench
//            --benchmark_filter='BM_MazeCrowd/12$'
// (the frames of one run are the calls of StepFrame in the profile).
//
//   BM_MazeReload/P  a reload of the game scene at checkpoint P (10 the maze's entry, 12 with the
//                    pursuers running), as the revive does it: the scene loads, the checkpoint
//                    loader builds the maze and the first frames read its navigation mesh from
//                    the cache; "first reload ms" is the first one, which bakes it
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>

#include "BenchServices.h"
#include "core/Pref.h"
#include "creatures/KagaruController.h"
#include "platform/engine/EngineSystems.h"
#include "platform/io/DataFile.h"
#include "platform/io/PrefStore.h"
#include "platform/io/SceneManager.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/runtime/Random.h"
#include "platform/scene/World.h"

namespace {

using namespace lk;
using nlohmann::json;

constexpr int kLairs = 4;

// The maze's navigation cache goes to a scratch folder, never the player's cache.
constexpr const char* kNavigationCache = "lampkeeper-maze-bench-navigation";

void AddSystems(World& world) {
    AddEngineSystems(world);
    UseScratchNavigationCache(world, kNavigationCache);
}

std::string KagaruPath(int number, const std::string& root = "") {
    return root + "Map2Mini3New/Kagarus/Kagaru" + std::to_string(number);
}

// The maze with `kagaru` pursuers: the template's own first, then copies of them, each beside the
// one of its lair (its centres and volumes), 1.5 m further along the lair each time. The maze's
// root component goes (the benchmark wakes the pursuers itself, and its lists name the four).
std::string LevelText(int kagaru) {
    json maze = json::parse(*ReadTextFile(Resources::Root() / "Maps" / "Map2Mini3New.json"));
    json& root = maze["objects"][0];
    json components = json::array();
    for (const json& component : root["components"])
        if (component["type"] != "Map2Mini3") components.push_back(component);
    root["components"] = components;
    for (json& child : root["children"]) {
        if (child["name"] != "Kagarus") continue;
        const json own = child["children"];
        json kept = json::array();
        for (int i = 0; i < kagaru; ++i) {
            json copy = own[i % kLairs];
            copy["name"] = "Kagaru" + std::to_string(i + 1);
            copy["position"][0] = copy["position"][0].get<float>() + 1.5f * float(i / kLairs);
            kept.push_back(copy);
        }
        child["children"] = kept;
    }
    return maze.dump();
}

void BM_MazeCrowd(benchmark::State& state) {
    StartBenchServices("lampkeeper-maze-bench");
    Random::Seed(7);
    World world;
    AddSystems(world);
    const int kagaru = int(state.range(0));
    if (!LoadGeneratedScene(world, "lampkeeper-maze", LevelText(kagaru)))
        return state.SkipWithError("the maze did not load");
    world.Step(kFrame);
    for (int i = 1; i <= kagaru; ++i)
        world.Find(KagaruPath(i))->GetComponent<KagaruController>()->SetRun();
    // Woken, each walks to its first point within the warm-up, then rests or walks on.
    GameObject* first = kagaru > 0 ? world.Find(KagaruPath(1)) : nullptr;
    const glm::vec3 start = first ? first->transform().position() : glm::vec3(0.f);
    for (int frame = 0; frame < 120; ++frame) world.Step(kFrame);
    if (first && glm::distance(first->transform().position(), start) < 0.01f)
        return state.SkipWithError("the first kagaru did not walk");
    for (auto _ : state) StepFrame(world);
    state.counters["kagaru"] = double(kagaru);
}
BENCHMARK(BM_MazeCrowd)->Arg(0)->Arg(4)->Arg(8)->Arg(12)->Unit(benchmark::kMicrosecond);

void BM_MazeReload(benchmark::State& state) {
    StartBenchServices("lampkeeper-maze-bench");
    World world;
    AddSystems(world);
    SceneManager& scenes = world.scenes();
    scenes.LoadBuildList();
    scenes.LoadScene(0);
    scenes.ApplyPendingLoad();
    Pref::SetPointSave(int(state.range(0)));
    Pref::SetCheckSave(1);
    // The scene asked for in a frame loads at its end; the next frames build the checkpoint and
    // bring the navigation mesh in: baked (and its cache written) the first time, read after.
    double longest = 0;
    auto reload = [&] {
        const auto start = std::chrono::steady_clock::now();
        scenes.LoadScene(2);
        for (int frame = 0; frame < 3; ++frame) {
            const auto frameStart = std::chrono::steady_clock::now();
            world.Step(kFrame);
            longest = std::max(longest, std::chrono::duration<double, std::milli>(
                                            std::chrono::steady_clock::now() - frameStart)
                                            .count());
        }
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    };
    reload();  // past the start-up scene's own loads
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / kNavigationCache);
    const double first = reload();
    longest = 0;
    for (auto _ : state) reload();
    GameObject* guard = world.Find(KagaruPath(1, "MapController/"));
    if (!guard) return state.SkipWithError("the maze was not built");
    if (guard->GetComponent<KagaruController>()->IsRun != (state.range(0) == 12))
        return state.SkipWithError("the pursuers are not as the checkpoint has them");
    const auto* surface = world.Find("MapController/Map2Mini3New")->GetComponent<NavMeshSurface>();
    if (!surface || surface->origin() != NavMeshData::Origin::Cache)
        return state.SkipWithError("the navigation mesh did not come from its cache");
    state.counters["first reload ms"] = first;
    state.counters["longest frame ms"] = longest;
}
BENCHMARK(BM_MazeReload)->Arg(10)->Arg(12)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    lk::Resources::ClearCache();
    lk::Prefs::Close();
    return 0;
}
