/*
 * Connects the desktop settings panel to PlayerSettings and to the user's key file. Each toggle,
 * mode or slider change goes through the templated Update, which stores the new settings and
 * redraws the panel from them. Rebinding takes two stages: RebindKey only sets waitingForKey_, and
 * the per-frame Update picks up the next key, saves it and reloads the bindings. The key label is
 * drawn separately, by ShowKeyAction.
 */
#include "interface/PcSettings.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "audiovisual/AudioManagers.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"
#include "platform/io/DataFile.h"
#include "platform/io/PlayerSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"
#include "platform/services/Localization.h"

LK_REGISTER_COMPONENT(PcSettings) {
    using P = PcSettings;
    type.Field("invertYCheck", &P::invertYCheck);
    type.Field("subtitlesCheck", &P::subtitlesCheck);
    type.Field("vsyncCheck", &P::vsyncCheck);
    type.Field("fieldOfView", &P::fieldOfView);
    type.Field("masterVolume", &P::masterVolume);
    type.Field("fieldOfViewValue", &P::fieldOfViewValue);
    type.Field("masterVolumeValue", &P::masterVolumeValue);
    type.Field("windowModeValue", &P::windowModeValue);
    type.Field("keyAction", &P::keyAction);
    type.Field("actionIndex", &P::actionIndex);
    type.Method("ToggleInvertY", &P::ToggleInvertY);
    type.Method("ToggleSubtitles", &P::ToggleSubtitles);
    type.Method("ToggleVsync", &P::ToggleVsync);
    type.Method("NextWindowMode", &P::NextWindowMode);
    type.Method("FieldOfViewChanged", &P::FieldOfViewChanged);
    type.Method("MasterVolumeChanged", &P::MasterVolumeChanged);
    type.Method("ResetKeys", &P::ResetKeys);
    type.Method("NextKeyAction", &P::NextKeyAction);
    type.Method("RebindKey", &P::RebindKey);
}

namespace {

using lk::PlayerSettings;
// Converts between the slider's 0 to 1 and degrees, in Show and in FieldOfViewChanged.
constexpr float kFovSpan = PlayerSettings::kMaxFieldOfView - PlayerSettings::kMinFieldOfView;

void Click() {
    if (AudioManagers* audio = AudioManagers::Ins.get()) audio->SetSfx(audio->ButtonClick, 1);
}

void Tick(const lk::Ref<lk::GameObject>& mark, bool on) {
    if (lk::GameObject* m = mark.get()) m->SetActive(on);
}

void Write(const lk::Ref<lk::ui::Text>& text, const std::string& value) {
    if (lk::ui::Text* t = text.get()) t->SetText(value);
}

// The binding of the picked action, or null when there are none.
const lk::KeyBinding* Picked(int index) {
    const auto& actions = lk::Input::bindings().actions;
    if (actions.empty()) return nullptr;
    const int n = static_cast<int>(actions.size());
    // The double remainder wraps an index of either sign into the list: with 5 actions, 7 gives 2
    // and -1 gives 4.
    return &actions[static_cast<size_t>(((index % n) + n) % n)];
}

// Writes `binding` with `scancode` as its one key into the user's keys.json, keeping the other
// actions it rebinds; false (logged) when the file cannot be written.
bool SaveUserKey(const lk::KeyBinding& binding, int scancode) {
    const std::filesystem::path file = lk::KeyBindings::UserFile();
    if (file.empty()) return false;
    nlohmann::json user = nlohmann::json::object();
    if (auto text = lk::ReadTextFile(file)) {
        // Parsing runs without exceptions, and text that is not valid JSON yields a value that is
        // no object. The file is then rebuilt from an empty object.
        nlohmann::json read = nlohmann::json::parse(*text, nullptr, false);
        if (read.is_object()) user = std::move(read);
    }
    // Replaces the action's whole entry, so its buttons and releasesMouse are written along with
    // the new key.
    user[binding.action] = {{"key", lk::ScancodeName(scancode)},
                            {"button", binding.buttons},
                            {"releasesMouse", binding.releasesMouse}};
    std::error_code error;
    // The error is not looked at here; a folder that could not be made shows up as a failed write
    // below.
    std::filesystem::create_directories(file.parent_path(), error);
    // Written beside the real file first, so a failed write leaves the existing keys.json as it
    // was.
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << user.dump(2) << '\n';
        if (!out) {
            lk::Log::Warning("key bindings: " + file.string() + " cannot be written");
            return false;
        }
    }
    // The stream's scope has ended, so the temporary file is closed and complete before it
    // replaces the old one.
    std::filesystem::rename(temporary, file, error);
    return !error;
}

}  // namespace

// Changes a copy and hands it to Set as a whole, then redraws the controls from the stored result.
// This overload takes the change to make; the one without parameters is the per-frame key poll.
template <class Change>
void PcSettings::Update(Change change) {
    PlayerSettings s = PlayerSettings::Current();
    change(s);
    PlayerSettings::Set(s);
    Show();
}

void PcSettings::OnEnable() {
    // Drops a key request left open when the panel was last closed.
    waitingForKey_ = false;
    Show();
    ShowKeyAction();
}

