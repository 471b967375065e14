#pragma once
// The desktop player's own settings, beside the game's preference keys: invert-Y, field of view,
// subtitles for the voice lines (with their size and background), master volume, window mode and
// vsync. They live in settings.json in the user's config folder (UserFolderPath(Config)), are
// saved at every change and applied at once by whoever listens (OnChange).
//
// Bad input never stops the game: a missing, unreadable or malformed file gives the defaults and
// one log line naming the file and the fault; a value out of range is clamped and logged; a value
// of the wrong type or an unknown key is left at its default and logged.
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace lk {

struct PlayerSettings {
    bool invertY = false;
    float fieldOfView = 60.f;             // vertical degrees, 50..100
    bool subtitles = true;                // voice lines are written on screen
    float subtitleSize = 30.f;            // canvas units, 18..48
    float subtitleBackground = 0.6f;      // the backing's opacity, 0..1
    float masterVolume = 1.f;             // 0..1, over music and effects
    std::string windowMode = "windowed";  // "windowed", "borderless" or "fullscreen"
    bool vsync = true;

    static constexpr float kMinFieldOfView = 50.f, kMaxFieldOfView = 100.f;
    static const std::vector<std::string>& WindowModes();

    // Reads a settings object; `notes` gets one line per value that was clamped or ignored.
    static PlayerSettings FromJson(const nlohmann::json& json, std::vector<std::string>& notes);
    nlohmann::json ToJson() const;

    // ---- the current settings of this run ----
    static const PlayerSettings& Current();
    static std::filesystem::path File();  // settings.json in the config folder; empty if none
    // Reads File() (or `file`), logging as above; false when the defaults were taken.
    static bool Load(const std::filesystem::path& file = File());
    // Replaces the current settings (values clamped), saves them and tells the listeners.
    static void Set(const PlayerSettings& settings);
    static int OnChange(std::function<void(const PlayerSettings&)> listener);
    static void RemoveListener(int id);
    static void Reset();  // defaults, no listeners, no file (tests)
};

}  // namespace lk
