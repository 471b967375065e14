#include "app/App.h"
#include "InstallPaths.h"
#include "app/Signals.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "platform/audio/AudioClips.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineSystems.h"
#include "platform/input/Input.h"
#include "platform/io/DataFile.h"
#include "platform/io/LogFile.h"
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

namespace {
namespace fs = std::filesystem;

LogFile gLogFile;
fs::path gScratchData;  // the temporary data folder of a scenario or check run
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
    if (!std::filesystem::is_directory(Resources::Root())) {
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

bool StopServices() {
    Resources::ClearCache();  // templates go before the services their components talk to
    bool saved = true;
    if (gStoreOpen) {  // the store is written at quit
        Prefs::Save();
        saved = Prefs::Store().WaitForWrites();
        if (!saved)
            Log::Error("the preferences could not be written to " +
                       Prefs::Store().file().string());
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
    AddEngineSystems(world);
    if (!world.scenes().LoadBuildList()) return 1;
    if (options.scenario.empty()) {
        if (!LoadStartScene(world, options)) return 1;
        const int frames = options.frames < 0 ? 60 : options.frames;
        for (int i = 0; i < frames && !StopSignal(); ++i) world.Step(options.dt);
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
    runner.OnBeforeFrame([&runner] {
        if (StopSignal()) runner.SetFrameLimit(0);  // the run ends after this frame
    });
    const bool ok = runner.Run();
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
