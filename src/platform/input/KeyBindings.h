#pragma once
// Key names and the desktop key bindings: which keys trigger which action, and which HUD button
// an action presses. The defaults are resources/settings/keys.json; a file of the same shape at
// $XDG_CONFIG_HOME/lampkeeper/keys.json (~/.config/lampkeeper/keys.json) rebinds the actions it
// lists. docs/input.md lists every action.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lk {

// Scancodes (USB HID usages, as in InputEvents.h) by name: "A".."Z", "0".."9", "F1".."F12",
// "Space", "Return", "Escape", "Tab", "Backspace", "Left", "Right", "Up", "Down", "LeftShift",
// "LeftCtrl", "LeftAlt", "RightShift", "RightCtrl", "RightAlt". 0 for an unknown name.
// Game-controller buttons: "PadA", "PadB", "PadX", "PadY", "PadBack", "PadGuide", "PadStart",
// "PadLeftStick", "PadRightStick", "PadLeftShoulder", "PadRightShoulder", "PadUp", "PadDown",
// "PadLeft", "PadRight".
int ScancodeFromName(std::string_view name);
std::string ScancodeName(int scancode);  // "" for a scancode without a name
// How prompts and the key help show a key: "E", "Space", "Esc"; pad buttons as printed on
// the pad ("A", "Start", "LB").
std::string PromptName(int scancode);

// Actions the engine itself gives a meaning to; any other action only presses its buttons.
namespace Action {
constexpr std::string_view MoveUp = "moveUp";  // the Vertical axis and the joystick, +1
constexpr std::string_view MoveDown = "moveDown";
constexpr std::string_view MoveLeft = "moveLeft";  // the Horizontal axis and the joystick, -1
constexpr std::string_view MoveRight = "moveRight";
constexpr std::string_view CaptureMouse = "captureMouse";  // toggles mouse look
}  // namespace Action

struct KeyBinding {
    std::string action;
    std::vector<int> keys;             // any of them triggers the action
    std::vector<std::string> buttons;  // HUD button objects; the first one shown is pressed
    bool releasesMouse = false;        // the key also ends mouse look (the pause key)

    // The first keyboard key (or game-controller button) of the action; 0 when it has none.
    int FirstKey(bool gamepad) const;
};

struct KeyBindings {
    std::vector<KeyBinding> actions;  // in the file's order, which the key help keeps

    const KeyBinding* Find(std::string_view action) const;
    // Replaces the actions that `other` lists and adds the new ones.
    void Override(const KeyBindings& other);

    // Reads a key file: {"<action>": {"key": "E" or ["W", "Up"], "button": name or [names],
    // "releasesMouse": bool}, "// ...": comment}. None when anything is wrong; every fault is
    // added to `faults` with the file's label.
    static std::optional<KeyBindings> Parse(const std::string& text, const std::string& label,
                                            std::vector<std::string>& faults);
    // The defaults from the resources, then the user's file over them. A broken file is logged
    // and left out (the defaults stand).
    static KeyBindings Load();
    // The defaults alone (scenario and check runs, which must not depend on the player's file).
    static KeyBindings LoadDefaults();
    // keys.json in the user's config folder (UserFolderPath); empty when there is none.
    static std::filesystem::path UserFile();
};

}  // namespace lk
