/*
 * Turns key names into scancodes and back, and builds the action bindings from JSON. Load reads
 * the default file, then lays the user's file over it action by action; both pass through ReadFile
 * and Parse, which accept a file whole or not at all. Scancode 0 stands for no key: name lookup
 * returns it for an unknown name, and FirstKey when a binding has nothing for the device.
 */
#include "platform/input/KeyBindings.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/input/InputEvents.h"
#include "platform/io/DataFile.h"
#include "platform/io/SceneLoader.h"
#include "platform/io/UserFolders.h"

namespace lk {

namespace {

struct NamedKey {
    const char* name;
    int scancode;
};

// Keys outside the letter, digit and function-key runs.
constexpr NamedKey kNamedKeys[] = {
    {"Return", Scancode::Return},
    {"Escape", Scancode::Escape},
    {"Backspace", 42},
    {"Tab", Scancode::Tab},
    {"Space", Scancode::Space},
    {"Right", Scancode::Right},
    {"Left", Scancode::Left},
    {"Down", Scancode::Down},
    {"Up", Scancode::Up},
    {"LeftCtrl", Scancode::LeftCtrl},
    {"LeftShift", Scancode::LeftShift},
    {"LeftAlt", 226},
    {"RightCtrl", 228},
    {"RightShift", 229},
    {"RightAlt", 230},
};

// Game-controller buttons, in SDL's order from Scancode::PadA.
constexpr const char* kPadButtons[] = {
    "PadA",
    "PadB",
    "PadX",
    "PadY",
    "PadBack",
    "PadGuide",
    "PadStart",
    "PadLeftStick",
    "PadRightStick",
    "PadLeftShoulder",
    "PadRightShoulder",
    "PadUp",
    "PadDown",
    "PadLeft",
    "PadRight",
};
// What a prompt shows for them: the labels printed on the common pads.
constexpr const char* kPadPrompts[] = {
    "A",  "B",  "X",  "Y",        "Back",       "Guide",      "Start",       "L3",
    "R3", "LB", "RB", "D-pad up", "D-pad down", "D-pad left", "D-pad right",
};
// Both pad tables are indexed by scancode minus PadA, so they need the same 15 entries in the same
// order.
static_assert(std::size(kPadButtons) == Scancode::PadLast - Scancode::PadA + 1);

constexpr int kLetterA = 4;  // A..Z are 4..29
constexpr int kDigit1 = 30;  // 1..9 are 30..38, 0 is 39
constexpr int kF1 = 58;      // F1..F12 are 58..69

// Gives a single string as a list of one. ok turns false for any other type and for a list with an
// entry that is not a string; the strings found are still returned, so the caller has to look at
// ok.
std::vector<std::string> StringOrList(const nlohmann::ordered_json& j, bool& ok) {
    ok = true;
    if (j.is_string()) return {j.get<std::string>()};
    std::vector<std::string> out;
    ok = j.is_array();
    if (!ok) return out;
    for (const auto& e : j) {
        if (e.is_string())
            out.push_back(e.get<std::string>());
        else
            ok = false;
    }
    return out;
}

std::optional<KeyBindings> ReadFile(const std::filesystem::path& file) {
    const std::optional<std::string> text = ReadTextFile(file);
    if (!text) {
        Log::Error("key bindings: cannot read " + file.string());
        return std::nullopt;
    }
    std::vector<std::string> faults;
    auto bindings = KeyBindings::Parse(*text, file.string(), faults);
    for (const auto& f : faults) Log::Error("key bindings: " + f);
    return bindings;
}

}  // namespace

// Matching is exact and depends on case. 'C' gives 4 + 2 = 6, and '7' gives 30 + 6 = 36.
int ScancodeFromName(std::string_view name) {
    if (name.size() == 1) {
        const char c = name[0];
        if (c >= 'A' && c <= 'Z') return kLetterA + (c - 'A');
        if (c >= '1' && c <= '9') return kDigit1 + (c - '1');
        if (c == '0') return kDigit1 + 9;
    }
    // F12 gives 58 + 12 - 1 = 69, while F0 and F13 give 0. Every name of this shape returns here,
    // so a named key of two or three characters beginning with F would never be reached in the
    // tables below.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {  // F1..F12: F1333... is none
        int n = 0;
        for (char c : name.substr(1)) {
            if (c < '0' || c > '9') return 0;
            n = n * 10 + (c - '0');
        }
        return n >= 1 && n <= 12 ? kF1 + n - 1 : 0;
    }
    for (const auto& k : kNamedKeys)
        if (name == k.name) return k.scancode;
    for (size_t i = 0; i < std::size(kPadButtons); ++i)
        if (name == kPadButtons[i]) return Scancode::PadA + static_cast<int>(i);
    return 0;
}

