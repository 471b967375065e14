/*
 * Toggles the key help and lays it out as overlay items. Append rebuilds the whole panel from the
 * current bindings on every call while the screen is open, so rebound keys, a newly connected
 * controller or another language need no refresh. HelpButton finds the system through its world
 * and flips the same flag as the key.
 */
#include "platform/ui/HelpScreen.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/services/Localization.h"

namespace lk::ui {

void HelpScreen::PreUpdate(float) {
    if (Input::GetActionDown("help")) Toggle();
}

void HelpButton::Toggle() {
    // Without a world, or in a world without this system, the press does nothing.
    if (HelpScreen* help = world() ? world()->GetSystem<HelpScreen>() : nullptr) help->Toggle();
}

LK_REGISTER_COMPONENT(HelpButton) {
    type.Method("Toggle", &HelpButton::Toggle);
}

namespace {
// The keys (or the game-controller buttons) of an action as the help lists them: "W / Up".
std::string KeysOf(const KeyBinding& b, bool gamepad) {
    std::string keys;
    // The test is for a prefix, so every action whose name starts with "move" gets the stick. It
    // comes first, and controller buttons bound to the action follow after a slash.
    if (gamepad && b.action.rfind("move", 0) == 0) keys = "Left stick";
    if (gamepad && b.action == Action::CaptureMouse) keys = "Right stick";
    for (int code : b.keys)
        if (IsGamepadButton(code) == gamepad)
            keys += (keys.empty() ? "" : " / ") + PromptName(code);
    return keys;
}
}  // namespace

void HelpScreen::Append(glm::ivec2 screen, std::vector<OverlayItem>& out) const {
    if (!shown_) return;
    const KeyBindings& bindings = Input::bindings();
    // A column of controller buttons while a controller is plugged in or was used last.
    const bool pad = Input::gamepadConnected() || Input::mode() == InputMode::Gamepad;
    // Sizes are designed for a screen 720 pixels high: at 1080 the scale is 1.5 and a line is 60
    // pixels. Below 360 pixels the scale stays at 0.5.
    const float scale = std::max(0.5f, screen.y / 720.f);
    const float line = 40.f * scale;
    // The two extra lines hold the title and the padding: rows start 1.4 lines down, which leaves
    // 0.6 of a line under the last one.
    const glm::vec2 size((pad ? 1060.f : 640.f) * scale, line * (bindings.actions.size() + 2));
    const glm::vec2 corner = (glm::vec2(screen) - size) * 0.5f;

    OverlayItem panel;
    panel.kind = OverlayKind::Rect;
    panel.shape = OverlayShape::Rounded;
    panel.cornerRadius = 18.f * scale;
    panel.position = corner;
    panel.size = size;
    panel.color = {0.f, 0.f, 0.f, 0.8f};
    out.push_back(panel);

    auto text = [&](std::string s, glm::vec2 at, float width, TextAlign align, glm::vec4 color) {
        OverlayItem t;
        t.kind = OverlayKind::Text;
        t.text = std::move(s);
        t.position = at;
        t.size = {width, line};
        t.fontSize = 26.f * scale;
        t.align = align;
        t.wrap = false;
        t.color = color;
        out.push_back(t);
    };
    const glm::vec4 white(1.f), gold(1.f, 0.85f, 0.4f, 1.f), blue(0.55f, 0.8f, 1.f, 1.f);
    text(Localization::Get("help.title"), corner + glm::vec2(0, line * 0.4f), size.x,
         TextAlign::Center, gold);
    const float margin = 30.f * scale;
    const float keysFrom = corner.x + size.x * (pad ? 0.36f : 0.6f);
    // One margin is taken off so that the last column ends that far from the panel's right edge.
    // With a controller the columns start at 0.36 and 0.68 of the width, without one the single
    // column starts at 0.6.
    const float keysWidth = size.x * (pad ? 0.32f : 0.4f) - margin;
    float y = corner.y + line * 1.4f;
    for (const KeyBinding& b : bindings.actions) {
        text(Localization::Get("help." + b.action), {corner.x + margin, y}, size.x * 0.4f,
             TextAlign::Left, white);
        text(KeysOf(b, false), {keysFrom, y}, keysWidth, TextAlign::Right, gold);
        if (pad)
            text(KeysOf(b, true), {keysFrom + keysWidth + margin, y}, keysWidth, TextAlign::Right,
                 blue);
        y += line;
    }
}

}  // namespace lk::ui
