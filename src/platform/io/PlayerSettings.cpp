/*
 * Keeps the player's settings in one process-wide state and carries them to and from a JSON file.
 * Load fills the state from the file, or with defaults; Set clamps new values, saves them and then
 * calls the listeners. FromJson holds the ranges and type checks for both paths, since Set sends
 * its values through JSON as well. Load calls no listeners.
 */
#include "platform/io/PlayerSettings.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/io/DataFile.h"
#include "platform/io/UserFolders.h"

namespace lk {
namespace {

struct State {
    PlayerSettings current;
    std::filesystem::path file;  // where Set saves; empty: nowhere
    std::map<int, std::function<void(const PlayerSettings&)>> listeners;
    int nextListener = 1;
};

// Built at the first call, so it is ready even for code that runs during static initialization.
State& S() {
    static State state;
    return state;
}

// `value` comes in holding the default. A missing key keeps it silently, a wrong type keeps it
// with a note.
void ReadBool(const nlohmann::json& j, const char* key, bool& value,
              std::vector<std::string>& notes) {
    if (!j.contains(key)) return;
    if (j[key].is_boolean())
        value = j[key].get<bool>();
    else
        notes.push_back(std::string(key) + " is not true or false; the default stays");
}

void ReadNumber(const nlohmann::json& j, const char* key, float low, float high, float& value,
                std::vector<std::string>& notes) {
    if (!j.contains(key)) return;
    if (!j[key].is_number()) {
        notes.push_back(std::string(key) + " is not a number; the default stays");
        return;
    }
    const float read = j[key].get<float>();
    // A fieldOfView of 120 becomes 100 and is noted; 75 passes unchanged without a note.
    value = std::clamp(read, low, high);
    if (value != read)
        notes.push_back(std::string(key) + " is out of range; clamped to " + std::to_string(value));
}

// The round trip through JSON applies the limits of FromJson, so they are written down once. An
// unknown window mode becomes "windowed" here; the notes are dropped.
void Clamp(PlayerSettings& s) {
    std::vector<std::string> ignored;
    s = PlayerSettings::FromJson(s.ToJson(), ignored);
}

bool Save(const PlayerSettings& s, const std::filesystem::path& file) {
    // Without a file the settings last for this run only, and nothing is logged.
    if (file.empty()) return false;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        // The inner block closes the stream before the rename below. A folder that could not be
        // created shows up here as a failed open.
        std::ofstream out(temporary, std::ios::trunc);
        out << s.ToJson().dump(2) << '\n';
        if (!out) {
            Log::Warning("settings: " + file.string() + " cannot be written");
            return false;
        }
    }
    std::filesystem::rename(temporary, file, error);  // the old file stays whole until replaced
    if (error)
        Log::Warning("settings: " + file.string() + " cannot be replaced: " + error.message());
    return !error;
}

}  // namespace

const std::vector<std::string>& PlayerSettings::WindowModes() {
    static const std::vector<std::string> modes = {"windowed", "borderless", "fullscreen"};
    return modes;
}

