#pragma once
// The process-wide services a benchmark of game scenes starts with: layers, sound recipes, locale
// tables, and a preference store in a scratch folder of the benchmark's own. Once per process.
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/AudioClips.h"
#include "platform/core/Log.h"
#include "platform/io/PrefStore.h"
#include "platform/io/ProjectSettings.h"
#include "platform/io/SceneLoader.h"
#include "platform/io/SceneManager.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/scene/World.h"
#include "platform/services/Localization.h"

inline void StartBenchServices(const char* storeFolder) {
    static bool started = false;
    if (started) return;
    started = true;
    using namespace lk;
    Log::SetThreshold(LogLevel::Error);
    for (const auto& fault : LoadLayerSettings(Resources::Root() / "settings" / "layers.json"))
        Log::Error(fault);
    AudioClips::LoadDirectory(Resources::Root() / "sounds");
    Localization::LoadTables(Resources::Root() / "locale");
    Prefs::Open(std::filesystem::temp_directory_path() / storeFolder);
}

// Loads a scene a benchmark generated (as scene-file text) into the world, through a scratch file
// named after it; false when it does not load.
inline bool LoadGeneratedScene(lk::World& world, const std::string& name, const std::string& text) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / (name + ".json");
    std::ofstream(file) << text;
    const bool loaded = world.scenes().LoadSceneFileNow(file);
    std::filesystem::remove(file);
    return loaded;
}

// The frame time every benchmark of a running scene steps by.
inline constexpr float kFrame = 1.0f / 60.0f;

// One measured frame, out of line so that callgrind can count it alone:
//   valgrind --tool=callgrind --toggle-collect='*StepFrame*' ./build/bench/creature_bench
//            --benchmark_filter='BM_Creatures/10$' --benchmark_min_time=100x
[[gnu::noinline]] inline void StepFrame(lk::World& world) {
    world.Step(kFrame);
}

// The world's navigation caches go to a scratch folder of this name, never the player's cache;
// returns the folder (removing it makes the next build bake again).
inline std::filesystem::path UseScratchNavigationCache(lk::World& world, const std::string& name) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
    world.GetSystem<lk::NavigationSystem>()->SetCacheDirectory(folder);
    return folder;
}
