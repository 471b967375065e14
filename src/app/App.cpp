#include "app/App.h"
#include "InstallPaths.h"
#include "app/Signals.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>

#include "app/FrameStats.h"

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineSystems.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"
#include "platform/io/DataFile.h"
#include "platform/io/PlayerSettings.h"
#include "platform/io/LogFile.h"
#include "platform/io/PrefStore.h"
#include "platform/io/ProjectSettings.h"
#include "platform/io/SceneLoader.h"
#include "platform/io/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Materials.h"
#include "platform/runtime/Random.h"
#include "platform/scenario/Scenario.h"
#include "platform/services/Analytics.h"
#include "platform/services/Attribution.h"
#include "platform/services/Localization.h"
#include "platform/services/Settings.h"

namespace lk::app {

namespace {
namespace fs = std::filesystem;

LogFile gLogFile;
fs::path gScratchData;  // the temporary data folder of a scenario or check run
fs::path gRunCache;     // the navigation cache folder of a run with its own data folder
bool gStoreOpen = false;

// Scenario and check runs never touch the player's data: without --data-dir they keep their
// store and logs in a fresh temporary folder, removed when they stop.
fs::path ChooseDataDirectory(const Options& options) {
    if (!options.dataDir.empty()) return options.dataDir;
    if (options.scenario.empty() && !options.check) return Prefs::DefaultDirectory();
    std::string pattern = (fs::temp_directory_path() / "lampkeeper-run-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    gScratchData = pattern;
    return gScratchData;
}

// The folder exists (or can be made) and takes a new file; a run that cannot keep the player's
// progress must say so rather than play on and lose it.
bool CanWriteTo(const fs::path& folder, std::string& why) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    const fs::path probe = folder / ".lampkeeper-write-test";
    std::FILE* file = std::fopen(probe.c_str(), "w");
    if (!file) {
        why = std::strerror(errno);
        return false;
    }
    std::fclose(file);
    fs::remove(probe, ec);
    return true;
}

// An installed copy reads the resources laid out beside its binary, wherever the prefix was
// moved; a build in the checkout finds none there and keeps the checkout's.
fs::path ResourcesBesideTheBinary() {
    std::error_code ec;
    const fs::path binary = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const fs::path folder = (binary.parent_path() / LK_RESOURCES_FROM_BINARY).lexically_normal();
    return fs::exists(folder / "scenes" / "build.json", ec) ? folder : fs::path();
}

LogLevel TerminalThreshold(int verbosity) {
    if (verbosity > 0) return LogLevel::Info;
    return verbosity < 0 ? LogLevel::Error : LogLevel::Warning;
}
}  // namespace

bool StartServices(const Options& options) {
    Log::SetThreshold(TerminalThreshold(options.verbosity));
    if (!options.resources.empty())
        Resources::SetRoot(options.resources);
    else if (const fs::path installed = ResourcesBesideTheBinary(); !installed.empty())
        Resources::SetRoot(installed);
    std::error_code error;  // a path too long to look up is no folder either
    if (!std::filesystem::is_directory(Resources::Root(), error)) {
        Log::Error("no resources at " + Resources::Root().string());
        return false;
    }
    const fs::path data = ChooseDataDirectory(options);
    std::string why = "no temporary folder";
    if (data.empty() || !CanWriteTo(data, why)) {
        Log::Error("cannot write to the data folder " + data.string() + ": " + why);
        return false;
    }
    gLogFile.Open(data / "lampkeeper.log");
    gRunCache = options.dataDir.empty() && gScratchData.empty() ? fs::path() : data / "cache";
    // A scenario presses the documented keys, whatever the player has rebound.
    if (!options.scenario.empty() || options.check) Input::SetBindings(KeyBindings::LoadDefaults());
    for (const auto& fault : LoadLayerSettings(Resources::Root() / "settings" / "layers.json"))
        Log::Error(fault);
    Random::Seed(options.seed.value_or(0x5eed));
    Settings::Load(Resources::Root() / "settings" / "services.json");
    AudioClips::LoadDirectory(Resources::Root() / "sounds");  // scenes refer to clips by name
    Localization::LoadTables(Resources::Root() / "locale");
    Prefs::Open(data);
    gStoreOpen = true;
    // A run with its own data folder (tests, scenarios) keeps away from the player's settings.
    PlayerSettings::Load(options.dataDir.empty() ? PlayerSettings::File() : data / "settings.json");
    Analytics::OpenLogFile(data / "analytics.jsonl");
    Attribution::SetDataDirectory(data);
    if (options.marketing) Settings::Set("marketing", true);
    if (options.chapterPanel) Settings::Set("chapterPanel", true);
    return true;
}

void AddRunSystems(World& world) {
    AddEngineSystems(world);
    if (NavigationSystem* navigation = NavigationSystem::Of(&world))
        navigation->SetCacheDirectory(gRunCache);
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

namespace {
void Apply(World& world, const PlayerSettings& settings) {
    AudioMixer::Main().SetMasterVolume(settings.masterVolume);
    if (Camera* camera = Camera::MainIn(&world)) camera->fieldOfView = settings.fieldOfView;
}
}  // namespace

PlayerSettingsApplied::PlayerSettingsApplied(World& world)
    : listener_(PlayerSettings::OnChange([&world](const PlayerSettings& s) { Apply(world, s); })) {
    world.scenes().OnSceneLoaded([&world](int) { Apply(world, PlayerSettings::Current()); });
    Apply(world, PlayerSettings::Current());
}

PlayerSettingsApplied::~PlayerSettingsApplied() {
    PlayerSettings::RemoveListener(listener_);
}

void FeedInput(const std::vector<InputEvent>& events) {
    Input::QueueEvents(events);
}

bool StopServices() {
    Resources::ClearCache();  // templates go before the services their components talk to
    bool saved = true;
    if (gStoreOpen) {  // the store is written at quit
        Prefs::Save();
        saved = Prefs::Store().WaitForWrites();
        if (!saved)
            Log::Error("the preferences could not be written to " + Prefs::Store().file().string());
        Prefs::Close();
        gStoreOpen = false;
    }
    Analytics::OpenLogFile({});
    gLogFile.Close();
    if (!gScratchData.empty()) {
        std::error_code ec;
        fs::remove_all(gScratchData, ec);
        gScratchData.clear();
    }
    return saved;
}

int RunHeadless(const Options& options) {
    World world;
    AddRunSystems(world);
    const PlayerSettingsApplied applied(world);
    if (!world.scenes().LoadBuildList()) return 1;
    if (options.scenario.empty()) {
        if (!LoadStartScene(world, options)) return 1;
        const int frames = options.frames < 0 ? 60 : options.frames;
        FrameStats stats(world);
        for (int i = 0; i < frames && !StopSignal(); ++i) {
            stats.BeginFrame();
            world.Step(options.dt);
            stats.EndFrame(world.time().delta);
        }
        if (options.stats) stats.Report(std::cerr);
        return StopSignal() ? 128 + StopSignal() : 0;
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
    // With --stats a frame is measured from one frame's start to the next, so the script's own
    // commands between frames (a scene load at once, a loader call) count with the frame after.
    FrameStats stats(world);
    bool measuring = false;
    runner.OnBeforeFrame([&runner, &stats, &measuring, &options] {
        if (StopSignal()) runner.SetFrameLimit(0);  // the run ends after this frame
        if (!options.stats) return;
        if (measuring) stats.EndFrame(options.dt);
        stats.BeginFrame();
        measuring = true;
    });
    const bool ok = runner.Run();
    if (measuring) {
        stats.EndFrame(options.dt);
        stats.Report(std::cerr);
    }
    if (StopSignal()) {
        std::cerr << "lampkeeper: scenario " << options.scenario << " stopped by signal "
                  << StopSignal() << "\n";
        return 128 + StopSignal();
    }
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