// Starts from the defaults and checks each key by itself, so one bad value does not cost the
// player the others.
PlayerSettings PlayerSettings::FromJson(const nlohmann::json& j, std::vector<std::string>& notes) {
    PlayerSettings s;
    if (!j.is_object()) {
        notes.push_back("expected a JSON object of settings");
        return s;
    }
    ReadBool(j, "invertY", s.invertY, notes);
    ReadNumber(j, "fieldOfView", kMinFieldOfView, kMaxFieldOfView, s.fieldOfView, notes);
    ReadBool(j, "subtitles", s.subtitles, notes);
    ReadNumber(j, "subtitleSize", 18.f, 48.f, s.subtitleSize, notes);
    ReadNumber(j, "subtitleBackground", 0.f, 1.f, s.subtitleBackground, notes);
    ReadNumber(j, "masterVolume", 0.f, 1.f, s.masterVolume, notes);
    ReadBool(j, "vsync", s.vsync, notes);
    if (j.contains("windowMode")) {
        const auto& modes = WindowModes();
        const std::string mode =
            j["windowMode"].is_string() ? j["windowMode"].get<std::string>() : "";
        if (std::find(modes.begin(), modes.end(), mode) != modes.end())
            s.windowMode = mode;
        else
            notes.push_back("windowMode is not windowed, borderless or fullscreen; windowed stays");
    }
    // Must list each key read above; one left out would be applied and still be reported as
    // unknown.
    static const char* known[] = {
        "invertY",      "fieldOfView", "subtitles", "subtitleSize", "subtitleBackground",
        "masterVolume", "windowMode",  "vsync"};
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!IsCommentKey(it.key()) &&
            std::find(std::begin(known), std::end(known), it.key()) == std::end(known))
            notes.push_back("unknown setting '" + it.key() + "' is ignored");
    return s;
}

// The keys must match those in FromJson. A setting left out here would fall back to its default at
// every Set, because Clamp rebuilds the settings from this object.
nlohmann::json PlayerSettings::ToJson() const {
    return {{"invertY", invertY},
            {"fieldOfView", fieldOfView},
            {"subtitles", subtitles},
            {"subtitleSize", subtitleSize},
            {"subtitleBackground", subtitleBackground},
            {"masterVolume", masterVolume},
            {"windowMode", windowMode},
            {"vsync", vsync}};
}

// The reference stays valid for the whole run and shows new values after Load, Set or Reset.
const PlayerSettings& PlayerSettings::Current() {
    return S().current;
}

std::filesystem::path PlayerSettings::File() {
    const std::filesystem::path folder = UserFolderPath(UserFolder::Config);
    // An empty folder is passed on as it is; appending the name would give a path in the working
    // directory.
    return folder.empty() ? folder : folder / "settings.json";
}

bool PlayerSettings::Load(const std::filesystem::path& file) {
    State& s = S();
    // Remembered before any check, so a later Set creates a missing file or replaces a malformed
    // one.
    s.file = file;
    s.current = {};
    if (file.empty()) {
        Log::Info("settings: no config folder is known; using the defaults");
        return false;
    }
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        Log::Info("settings: " + file.string() + " does not exist yet; using the defaults");
        return false;
    }
    const std::optional<std::string> text = ReadTextFile(file);
    if (!text) {
        Log::Warning("settings: " + file.string() + " cannot be read; using the defaults");
        return false;
    }
    // With exceptions switched off, a syntax error gives a discarded value, tested below.
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Warning("settings: " + file.string() + " is not a JSON object; using the defaults");
        return false;
    }
    std::vector<std::string> notes;
    s.current = FromJson(j, notes);
    for (const std::string& note : notes) Log::Warning("settings: " + file.string() + ": " + note);
    return true;
}

void PlayerSettings::Set(const PlayerSettings& settings) {
    State& s = S();
    s.current = settings;
    Clamp(s.current);
    // A failed save is logged by Save, but the new settings still take effect for this run.
    Save(s.current, s.file);
    // Calls go in order of registration. A listener removed during the round is still called in
    // it, and one added waits for the next Set.
    const auto listeners = s.listeners;  // a listener may add or remove listeners
    for (const auto& [id, listener] : listeners) listener(s.current);
}

// The listener is first called at the next Set, not now. The returned id is what RemoveListener
// takes.
int PlayerSettings::OnChange(std::function<void(const PlayerSettings&)> listener) {
    const int id = S().nextListener++;
    S().listeners[id] = std::move(listener);
    return id;
}

// An id that is not registered is ignored.
void PlayerSettings::RemoveListener(int id) {
    S().listeners.erase(id);
}

// Ids start again at 1, so one kept from before may name a different listener afterwards.
void PlayerSettings::Reset() {
    S() = {};
}

}  // namespace lk
