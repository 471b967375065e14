#pragma once
// Service settings of the build (resources/settings/services.json): the marketing flag, the ad
// and attribution keys, the store page. Values that are secrets are never written to the log.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace lk {

class Settings {
public:
    static bool Load(const std::filesystem::path& file);  // false (logged) when unreadable
    static bool GetBool(const std::string& key, bool fallback = false);
    static std::string GetString(const std::string& key, const std::string& fallback = {});
    static nlohmann::json Get(const std::string& key);  // null when missing
    static void Set(const std::string& key, nlohmann::json value);  // command-line overrides
};

}  // namespace lk