// Reverses ScancodeFromName for the codes that have a name there; others give an empty string.
std::string ScancodeName(int scancode) {
    if (scancode >= kLetterA && scancode < kLetterA + 26)
        return std::string(1, static_cast<char>('A' + scancode - kLetterA));
    if (scancode >= kDigit1 && scancode < kDigit1 + 10)
        return std::string(
            1, scancode == kDigit1 + 9 ? '0' : static_cast<char>('1' + scancode - kDigit1));
    if (scancode >= kF1 && scancode < kF1 + 12) return "F" + std::to_string(scancode - kF1 + 1);
    for (const auto& k : kNamedKeys)
        if (scancode == k.scancode) return k.name;
    if (IsGamepadButton(scancode)) return kPadButtons[scancode - Scancode::PadA];
    return {};
}

std::string PromptName(int scancode) {
    if (IsGamepadButton(scancode)) return kPadPrompts[scancode - Scancode::PadA];
    if (scancode == Scancode::Escape) return "Esc";
    return ScancodeName(scancode);
}

// Listing order decides which key a prompt shows.
int KeyBinding::FirstKey(bool gamepad) const {
    for (int code : keys)
        if (IsGamepadButton(code) == gamepad) return code;
    return 0;
}

// The pointer goes into actions, so adding actions or replacing the bindings can leave it
// dangling.
const KeyBinding* KeyBindings::Find(std::string_view action) const {
    for (const auto& b : actions)
        if (b.action == action) return &b;
    return nullptr;
}

// Replaces a binding whole rather than merging fields: an entry that only gives a key also drops
// the buttons listed before. Known actions keep their place, new ones go to the end.
void KeyBindings::Override(const KeyBindings& other) {
    for (const auto& b : other.actions) {
        auto it = std::find_if(actions.begin(), actions.end(),
                               [&](const KeyBinding& mine) { return mine.action == b.action; });
        if (it != actions.end())
            *it = b;
        else
            actions.push_back(b);
    }
}

// Carries on after a faulty entry, so one pass collects faults from the whole file. Only broken
// syntax or a top level that is not an object stops it at once.
std::optional<KeyBindings> KeyBindings::Parse(const std::string& text, const std::string& label,
                                              std::vector<std::string>& faults) {
    const size_t faultsBefore = faults.size();
    nlohmann::ordered_json doc;  // the file's order is the key help's order
    try {
        doc = nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // bad syntax, or a number out of range
        faults.push_back(label + ": " + e.what());
        return std::nullopt;
    }
    if (!doc.is_object()) {
        faults.push_back(label + ": expected an object of actions");
        return std::nullopt;
    }
    KeyBindings out;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (IsCommentKey(it.key())) continue;
        const std::string at = label + ": " + it.key() + ": ";
        const nlohmann::ordered_json& entry = it.value();
        if (!entry.is_object() || !entry.contains("key")) {
            faults.push_back(at + "expected {\"key\": ..., \"button\": ...}");
            continue;
        }
        KeyBinding binding;
        binding.action = it.key();
        for (auto field = entry.begin(); field != entry.end(); ++field) {
            bool ok = true;
            if (field.key() == "key") {
                for (const std::string& name : StringOrList(field.value(), ok)) {
                    const int code = ScancodeFromName(name);
                    if (code == 0) faults.push_back(at + "unknown key '" + name + "'");
                    // An unknown key is stored as 0 too, so the list is not empty and the check
                    // below does not add a second fault. That 0 never leaves Parse, because a
                    // fault drops the whole result.
                    binding.keys.push_back(code);
                }
                if (ok && binding.keys.empty()) faults.push_back(at + "needs at least one key");
            } else if (field.key() == "button") {
                binding.buttons = StringOrList(field.value(), ok);
            } else if (field.key() == "releasesMouse") {
                ok = field.value().is_boolean();
                if (ok) binding.releasesMouse = field.value().get<bool>();
            } else if (!IsCommentKey(field.key())) {
                faults.push_back(at + "unknown field '" + field.key() + "'");
            }
            if (!ok) faults.push_back(at + "'" + field.key() + "' has the wrong type");
        }
        out.actions.push_back(std::move(binding));
    }
    // Compares with the count at entry because the caller may pass a list that already holds
    // faults.
    if (faults.size() != faultsBefore) return std::nullopt;
    return out;
}

// An empty path means there is no config folder to use; Load then skips the user file.
std::filesystem::path KeyBindings::UserFile() {
    const std::filesystem::path folder = UserFolderPath(UserFolder::Config);
    return folder.empty() ? folder : folder / "keys.json";
}

// If the file cannot be used the result has no actions, so Find returns null for every name.
KeyBindings KeyBindings::LoadDefaults() {
    return ReadFile(Resources::Root() / "settings" / "keys.json").value_or(KeyBindings{});
}

KeyBindings KeyBindings::Load() {
    KeyBindings bindings = LoadDefaults();
    const std::filesystem::path user = UserFile();
    std::error_code error;  // a path too long to look up is a file that is not there
    if (!user.empty() && std::filesystem::exists(user, error)) {
        // Override runs only on a file that parsed without faults, so a bad one leaves the
        // defaults untouched.
        if (auto mine = ReadFile(user)) {
            bindings.Override(*mine);
            Log::Info("key bindings: " + user.string() + " rebinds " +
                      std::to_string(mine->actions.size()) + " action(s)");
        } else {
            Log::Error("key bindings: " + user.string() + " is left out; the default keys apply");
        }
    }
    return bindings;
}

}  // namespace lk
