#include "app/App.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "app/FrameStats.h"

#include "platform/audio/AudioClips.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineSystems.h"
#include "platform/input/Input.h"
#include "platform/io/DataFile.h"
#include "platform/io/PrefStore.h"
#include "platform/io/ProjectSettings.h"
#include "platform/io/SceneLoader.h"
#include "platform/io/SceneManager.h"
#include "platform/runtime/Random.h"
#include "platform/scenario/Scenario.h"
#include "platform/services/Analytics.h"
#include "platform/services/Attribution.h"
#include "platform/services/Localization.h"
#include "platform/services/Settings.h"

namespace lk::app {

bool StartServices(const Options& options) {
    if (!options.resources.empty()) Resources::SetRoot(options.resources);
    if (!std::filesystem::is_directory(Resources::Root())) {
        Log::Error("no resources at " + Resources::Root().string());
        return false;
    }
    for (const auto& fault : LoadLayerSettings(Resources::Root() / "settings" / "layers.json"))
        Log::Error(fault);
    Random::Seed(options.seed.value_or(0x5eed));
    Settings::Load(Resources::Root() / "settings" / "services.json");
    AudioClips::LoadDirectory(Resources::Root() / "sounds");  // scenes refer to clips by name
    Localization::LoadTables(Resources::Root() / "locale");
    const std::filesystem::path data = options.dataDir.empty()
                                           ? Prefs::DefaultDirectory()
                                           : std::filesystem::path(options.dataDir);
    Prefs::Open(data);
    Analytics::OpenLogFile(data / "analytics.jsonl");
    Attribution::SetDataDirectory(data);
    if (options.marketing) Settings::Set("marketing", true);
    return true;
}

bool LoadStartScene(World& world, const Options& options) {
    SceneManager& scenes = world.scenes();
    if (scenes.buildList().empty() && !scenes.LoadBuildList()) return false;
    const std::string& which = options.startScene;
    if (!which.empty() && std::all_of(which.begin(), which.end(), ::isdigit)) {
        const int index = std::stoi(which);
        scenes.LoadScene(index);
        scenes.ApplyPendingLoad();
        return scenes.activeSceneIndex() == index;
    }
    return scenes.LoadSceneFileNow(Resources::Root() / "scenes" / (which + ".json"));
}

void FeedInput(const std::vector<InputEvent>& events) {
    Input::QueueEvents(events);
}

void StopServices() {
    Resources::ClearCache();  // templates go before the services their components talk to
    Prefs::Close();           // the store is written at quit
    Analytics::OpenLogFile({});
}

int RunHeadless(const Options& options) {
    World world;
    AddEngineSystems(world);
    if (!world.scenes().LoadBuildList()) return 1;
    if (options.scenario.empty()) {
        if (!LoadStartScene(world, options)) return 1;
        const int frames = options.frames < 0 ? 60 : options.frames;
        FrameStats stats;
        for (int i = 0; i < frames; ++i) {
            stats.BeginFrame();
            world.Step(options.dt);
            stats.EndFrame(world.time().delta);
        }
        if (options.stats) stats.Report(std::cerr);
        return 0;
    }
    const std::optional<std::string> text = ReadTextFile(options.scenario);
    if (!text) {
        std::cerr << "lampkeeper: cannot read scenario " << options.scenario << "\n";
        return 1;
    }
    ScenarioRunner runner(world, options.dt, std::cout);
    if (!runner.Parse(*text, options.scenario)) return 1;
    Analytics::AddListener([&runner](const AnalyticsEvent& e) {
        auto line = e.ToJson();
        line["time"] = std::round(runner.clock() * 1000) / 1000;
        runner.Emit(std::move(line));
    });
    const bool ok = runner.Run();
    if (!ok)
        std::cerr << "lampkeeper: scenario " << options.scenario << " failed ("
                  << runner.checksFailed() << " failed)\n";
    return ok ? 0 : 1;
}

int RunCheck(const Options&) {
    namespace fs = std::filesystem;
    const fs::path root = Resources::Root();
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const fs::path rel = fs::relative(entry.path(), root);
        const std::string top = rel.begin()->string();
        if (top == "scenes" || top == "Maps" || top == "Prefabs") files.push_back(rel.string());
    }
    std::sort(files.begin(), files.end());
    int faults = 0;
    World world;  // component types may look at the world while their fields load
    for (const auto& rel : files) {
        if (rel == "scenes/build.json") continue;
        LoadResult r = SceneLoader().LoadFile(root / rel);
        for (const auto& f : r.faults) {
            std::cout << f.ToString() << "\n";
            ++faults;
        }
    }
    std::cout << files.size() << " files checked, " << faults << " fault(s)\n";
    return faults == 0 ? 0 : 1;
}

}  // namespace lk::app
