// The input service: the state the frame reads, built from the queued device events.
//
// Sections: state and event handling · keys · mouse · touches and pointers · axes and actions ·
// feeding
#include "platform/input/Input.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <optional>

#include <glm/geometric.hpp>

#include "platform/render/Screen.h"

namespace lk {

namespace {

// Sizes the key bitsets. It must stay above Scancode::PadLast (414), because pad buttons are
// stored as keys in the same sets.
constexpr int kScancodes = 512;  // the scancode range of the devices
constexpr int kMouseButtons = 3;
constexpr int kPadAxes = static_cast<int>(GamepadAxis::Count);
constexpr float kStickDeadZone = 0.2f;

struct Finger {
    int64_t deviceId = 0;  // the id the device gave the finger
    Touch touch;
};

// All input state in one place. The held flags and padAxes last from frame to frame; the down and
// up flags, the deltas, scroll and pointers describe one frame and are cleared by BeginFrame.
// fingers is the working list that Apply edits, and touches is the copy handed to the game.
struct State {
    std::vector<InputEvent> queue;
    std::bitset<kScancodes> keyHeld, keyDown, keyUp;
    bool mouseHeld[kMouseButtons] = {}, mouseDown[kMouseButtons] = {}, mouseUp[kMouseButtons] = {};
    // Tracked apart from mouseHeld so that a release reports Up exactly when its press reported
    // Down, whatever the capture flag did in between.
    bool mousePointerDown = false;  // a pointer Down was reported for the left button
    glm::vec2 mousePosition{0.0f}, mouseDelta{0.0f}, scroll{0.0f};
    bool captured = false;
    std::vector<Finger> fingers;
    std::vector<Touch> touches;
    std::vector<PointerInput> pointers;
    std::optional<KeyBindings> bindings;
    int gamepads = 0;
    float padAxes[kPadAxes] = {};
    InputMode mode = InputMode::Touch;
};

State& S() {
    static State state;
    return state;
}

// Guards the bitset indexes, since an unchecked one past the end is undefined. 0 is refused too:
// it is what ScancodeFromName returns for an unknown name.
bool ValidKey(int scancode) {
    return scancode > 0 && scancode < kScancodes;
}
int ButtonIndex(MouseButton b) {
    return std::clamp(static_cast<int>(b), 0, kMouseButtons - 1);
}

// Window pixels (y down) and normalised touch positions to screen pixels, y up.
glm::vec2 FromWindow(glm::vec2 p) {
    // On a screen 720 pixels high, y 100 from the top becomes 620 from the bottom.
    return {p.x, static_cast<float>(Screen::height()) - p.y};
}
// With a 1280 by 720 screen, the touch (0.25, 0.25) lands at (320, 540).
glm::vec2 FromTouch(glm::vec2 t) {
    return {t.x * static_cast<float>(Screen::width()),
            (1.0f - t.y) * static_cast<float>(Screen::height())};
}

// With fingers 0 and 2 down it gives 1. Fingers that ended this frame are still in the list, so
// their numbers are not handed out again until BeginFrame has dropped them.
int LowestFreeFingerId(const std::vector<Finger>& fingers) {
    for (int id = 0;; ++id)
        if (std::none_of(fingers.begin(), fingers.end(),
                         [id](const Finger& f) { return f.touch.fingerId == id; }))
            return id;
}

// Skips ended fingers, so a device that reuses an id within one frame starts a new touch instead
// of reviving the old one. The pointer goes into the vector and is good only until fingers
// changes.
Finger* FindFinger(int64_t deviceId) {
    for (Finger& f : S().fingers)
        if (f.deviceId == deviceId && f.touch.phase != TouchPhase::Ended) return &f;
    return nullptr;
}

// Folds one event into the state. Down and up are recorded separately from held, so a key pressed
// and released within one frame still reads as both down and up although it is no longer held.
void Apply(const InputEvent& e) {
    State& s = S();
    switch (e.type) {
        case InputEventType::KeyDown:
            if (!ValidKey(e.scancode) || e.repeat || s.keyHeld[e.scancode]) return;
            s.keyHeld[e.scancode] = s.keyDown[e.scancode] = true;
            s.mode = IsGamepadButton(e.scancode) ? InputMode::Gamepad : InputMode::KeyboardMouse;
            return;
        case InputEventType::KeyUp:
            if (!ValidKey(e.scancode) || !s.keyHeld[e.scancode]) return;
            s.keyHeld[e.scancode] = false;
            s.keyUp[e.scancode] = true;
            return;
        case InputEventType::MouseButtonDown: {
            s.mode = InputMode::KeyboardMouse;
            const int b = ButtonIndex(e.button);
            if (!s.captured) s.mousePosition = FromWindow(e.position);
            if (s.mouseHeld[b]) return;
            s.mouseHeld[b] = s.mouseDown[b] = true;
            if (e.button == MouseButton::Left && !s.captured) {
                s.mousePointerDown = true;
                s.pointers.push_back({PointerPhase::Down, kMousePointerId, s.mousePosition, {}});
            }
            return;
        }
        case InputEventType::MouseButtonUp: {
            const int b = ButtonIndex(e.button);
            if (!s.captured) s.mousePosition = FromWindow(e.position);
            if (!s.mouseHeld[b]) return;
            s.mouseHeld[b] = false;
            s.mouseUp[b] = true;
            if (e.button == MouseButton::Left && s.mousePointerDown) {
                s.mousePointerDown = false;
                s.pointers.push_back({PointerPhase::Up, kMousePointerId, s.mousePosition, {}});
            }
            return;
        }
        case InputEventType::MouseMotion: {
            const glm::vec2 delta{e.delta.x, -e.delta.y};
            // A motion event without movement must not take the mode away from a finger or a pad.
            if (delta != glm::vec2(0.0f)) s.mode = InputMode::KeyboardMouse;
            s.mouseDelta += delta;
            if (s.captured) return;  // the cursor stands still while captured
            s.mousePosition = FromWindow(e.position);
            if (s.mousePointerDown)
                s.pointers.push_back({PointerPhase::Move, kMousePointerId, s.mousePosition, delta});
            return;
        }
        case InputEventType::MouseWheel:
            s.scroll += e.delta;
            return;
        case InputEventType::FingerDown: {
            if (FindFinger(e.fingerId)) return;
            s.mode = InputMode::Touch;
            Finger f;
            f.deviceId = e.fingerId;
            f.touch.fingerId = LowestFreeFingerId(s.fingers);
            f.touch.position = FromTouch(e.touch);
            f.touch.phase = TouchPhase::Began;
            s.fingers.push_back(f);
            s.pointers.push_back({PointerPhase::Down, f.touch.fingerId, f.touch.position, {}});
            return;
        }
        case InputEventType::FingerMotion: {
            Finger* f = FindFinger(e.fingerId);
            if (!f) return;
            const glm::vec2 position = FromTouch(e.touch);
            const glm::vec2 delta = position - f->touch.position;
            f->touch.position = position;
            f->touch.deltaPosition += delta;
            // Began outlasts motion in the same frame, so readers of touches do not miss the start
            // of a touch.
            if (f->touch.phase != TouchPhase::Began) f->touch.phase = TouchPhase::Moved;
            s.pointers.push_back({PointerPhase::Move, f->touch.fingerId, position, delta});
            return;
        }
        case InputEventType::FingerUp: {
            Finger* f = FindFinger(e.fingerId);
            if (!f) return;
            f->touch.position = FromTouch(e.touch);
            // The finger stays listed until the next BeginFrame so that touches shows Ended for
            // one frame. A tap that starts and finishes in one frame shows only Ended there, while
            // pointers holds both its Down and its Up.
            f->touch.phase = TouchPhase::Ended;
            s.pointers.push_back({PointerPhase::Up, f->touch.fingerId, f->touch.position, {}});
            return;
        }
        case InputEventType::GamepadAxis: {
            const int a = static_cast<int>(e.axis);
            if (a < 0 || a >= kPadAxes) return;
            s.padAxes[a] = std::clamp(e.value, -1.0f, 1.0f);
            if (std::abs(s.padAxes[a]) > kStickDeadZone) s.mode = InputMode::Gamepad;
            return;
        }
        case InputEventType::GamepadAdded:
            ++s.gamepads;
            return;
        case InputEventType::GamepadRemoved:
            s.gamepads = std::max(0, s.gamepads - 1);
            // All controllers share one set of axes and buttons, so nothing is let go while
            // another is still connected.
            if (s.gamepads > 0) return;
            std::fill(std::begin(s.padAxes), std::end(s.padAxes), 0.0f);
            // The releases are marked in keyUp as well, so actions bound to pad buttons see the
            // button come up.
            for (int code = Scancode::PadA; code <= Scancode::PadLast; ++code) {
                if (!s.keyHeld[code]) continue;
                s.keyHeld[code] = false;
                s.keyUp[code] = true;
            }
            if (s.mode == InputMode::Gamepad) s.mode = InputMode::KeyboardMouse;
            return;
    }
}

const KeyBinding* Binding(std::string_view action) {
    return Input::bindings().Find(action);
}

}  // namespace

// ---- keys ----

bool Input::GetKey(int scancode) {
    return ValidKey(scancode) && S().keyHeld[scancode];
}
bool Input::GetKeyDown(int scancode) {
    return ValidKey(scancode) && S().keyDown[scancode];
}
bool Input::GetKeyUp(int scancode) {
    return ValidKey(scancode) && S().keyUp[scancode];
}

// ---- mouse ----

bool Input::GetMouseButton(MouseButton b) {
    return S().mouseHeld[ButtonIndex(b)];
}
bool Input::GetMouseButtonDown(MouseButton b) {
    return S().mouseDown[ButtonIndex(b)];
}
bool Input::GetMouseButtonUp(MouseButton b) {
    return S().mouseUp[ButtonIndex(b)];
}
glm::vec2 Input::mousePosition() {
    return S().mousePosition;
}
glm::vec2 Input::mouseDelta() {
    return S().mouseDelta;
}
glm::vec2 Input::mouseScrollDelta() {
    return S().scroll;
}
bool Input::mouseCaptured() {
    return S().captured;
}
void Input::SetMouseCaptured(bool captured) {
    S().captured = captured;
}

// ---- touches and pointers ----

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}
Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    return index >= 0 && index < static_cast<int>(t.size()) ? t[index] : Touch{};
}
const std::vector<Touch>& Input::touches() {
    return S().touches;
}
const std::vector<PointerInput>& Input::pointerEvents() {
    return S().pointers;
}

