#pragma once
// The clip library: every clip the game plays, by name. At start-up LoadDirectory reads and
// checks the recipes of resources/sounds/ (one clip per *.json file, named by its "name" or the
// file's stem); each clip's samples are synthesised the first time it is played, so a start
// does only the work it needs. Game-thread only.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace lk {

class AudioClips {
public:
    // Loads every recipe below `directory` (recursively, in path order). A broken recipe is
    // logged as an error naming its file and field and skipped; so is a second clip with a name
    // already taken. Returns the number of clips added.
    static int LoadDirectory(const std::filesystem::path& directory);

    // One recipe file's clip, synthesised when first played; null (and an error logged) when
    // the recipe is broken.
    static ClipRef LoadRecipeFile(const std::filesystem::path& file);

    // The clip called `name`, or null (with a warning, once per name) when there is none.
    static ClipRef Get(std::string_view name);
    static bool Contains(std::string_view name);

    // Adds a clip, replacing any of the same name.
    static void Add(ClipRef clip);

    static std::vector<std::string> Names();  // sorted
    static void Clear();
};

}  // namespace lk
