/*
 * Turns recipe files into deferred clips and keeps them by name in one process-wide table. A file
 * is parsed and checked at once, and its clip carries the recipe in a closure that synthesises the
 * samples later. A failure travels back as a line of text beside a null clip, so the loaders do
 * the logging and a directory load can go on to the next file. Lookups share a set of names
 * already reported missing, which keeps a repeated miss quiet.
 */
#include "platform/audio/AudioClips.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <variant>

#include "platform/audio/ClipRecipe.h"
#include "platform/core/Log.h"

namespace lk {
namespace {

struct Library {
    // The transparent comparison lets Get and Contains search by string_view without building a
    // string.
    std::map<std::string, ClipRef, std::less<>> clips;
    std::set<std::string, std::less<>> reportedMissing;
};

Library& library() {
    static Library instance;
    return instance;
}

std::string Fault(const std::filesystem::path& file, std::string_view field,
                  std::string_view message) {
    std::string line = file.generic_string() + ": ";
    if (!field.empty()) line += std::string(field) + ": ";
    return line + std::string(message);
}

// A clip, or the line that says why there is none.
struct Loaded {
    ClipRef clip;
    std::string fault;
};

// Reads and checks the recipe now; its samples are rendered when the clip is first played.
Loaded ReadRecipe(const std::filesystem::path& file) {
    std::ifstream stream(file);
    if (!stream) return {nullptr, Fault(file, "", "cannot be read")};
    nlohmann::json document = nlohmann::json::parse(stream, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) return {nullptr, Fault(file, "", "is not valid JSON")};
    auto parsed = ParseClipRecipe(document, file.stem().string());
    if (const RecipeError* error = std::get_if<RecipeError>(&parsed)) {
        return {nullptr, Fault(file, error->field, error->message)};
    }
    ClipRecipe& recipe = std::get<ClipRecipe>(parsed);
    // Name, rate and frame count are taken out first, because the closure below moves the recipe
    // away.
    std::string name = recipe.name;
    const int rate = recipe.sampleRate;
    // Rounded to the nearest sample: 0.5 s at 22050 samples per second gives 11025 frames. The
    // rendered samples are later resized to this count.
    const auto frames = static_cast<size_t>(std::lround(RecipeLength(recipe) * rate));
    return {std::make_shared<const AudioClip>(
                std::move(name), rate, frames,
                [recipe = std::move(recipe)] { return SynthesiseSamples(recipe); }),
            {}};
}

}  // namespace

ClipRef AudioClips::LoadRecipeFile(const std::filesystem::path& file) {
    Loaded loaded = ReadRecipe(file);
    if (!loaded.clip) Log::Error(loaded.fault);
    return loaded.clip;
}

int AudioClips::LoadDirectory(const std::filesystem::path& directory) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // Opening and stepping report through `error` instead of throwing. A failure part of the way
    // through ends the walk, and then nothing is loaded, not even the files already found.
    for (auto it = std::filesystem::recursive_directory_iterator(directory, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    }
    if (error) {
        Log::Error(Fault(directory, "", "cannot be listed: " + error.message()));
        return 0;
    }
    // The directory walk has no specified order; sorting makes it repeatable which of two files
    // with the same name wins.
    std::sort(files.begin(), files.end());

    std::map<std::string, std::filesystem::path> loadedFrom;
    int added = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        Loaded loaded = ReadRecipe(files[i]);
        ClipRef& clip = loaded.clip;
        if (!clip) {
            Log::Error(loaded.fault);
            continue;
        }
        // Tracks this call only, so a name the library held before the call is replaced by Add,
        // not refused.
        auto [previous, fresh] = loadedFrom.emplace(clip->name, files[i]);
        if (!fresh) {
            Log::Error(Fault(files[i], "name",
                             "'" + clip->name + "' is already the name of " +
                                 previous->second.generic_string()));
            continue;
        }
        Add(std::move(clip));
        ++added;
    }
    return added;
}

ClipRef AudioClips::Get(std::string_view name) {
    Library& lib = library();
    auto it = lib.clips.find(name);
    if (it != lib.clips.end()) return it->second;
    // The insertion succeeds only for a name not yet in the set, so the first miss warns and later
    // ones are silent.
    if (lib.reportedMissing.emplace(name).second) {
        Log::Warning("audio: no clip named '" + std::string(name) + "'");
    }
    return nullptr;
}

bool AudioClips::Contains(std::string_view name) {
    return library().clips.contains(name);
}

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
