#pragma once
// Raw input events as plain data. The window front end translates SDL events into these; the
// headless build and scenario scripts create the same structs directly, so the code that reads
// input (look, joystick, HUD pointers) never knows where they came from.
//
// Units: positions and deltas in pixels of the picture (drawable pixels, which a high-density
// screen has more of than window units), origin at the top-left, y down. Touch positions
// are normalised to 0..1 of the window size (same origin), like the devices report them.
#include <cstdint>

#include <glm/vec2.hpp>

namespace lk {

enum class InputEventType {
    KeyDown,
    KeyUp,
    MouseButtonDown,
    MouseButtonUp,
    MouseMotion,
    MouseWheel,
    FingerDown,
    FingerMotion,
    FingerUp,
    GamepadAxis,     // a stick or trigger moved: `axis`, `value`
    GamepadAdded,    // a game controller was plugged in (or found at start)
    GamepadRemoved,  // the last one went: everything it held is let go
};

// Game-controller axes, as SDL's game-controller interface numbers them. Sticks read -1..1
// (y down, as the devices report it), triggers 0..1.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// Mouse buttons as numbered by the devices: 0 left (the primary pointer), 1 middle, 2 right.
enum class MouseButton { Left = 0, Middle = 1, Right = 2 };

// Keys by physical position, numbered as USB HID usages (the numbering SDL scancodes use), so a
// scenario can name a key without depending on SDL. Only the keys the game binds are named;
// any other scancode value still travels in InputEvent::scancode.
namespace Scancode {
constexpr int A = 4;
constexpr int D = 7;
constexpr int E = 8;
constexpr int F = 9;
constexpr int Q = 20;
constexpr int S = 22;
constexpr int W = 26;
constexpr int Z = 29;
constexpr int Return = 40;
constexpr int Escape = 41;
constexpr int Tab = 43;
constexpr int Space = 44;
constexpr int F11 = 68;
constexpr int F12 = 69;
constexpr int Right = 79;
constexpr int Left = 80;
constexpr int Down = 81;
constexpr int Up = 82;
constexpr int LeftCtrl = 224;
constexpr int LeftShift = 225;
// Game-controller buttons travel as keys of their own past the keyboard's range, so they bind,
// rebind and press HUD buttons exactly as keys do: PadA + SDL's button number (A, B, X, Y, Back,
// Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder, DpadUp, DpadDown, DpadLeft,
// DpadRight).
constexpr int PadA = 400;
constexpr int PadB = 401;
constexpr int PadX = 402;
constexpr int PadY = 403;
constexpr int PadBack = 404;
constexpr int PadStart = 406;
constexpr int PadLast = 414;  // DpadRight
}  // namespace Scancode

inline bool IsGamepadButton(int scancode) {
    return scancode >= Scancode::PadA && scancode <= Scancode::PadLast;
}

struct InputEvent {
    InputEventType type = InputEventType::KeyDown;

    // KeyDown / KeyUp.
    int scancode = 0;
    bool repeat = false;  // a key held down sends repeated KeyDown events with this set

    // Mouse buttons, motion and wheel.
    MouseButton button = MouseButton::Left;
    glm::vec2 position{0.0f};  // pixels; for motion events in relative mouse mode, the last
                               // known position (the cursor is hidden and does not move)
    glm::vec2 delta{0.0f};     // MouseMotion: pixels moved; MouseWheel: wheel steps (y up > 0)

    // Fingers: id of the finger for its whole touch, position and delta normalised to 0..1.
    int64_t fingerId = 0;
    glm::vec2 touch{0.0f};
    glm::vec2 touchDelta{0.0f};

    // GamepadAxis.
    GamepadAxis axis = GamepadAxis::LeftX;
    float value = 0.0f;
};

}  // namespace lk
