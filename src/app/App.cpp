#include "app/App.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <iostream>

#include "app/FrameStats.h"

#include "platform/audio/AudioClips.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineSystems.h"
#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"
#include "platform/io/DataFile.h"
#include "platform/io/PrefStore.h"
#include "platform/io/ProjectSettings.h"
#include "platform/io/SceneLoader.h"
#include "platform/io/SceneManager.h"
#include "platform/render/Materials.h"
#include "platform/runtime/Random.h"
#include "platform/scenario/Scenario.h"
#include "platform/services/Analytics.h"
#include "platform/services/Attribution.h"
#include "platform/services/Localization.h"
#include "platform/services/Settings.h"

namespace lk::app {

bool StartServices(const Options& options) {
    if (!options.resources.empty()) Resources::SetRoot(options.resources);
    std::error_code error;  // a path too long to look up is no folder either
    if (!std::filesystem::is_directory(Resources::Root(), error)) {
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
    if (options.chapterPanel) Settings::Set("chapterPanel", true);
    return true;
}

bool LoadStartScene(World& world, const Options& options) {
    SceneManager& scenes = world.scenes();
    if (scenes.buildList().empty() && !scenes.LoadBuildList()) return false;
    const std::string& which = options.startScene;
    if (!which.empty() && std::all_of(which.begin(), which.end(), ::isdigit)) {
        int index = -1;
        const auto [end, fault] = std::from_chars(which.data(), which.data() + which.size(), index);
        if (fault != std::errc() || end != which.data() + which.size()) {
            Log::Error("LoadScene: no scene has index " + which);
            return false;
        }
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
    int checked = 0;
    int faults = 0;
    const auto fault = [&](std::string_view line) {
        std::cout << Log::Escape(line) << "\n";
        ++faults;
    };
    // Most readers log what is wrong with a file and carry on as the game would: whatever they
    // warn of while they read is a fault of the file.
    const auto readLogged = [&](int files, const std::function<void()>& read) {
        checked += files;
        Log::Capture capture([&](LogLevel level, std::string_view line) {
            if (level != LogLevel::Info) fault(line);
        });
        read();
    };
    const auto exists = [](const fs::path& file) {
        std::error_code error;
        return fs::exists(file, error);
    };

    // Scenes, maps and prefabs; a folder that cannot be walked (a link loop, say) is a fault.
    std::vector<fs::path> sceneFiles, soundFiles;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(root, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        std::error_code typeError;
        const bool regular = it->is_regular_file(typeError);
        if (typeError) fault(it->path().string() + ": cannot be read: " + typeError.message());
        if (!regular || it->path().extension() != ".json") continue;
        const fs::path rel = it->path().lexically_relative(root);
        const std::string top = rel.begin()->string();
        if (top == "scenes" || top == "Maps" || top == "Prefabs") sceneFiles.push_back(rel);
        if (top == "sounds") soundFiles.push_back(rel);
    }
    if (error) fault(root.string() + ": cannot be walked: " + error.message());
    std::sort(sceneFiles.begin(), sceneFiles.end());
    World world;  // component types may look at the world while their fields load
    for (const auto& rel : sceneFiles) {
        if (rel == fs::path("scenes/build.json")) continue;
        ++checked;
        for (const auto& f : SceneLoader().LoadFile(root / rel).faults) fault(f.ToString());
    }

    // Every other file the game reads at start-up or on first use.
    const fs::path settings = root / "settings";
    readLogged(1, [&] {
        for (const auto& f : LoadLayerSettings(settings / "layers.json")) Log::Error(f);
    });
    readLogged(1, [&] { Settings::Load(settings / "services.json"); });
    readLogged(1, [&] {
        std::vector<std::string> keyFaults;
        const auto text = ReadTextFile(settings / "keys.json");
        if (!text)
            keyFaults.push_back((settings / "keys.json").string() + ": cannot read the file");
        else
            KeyBindings::Parse(*text, (settings / "keys.json").string(), keyFaults);
        for (const auto& f : keyFaults) Log::Error(f);
    });
    readLogged(1, [&] {
        if (world.scenes().LoadBuildList()) {
            for (const auto& name : world.scenes().buildList()) {
                const fs::path file = root / "scenes" / (name + ".json");
                if (!exists(file))
                    Log::Error(file.string() + ": a scene of the build list is missing");
            }
        }
    });
    int tables = 0;
    for (const auto& entry : fs::directory_iterator(root / "locale", error))
        tables += entry.path().extension() == ".json";
    readLogged(tables, [&] {
        if (Localization::LoadTables(root / "locale") == 0)
            Log::Error((root / "locale").string() + ": no locale table");
    });
    readLogged(static_cast<int>(soundFiles.size()),
               [&] { AudioClips::LoadDirectory(root / "sounds"); });
    if (exists(Resources::PathOf("Materials"))) {
        readLogged(1, [&] {
            Materials::Clear();
            Materials::Find("");
        });
    }
    std::cout << checked << " files checked, " << faults << " fault(s)\n";
    return faults == 0 ? 0 : 1;
}

}  // namespace lk::app
