#pragma once
// The input service: what the keyboard, the mouse and the touch screen do this frame.
//
// The window (or a scenario, or a test) queues raw InputEvents whenever they happen; the
// InputSystem applies them at the start of each frame (PreUpdate), so everything that runs in
// the frame sees the same state: a key pressed this frame reads GetKeyDown in every Update.
//
// Screen positions here are those the game code expects: pixels of the screen (platform/render/
// Screen.h), origin at the bottom-left corner, y up. Dragging upwards gives a positive delta y.
//
// Sections: keys · mouse · touches · pointers (for the HUD) · axes and actions · feeding
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/InputEvents.h"
#include "platform/input/KeyBindings.h"
#include "platform/runtime/System.h"

namespace lk {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// The device the player used last, which the HUD fits itself to: on-screen controls for
// fingers, key prompts for the keyboard and mouse, button prompts for a game controller.
enum class InputMode { Touch, KeyboardMouse, Gamepad };

struct Touch {
    int fingerId = 0;               // the lowest number not taken by another finger, from 0
    glm::vec2 position{0.0f};       // screen pixels, y up
    glm::vec2 deltaPosition{0.0f};  // moved since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// One press, move or release of a pointer (the left mouse button or a finger), in the order
// they happened this frame.
enum class PointerPhase { Down, Move, Up };
constexpr int kMousePointerId = -1;  // fingers are numbered from 0, as Touch::fingerId

struct PointerInput {
    PointerPhase phase = PointerPhase::Down;
    int pointerId = kMousePointerId;
    glm::vec2 position{0.0f};  // screen pixels, y up
    glm::vec2 delta{0.0f};     // Move: since the previous event of this pointer
};

class Input {
public:
    // ---- keys, by scancode (Scancode::Space, or ScancodeFromName("Space")) ----
    static bool GetKey(int scancode);      // held
    static bool GetKeyDown(int scancode);  // went down this frame (key repeats do not count)
    static bool GetKeyUp(int scancode);    // went up this frame

    // ---- mouse ----
    static bool GetMouseButton(MouseButton button);
    static bool GetMouseButtonDown(MouseButton button);
    static bool GetMouseButtonUp(MouseButton button);
    static glm::vec2 mousePosition();     // screen pixels, y up
    static glm::vec2 mouseDelta();        // pixels moved this frame, y up (also while captured)
    static glm::vec2 mouseScrollDelta();  // wheel steps this frame, y > 0 away from the user
    // Mouse look: while captured the cursor hides, the mouse is no pointer for the HUD and its
    // motion turns the view (the HUD's look panel). The window follows this flag.
    static bool mouseCaptured();
    static void SetMouseCaptured(bool captured);

    // ---- touches ----
    static int touchCount();
    static Touch GetTouch(int index);  // a default Touch for an index out of range
    static const std::vector<Touch>& touches();

    // ---- pointers: the left mouse button (unless captured) and every finger ----
    static const std::vector<PointerInput>& pointerEvents();

    // ---- game controller ----
    static bool gamepadConnected();
    // A stick, y up, with its dead zone cut out (0 inside it, then growing from 0 to 1).
    static glm::vec2 gamepadStick(bool right);

    // ---- input mode ----
    // Touch until something else is used: a finger makes it Touch, a key, a mouse button or
    // mouse motion KeyboardMouse, a game-controller button or stick Gamepad. The window starts
    // a desktop player in KeyboardMouse.
    static InputMode mode();
    static void SetMode(InputMode mode);

    // ---- axes and actions (the key bindings) ----
    // "Horizontal" (moveLeft -1, moveRight +1) and "Vertical" (moveDown -1, moveUp +1), each
    // -1, 0 or 1 from the keys held, or the left stick when it leans further; 0 for another
    // name.
    static float GetAxis(std::string_view name);
    static bool GetAction(std::string_view action);  // one of its keys held
    static bool GetActionDown(std::string_view action);
    static bool GetActionUp(std::string_view action);
    // Loaded with KeyBindings::Load on first use unless set before.
    static const KeyBindings& bindings();
    static void SetBindings(KeyBindings bindings);
    // What a prompt shows for an action in the current mode: its first key ("E"), or its first
    // pad button ("A") in Gamepad mode; "" in Touch mode or when it has none there.
    static std::string PromptFor(std::string_view action);

    // ---- feeding ----
    static void QueueEvent(const InputEvent& event);
    static void QueueEvents(const std::vector<InputEvent>& events);
    // Applies the queued events: the frame's key, button and touch changes. Called by the
    // InputSystem at the start of each frame.
    static void BeginFrame();
    // Everything held is released by the next frame (the window lost the focus, so the
    // releases would never arrive).
    static void ReleaseAll();
    // Forgets all state, queued events, the mouse capture and the bindings (tests).
    static void Reset();
};

// Applies the queued input at the start of each frame; add it before the HUD's UiSystem.
class InputSystem : public System {
public:
    void PreUpdate(float) override { Input::BeginFrame(); }
    void OnApplicationPause(bool paused) override {
        if (paused) Input::ReleaseAll();
    }
};

}  // namespace lk