// ---- game controller and input mode ----

bool Input::gamepadConnected() {
    return S().gamepads > 0;
}

// Scales the length of the stick vector, so the direction is kept. A length of 0.6 becomes (0.6 -
// 0.2) / 0.8 = 0.5, and a corner reading longer than 1 is capped at 1. The early return also
// avoids dividing by a zero length.
glm::vec2 Input::gamepadStick(bool right) {
    const State& s = S();
    const int x = static_cast<int>(right ? GamepadAxis::RightX : GamepadAxis::LeftX);
    // Relies on each stick's Y axis following its X axis in GamepadAxis. The minus turns the
    // device's y down into y up.
    const glm::vec2 raw(s.padAxes[x], -s.padAxes[x + 1]);
    const float length = glm::length(raw);
    if (length <= kStickDeadZone) return glm::vec2(0.0f);
    return raw / length * std::min(1.0f, (length - kStickDeadZone) / (1.0f - kStickDeadZone));
}

InputMode Input::mode() {
    return S().mode;
}

void Input::SetMode(InputMode mode) {
    S().mode = mode;
}

// ---- axes and actions ----

float Input::GetAxis(std::string_view name) {
    // Opposite keys held together cancel to 0, and then any lean past the dead zone counts. The
    // stick has to lean strictly further than the keys, so a single held key, which gives 1 or -1,
    // wins over it.
    auto pair = [](std::string_view negative, std::string_view positive, float stick) {
        const float keys =
            static_cast<float>(GetAction(positive)) - static_cast<float>(GetAction(negative));
        return std::abs(stick) > std::abs(keys) ? stick : keys;
    };
    const glm::vec2 stick = gamepadStick(false);
    if (name == "Horizontal") return pair(Action::MoveLeft, Action::MoveRight, stick.x);
    if (name == "Vertical") return pair(Action::MoveDown, Action::MoveUp, stick.y);
    return 0.0f;
}

