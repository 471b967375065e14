#pragma once
// Project-wide settings read at start-up from resources/settings/: the named layers.
#include <filesystem>
#include <string>
#include <vector>

namespace lk {

// Names the layers listed in layers.json; returns the faults (empty when all is well).
std::vector<std::string> LoadLayerSettings(const std::filesystem::path& file);

}  // namespace lk