// Shows the action's name with its keys joined by commas, or with the prompt while a key is
// awaited. With no actions at all the label keeps its text.
void PcSettings::ShowKeyAction() {
    const lk::KeyBinding* binding = Picked(actionIndex);
    if (!binding) return;
    std::string keys;
    for (int key : binding->keys) keys += (keys.empty() ? "" : ", ") + lk::ScancodeName(key);
    Write(keyAction, lk::Localization::Get("help." + binding->action) + ": " +
                         (waitingForKey_ ? lk::Localization::Get("settings_press_key") : keys));
}

void PcSettings::NextKeyAction() {
    Click();
    // Cancels a pending request, so the next key pressed is not given to the newly picked action.
    waitingForKey_ = false;
    // May grow past the number of actions, since Picked wraps it.
    actionIndex += 1;
    ShowKeyAction();
}

void PcSettings::RebindKey() {
    Click();
    // Nothing is bound yet; Update waits for the key from the next poll on.
    waitingForKey_ = true;
    ShowKeyAction();
}

void PcSettings::Update() {
    if (!waitingForKey_) return;
    constexpr int kFirst = 4, kLast = 231;  // the USB HID usages of the keyboard
    // Tested before the scan because Escape lies inside the scanned range; it cancels the request
    // and so cannot be bound here.
    if (lk::Input::GetKeyDown(lk::ScancodeFromName("Escape"))) {
        waitingForKey_ = false;
        ShowKeyAction();
        return;
    }
    for (int key = kFirst; key <= kLast; ++key) {
        // Keys without a name are passed over, since the file stores keys by name. If two keys go
        // down in one frame, the lower scancode wins.
        if (!lk::Input::GetKeyDown(key) || lk::ScancodeName(key).empty()) continue;
        waitingForKey_ = false;
        // The bindings are reloaded only after a successful save; otherwise the old ones stay in
        // force and the label shows them again.
        if (const lk::KeyBinding* binding = Picked(actionIndex); binding && SaveUserKey(*binding, key))
            lk::Input::SetBindings(lk::KeyBindings::Load());
        ShowKeyAction();
        return;
    }
}

// Draws every control from the current settings. The sliders are set without notification, because
// their change handlers would store the settings and call Show again.
void PcSettings::Show() {
    const PlayerSettings& s = PlayerSettings::Current();
    Tick(invertYCheck, s.invertY);
    Tick(subtitlesCheck, s.subtitles);
    Tick(vsyncCheck, s.vsync);
    if (lk::ui::Slider* f = fieldOfView.get())
        f->SetValueWithoutNotify((s.fieldOfView - PlayerSettings::kMinFieldOfView) / kFovSpan);
    if (lk::ui::Slider* v = masterVolume.get()) v->SetValueWithoutNotify(s.masterVolume);
    Write(fieldOfViewValue, std::to_string(static_cast<int>(std::lround(s.fieldOfView))) + "°");
    // Rounded to whole percent for display only: a volume of 0.456 reads "46 %" and stays 0.456.
    Write(masterVolumeValue,
          std::to_string(static_cast<int>(std::lround(s.masterVolume * 100))) + " %");
    // Works on a copy, so the capital first letter is only for display and the stored mode keeps
    // its spelling. The check keeps an empty mode from being indexed.
    std::string mode = s.windowMode;
    if (!mode.empty())
        mode[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(mode[0])));
    Write(windowModeValue, mode);
}

void PcSettings::ToggleInvertY() {
    Click();
    Update([](PlayerSettings& s) { s.invertY = !s.invertY; });
}

void PcSettings::ToggleSubtitles() {
    Click();
    Update([](PlayerSettings& s) { s.subtitles = !s.subtitles; });
}

void PcSettings::ToggleVsync() {
    Click();
    Update([](PlayerSettings& s) { s.vsync = !s.vsync; });
}

void PcSettings::NextWindowMode() {
    Click();
    Update([](PlayerSettings& s) {
        const auto& modes = PlayerSettings::WindowModes();
        const auto at = std::find(modes.begin(), modes.end(), s.windowMode);
        // Steps to the next mode and from the last back to the first; a stored mode that is not in
        // the list also goes to the first.
        s.windowMode = at == modes.end() || at + 1 == modes.end() ? modes.front() : *(at + 1);
    });
}

void PcSettings::FieldOfViewChanged() {
    const lk::ui::Slider* f = fieldOfView.get();
    if (!f) return;
    Update([v = f->value](PlayerSettings& s) {
        // Stored in whole degrees, so the label shows exactly the stored value. Show then moves
        // the slider to the rounded position.
        s.fieldOfView = std::round(PlayerSettings::kMinFieldOfView + v * kFovSpan);
    });
}

void PcSettings::MasterVolumeChanged() {
    const lk::ui::Slider* v = masterVolume.get();
    if (!v) return;
    // The slider's 0 to 1 is the volume itself, so no conversion is needed.
    Update([value = v->value](PlayerSettings& s) { s.masterVolume = value; });
}

void PcSettings::ResetKeys() {
    Click();
    const std::filesystem::path file = lk::KeyBindings::UserFile();
    std::error_code error;
    // The removal reports false when there was no file, so the message appears only if one was
    // deleted. The bindings are reloaded either way.
    if (!file.empty() && std::filesystem::remove(file, error))
        lk::Log::Info("settings: the key bindings are back to their defaults");
    lk::Input::SetBindings(lk::KeyBindings::Load());
    ShowKeyAction();
}