bool Input::GetAction(std::string_view action) {
    const KeyBinding* b = Binding(action);
    return b && std::any_of(b->keys.begin(), b->keys.end(), GetKey);
}

bool Input::GetActionDown(std::string_view action) {
    const KeyBinding* b = Binding(action);
    return b && std::any_of(b->keys.begin(), b->keys.end(), GetKeyDown);
}

// An action with two keys goes up only when the last of them is released: letting go of one while
// the other is held gives false.
bool Input::GetActionUp(std::string_view action) {
    const KeyBinding* b = Binding(action);
    return b && std::any_of(b->keys.begin(), b->keys.end(), GetKeyUp) && !GetAction(action);
}

// The reference points into the state: SetBindings changes what it shows, and Reset destroys it,
// after which the next call loads again.
const KeyBindings& Input::bindings() {
    if (!S().bindings) S().bindings = KeyBindings::Load();
    return *S().bindings;
}

void Input::SetBindings(KeyBindings bindings) {
    S().bindings = std::move(bindings);
}

std::string Input::PromptFor(std::string_view action) {
    const InputMode m = mode();
    const KeyBinding* b = Binding(action);
    if (m == InputMode::Touch || !b) return {};
    const int code = b->FirstKey(m == InputMode::Gamepad);
    return code ? PromptName(code) : std::string();
}

