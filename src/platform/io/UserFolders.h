#pragma once
// The user's own folders for the game, by the XDG base-directory rules: $XDG_DATA_HOME,
// $XDG_CONFIG_HOME and $XDG_CACHE_HOME when they hold an absolute path (a relative one is
// ignored, as the rules say), else ~/.local/share, ~/.config and ~/.cache; each with
// "lampkeeper" appended. Nothing is created here.
#include <filesystem>

namespace lk {

enum class UserFolder { Data, Config, Cache };

// The folder of that kind; empty when neither the variable nor a home folder is known.
std::filesystem::path UserFolderPath(UserFolder kind);

}  // namespace lk
