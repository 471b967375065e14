// A checkpoint reload as the revive and the room levers do it: the game scene loads, the
// checkpoint loader builds a map template of N objects (boxes with a renderer and a collider,
// the map's cameras, a navigation surface whose mesh comes from its cache file) under the map
// registry, registers it, and the first frames run. Reported per reload on the main thread, for
// 100, 300 and 1,000 objects, with the longest single frame of the reload.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/Pref.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineSystems.h"
#include "platform/io/PrefStore.h"
#include "platform/io/ProjectSettings.h"
#include "platform/io/SceneLoader.h"
#include "platform/io/SceneManager.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/scene/World.h"

namespace {

using nlohmann::json;

// Maps/Map1New (the registered half, N objects) and Maps/Map1 (a floor) in `folder`.
void WriteMap(const std::filesystem::path& folder, int objects) {
    std::filesystem::create_directories(folder / "Maps");
    json children = json::array();
    json cameras = json::array();
    for (int i = 0; i < 10; ++i) {
        children.push_back({{"name", "C" + std::to_string(i)},
                            {"active", false},
                            {"components", {{{"type", "VirtualCamera"}}}}});
        cameras.push_back("Map1New/C" + std::to_string(i));
    }
    children.push_back(
        {{"name", "Floor"},
         {"position", {0, -0.5, 0}},
         {"scale", {80, 1, 80}},
         {"components", {{{"type", "MeshRenderer"}, {"mesh", "Box"}}, {{"type", "BoxCollider"}}}}});
    for (int i = children.size(); i < objects; ++i) {
        const float x = static_cast<float>((i * 37) % 70 - 35);
        const float z = static_cast<float>((i * 53) % 70 - 35);
        children.push_back({{"name", "Box" + std::to_string(i)},
                            {"position", {x, 0.75, z}},
                            {"scale", {1.2, 1.5, 1.2}},
                            {"components",
                             {{{"type", "MeshRenderer"},
                               {"mesh", "Box"},
                               {"materials", {{{"color", {0.5, 0.5, 0.5}}}}}},
                              {{"type", "BoxCollider"}}}}});
    }
    const json map = {{"objects",
                       {{{"name", "Map1New"},
                         {"components",
                          {{{"type", "Map1"}, {"Cameras", cameras}},
                           {{"type", "NavMeshSurface"},
                            {"cacheFile", "Maps/Map1New.navmesh"},
                            {"useColliders", true}}}},
                         {"children", children}}}}};
    std::ofstream(folder / "Maps" / "Map1New.json") << map.dump();
    std::ofstream(folder / "Maps" / "Map1.json")
        << json({{"objects", {{{"name", "Map1"}}}}}).dump();
}

void CheckpointReload(benchmark::State& state) {
    lk::Log::SetThreshold(lk::LogLevel::Error);
    const int objects = static_cast<int>(state.range(0));
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("lk-checkpoint-bench-" + std::to_string(objects));
    std::filesystem::remove_all(folder);
    WriteMap(folder, objects);
    lk::Prefs::Open(folder);
    lk::LoadLayerSettings(lk::Resources::Root() / "settings" / "layers.json");
    lk::AudioClips::LoadDirectory(lk::Resources::Root() / "sounds");
    lk::Resources::SetOverlay(folder);
    {
        lk::World world;
        lk::AddEngineSystems(world);
        world.GetSystem<lk::NavigationSystem>()->SetCacheDirectory(folder);
        lk::SceneManager& scenes = world.scenes();
        scenes.LoadBuildList();
        scenes.LoadScene(0);
        scenes.ApplyPendingLoad();
        Pref::SetPointSave(1);
        Pref::SetCheckSave(1);
        // One reload: the scene asked for in a frame loads at its end; the next frames build
        // the checkpoint and bring the navigation mesh in.
        double longest = 0;
        auto reload = [&] {
            scenes.LoadScene(2);
            for (int frame = 0; frame < 3; ++frame) {
                const auto start = std::chrono::steady_clock::now();
                world.Step(1.f / 60.f);
                longest = std::max(longest, std::chrono::duration<double, std::milli>(
                                                std::chrono::steady_clock::now() - start)
                                                .count());
            }
        };
        reload();  // bakes the mesh and writes its cache
        longest = 0;
        for (auto _ : state) reload();
        const lk::GameObject* map = world.Find("MapController/Map1New");
        const auto* surface = map ? map->GetComponent<lk::NavMeshSurface>() : nullptr;
        if (!surface || surface->origin() != lk::NavMeshData::Origin::Cache)
            state.SkipWithError("the navigation mesh did not come from its cache");
        state.counters["objects"] = objects;
        state.counters["longest frame ms"] = longest;
    }
    lk::Resources::SetOverlay({});
    lk::Prefs::Close();
    std::filesystem::remove_all(folder);
}
BENCHMARK(CheckpointReload)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