// ---- feeding ----

void Input::QueueEvent(const InputEvent& event) {
    S().queue.push_back(event);
}

void Input::QueueEvents(const std::vector<InputEvent>& events) {
    S().queue.insert(S().queue.end(), events.begin(), events.end());
}

// Clears what belonged to the last frame, applies the queue in arrival order, then publishes the
// touches. The clearing must come first, or it would wipe the changes just applied.
void Input::BeginFrame() {
    State& s = S();
    s.keyDown.reset();
    s.keyUp.reset();
    std::fill(std::begin(s.mouseDown), std::end(s.mouseDown), false);
    std::fill(std::begin(s.mouseUp), std::end(s.mouseUp), false);
    s.mouseDelta = s.scroll = glm::vec2(0.0f);
    s.pointers.clear();
    std::erase_if(s.fingers, [](const Finger& f) { return f.touch.phase == TouchPhase::Ended; });
    // A finger that sends no event this frame is still touching, so it starts as Stationary and
    // Apply turns it to Moved or Ended.
    for (Finger& f : s.fingers) {
        f.touch.phase = TouchPhase::Stationary;
        f.touch.deltaPosition = glm::vec2(0.0f);
    }
    // Events queued while these are applied (none today) wait for the next frame.
    const std::vector<InputEvent> events = std::move(s.queue);
    s.queue.clear();
    for (const InputEvent& e : events) Apply(e);
    s.touches.clear();
    for (const Finger& f : s.fingers) s.touches.push_back(f.touch);
}

// Queues ordinary release events instead of clearing the flags, so the next BeginFrame reports the
// key, button and finger releases as if the devices had sent them. Until then what was held still
// reads as held.
void Input::ReleaseAll() {
    State& s = S();
    // Turned back to y down because Apply flips it again; the position then comes out unchanged.
    const glm::vec2 window{s.mousePosition.x,
                           static_cast<float>(Screen::height()) - s.mousePosition.y};
    for (int code = 0; code < kScancodes; ++code) {
        if (!s.keyHeld[code]) continue;
        InputEvent e;
        e.type = InputEventType::KeyUp;
        e.scancode = code;
        s.queue.push_back(e);
    }
    for (int b = 0; b < kMouseButtons; ++b) {
        if (!s.mouseHeld[b]) continue;
        InputEvent e;
        e.type = InputEventType::MouseButtonUp;
        e.button = static_cast<MouseButton>(b);
        e.position = window;
        s.queue.push_back(e);
    }
    for (int a = 0; a < kPadAxes; ++a) {
        if (s.padAxes[a] == 0.0f) continue;
        InputEvent e;
        e.type = InputEventType::GamepadAxis;
        e.axis = static_cast<GamepadAxis>(a);
        // The event's value keeps its default of 0, which centres the axis without changing the
        // mode.
        s.queue.push_back(e);
    }
    for (const Finger& f : s.fingers) {
        if (f.touch.phase == TouchPhase::Ended) continue;
        InputEvent e;
        e.type = InputEventType::FingerUp;
        e.fingerId = f.deviceId;
        e.touch = {f.touch.position.x / static_cast<float>(Screen::width()),
                   1.0f - f.touch.position.y / static_cast<float>(Screen::height())};
        s.queue.push_back(e);
    }
}

void Input::Reset() {
    S() = State{};
}

}  // namespace lk
