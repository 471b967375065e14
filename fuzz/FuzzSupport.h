#pragma once
// What the fuzz targets share: a scratch folder of their own, the input as a file in it, the
// game's start-up data and engine systems, the reset of what a run leaves in the process-wide
// services, and a quieter log.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineSystems.h"
#include "platform/io/PrefStore.h"
#include "platform/io/ProjectSettings.h"
#include "platform/io/SceneLoader.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Random.h"
#include "platform/scene/World.h"
#include "platform/services/Analytics.h"

// Undefined behaviour stops the run like a crash, so the fuzzer keeps the input. (Each fuzz
// target is one source file, so this is defined once per program.)
extern "C" __attribute__((used)) const char* __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1";
}

namespace lk::fuzz {

// A folder made once per process under the system's temporary folder.
inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lk-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

// Writes the input to `name` in the scratch folder and returns its path.
inline std::filesystem::path WriteInput(const std::uint8_t* data, std::size_t size,
                                        const std::string& name) {
    const std::filesystem::path file = ScratchFolder() / name;
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
}

inline std::vector<ClipRef>& GameClips() {
    static std::vector<ClipRef> clips;
    return clips;
}

// What the app sets up before its first scene, with the preference store in the scratch
// folder: the named layers and the game's sound clips (scenes name clips; prefabs come from
// the project's resources/ folder as they do in the game).
inline void StartGameServices() {
    Prefs::Open(ScratchFolder());
    LoadLayerSettings(Resources::Root() / "settings" / "layers.json");
    AudioClips::LoadDirectory(Resources::Root() / "sounds");
    for (const auto& name : AudioClips::Names()) GameClips().push_back(AudioClips::Get(name));
}

// Puts the process-wide services back as StartGameServices left them, so runs do not depend
// on each other and the names an input made up (missing clips, prefab faults) do not pile up.
inline void ForgetRun() {
    Resources::ClearCache();
    AudioClips::Clear();
    for (const auto& clip : GameClips()) AudioClips::Add(clip);
    AudioMixer::Main().ClearStartedClips();
    Analytics::ClearSent();
    Prefs::DeleteAll();
    Random::Seed(1);
}

// Faults in the input are the common case: only errors are written (run with
// -close_fd_mask=2 to drop those too; libFuzzer keeps its own output and crash reports).
inline void QuietLog() { Log::SetThreshold(LogLevel::Error); }

}  // namespace lk::fuzz
