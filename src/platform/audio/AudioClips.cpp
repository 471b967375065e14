#include "platform/audio/AudioClips.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <map>
#include <set>
#include <thread>
#include <variant>

#include "platform/audio/ClipRecipe.h"
#include "platform/core/Log.h"

namespace lk {
namespace {

struct Library {
    std::map<std::string, ClipRef, std::less<>> clips;
    std::set<std::string, std::less<>> reportedMissing;
};

Library& library() {
    static Library instance;
    return instance;
}

void Report(const std::filesystem::path& file, std::string_view field, std::string_view message) {
    std::string line = file.generic_string() + ": ";
    if (!field.empty()) line += std::string(field) + ": ";
    Log::Error(line + std::string(message));
}

}  // namespace

ClipRef AudioClips::LoadRecipeFile(const std::filesystem::path& file) {
    std::ifstream stream(file);
    if (!stream) {
        Report(file, "", "cannot be read");
        return nullptr;
    }
    nlohmann::json document = nlohmann::json::parse(stream, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) {
        Report(file, "", "is not valid JSON");
        return nullptr;
    }
    auto parsed = ParseClipRecipe(document, file.stem().string());
    if (const RecipeError* error = std::get_if<RecipeError>(&parsed)) {
        Report(file, error->field, error->message);
        return nullptr;
    }
    return std::make_shared<const AudioClip>(SynthesiseClip(std::get<ClipRecipe>(parsed)));
}

int AudioClips::LoadDirectory(const std::filesystem::path& directory) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(directory, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    }
    if (error) {
        Report(directory, "", "cannot be listed: " + error.message());
        return 0;
    }
    std::sort(files.begin(), files.end());

    // Synthesis takes most of start-up, so a few workers share the files; the clips are then
    // added in path order, which keeps the duplicate check and its report deterministic.
    std::vector<ClipRef> clips(files.size());
    std::atomic<std::size_t> nextFile = 0;
    auto work = [&] {
        for (std::size_t i = nextFile++; i < files.size(); i = nextFile++) {
            clips[i] = LoadRecipeFile(files[i]);
        }
    };
    {
        std::vector<std::jthread> workers;
        unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
        for (unsigned i = 1; i < count; ++i) workers.emplace_back(work);
        work();
    }

    std::map<std::string, std::filesystem::path> loadedFrom;
    int added = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!clips[i]) continue;
        auto [previous, fresh] = loadedFrom.emplace(clips[i]->name, files[i]);
        if (!fresh) {
            Report(files[i], "name", "'" + clips[i]->name + "' is already the name of " +
                                         previous->second.generic_string());
            continue;
        }
        Add(std::move(clips[i]));
        ++added;
    }
    return added;
}

ClipRef AudioClips::Get(std::string_view name) {
    Library& lib = library();
    auto it = lib.clips.find(name);
    if (it != lib.clips.end()) return it->second;
    if (lib.reportedMissing.emplace(name).second) {
        Log::Warning("audio: no clip named '" + std::string(name) + "'");
    }
    return nullptr;
}

bool AudioClips::Contains(std::string_view name) { return library().clips.contains(name); }

void AudioClips::Add(ClipRef clip) {
    if (!clip) return;
    Library& lib = library();
    lib.reportedMissing.erase(clip->name);
    std::string name = clip->name;
    lib.clips[std::move(name)] = std::move(clip);
}

std::vector<std::string> AudioClips::Names() {
    std::vector<std::string> names;
    for (const auto& entry : library().clips) names.push_back(entry.first);
    return names;
}

void AudioClips::Clear() {
    library().clips.clear();
    library().reportedMissing.clear();
}

}  // namespace lk
