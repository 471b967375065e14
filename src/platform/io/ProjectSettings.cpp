/*
 * Reads layer names from a JSON file and registers each through Layers::Define. A bad entry is
 * reported and skipped while the good ones still take effect.
 */
#include "platform/io/ProjectSettings.h"

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/scene/Layers.h"

namespace lk {

std::vector<std::string> LoadLayerSettings(const std::filesystem::path& file) {
    std::vector<std::string> faults;
    std::ifstream in(file);
    if (!in) return {file.string() + ": cannot read the file"};
    // With exceptions off, bad JSON gives a discarded value, which is no object and so gets the
    // fault below.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object() || !doc.contains("layers") || !doc["layers"].is_object())
        return {file.string() + ": expected {\"layers\": {\"<index>\": \"<name>\"}}"};
    for (auto it = doc["layers"].begin(); it != doc["layers"].end(); ++it) {
        // Stays -1 for an empty key or a number too big for int; both count as whole but fail the
        // range test.
        int index = -1;
        const std::string& key = it.key();
        const char* end = key.data() + key.size();
        const bool whole = std::from_chars(key.data(), end, index).ptr == end;  // not "8x"
        if (!whole || !it->is_string() || index < 6 || index >= Layers::kCount) {
            faults.push_back(file.string() + ": layer '" + key +
                             "' must be an index from 6 to 31 with a name");
            continue;
        }
        Layers::Define(index, it->get<std::string>());
    }
    return faults;
}

}  // namespace lk
