/*
 * Holds the settings as one process-wide JSON object. Load merges a file into it, Set replaces
 * single values, and the typed getters use their fallback when a key is missing or has another
 * type. The last write wins, so an override must come after Load.
 */
#include "platform/services/Settings.h"

#include <fstream>

#include "platform/core/Log.h"
#include "platform/io/DataFile.h"

namespace lk {
namespace {
nlohmann::json& Values() {
    static nlohmann::json values = nlohmann::json::object();
    return values;
}
}  // namespace

bool Settings::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    // Parsing without exceptions marks bad syntax as discarded, and an unopened file gives null;
    // both fail the object test below.
    nlohmann::json doc = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (!doc.is_object()) {
        Log::Error(file.string() + ": expected a JSON object of settings");
        return false;
    }
    // Keys missing from this file keep their values; a nested object is replaced whole, not
    // merged.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (!IsCommentKey(it.key())) Values()[it.key()] = *it;
    return true;
}

bool Settings::GetBool(const std::string& key, bool fallback) {
    const auto& v = Values();
    return v.contains(key) && v[key].is_boolean() ? v[key].get<bool>() : fallback;
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) {
    const auto& v = Values();
    return v.contains(key) && v[key].is_string() ? v[key].get<std::string>() : fallback;
}

nlohmann::json Settings::Get(const std::string& key) {
    const auto& v = Values();
    return v.contains(key) ? v[key] : nlohmann::json();
}

void Settings::Set(const std::string& key, nlohmann::json value) {
    Values()[key] = std::move(value);
}

}  // namespace lk
