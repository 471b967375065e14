#pragma once
// The HUD's part of each frame (PreUpdate, after the InputSystem): the key bindings press their
// HUD buttons, the movement keys and the left stick drive the joysticks, the right stick looks,
// pointers reach the controls under them, and mouse look reaches the look panel. It runs whatever
// the time scale, so a paused game's buttons still work.
//
// Add it after the InputSystem:
//     world.AddSystem<InputSystem>();
//     world.AddSystem<ui::UiSystem>(world);
#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/runtime/System.h"
#include "platform/scene/Object.h"
#include "platform/ui/UiLayout.h"

namespace lk {
class World;
class Component;
}  // namespace lk

namespace lk::ui {

class Button;
class DragPanel;

class UiSystem : public System {
public:
    // The right stick fully over drags the look panel this many screen pixels a second.
    static constexpr float kStickLookPixelsPerSecond = 1200.0f;

    explicit UiSystem(World& world) : world_(&world) {}

    void PreUpdate(float delta) override;

    // Presses a button in the next frame and releases it, with a click, in the one after (as a
    // bound key does).
    void PressButton(Button& button);
    // Drag for the look panel in the next frame, in screen pixels (y up).
    void AddLookDelta(glm::vec2 pixels) { lookDelta_ += pixels; }
    // The enabled look panel (DragPanel with `look`), or null.
    DragPanel* lookPanel() const;
    // The control a pointer going down at this screen point would reach, from a fresh layout.
    Component* HandlerAt(glm::vec2 screenPoint);
    // The first shown (active, on a canvas), enabled and interactable button of these names.
    Button* FindShownButton(const std::vector<std::string>& names) const;

private:
    const std::vector<UiElement>& Layout();
    void ApplyScriptedPresses();
    void ApplyKeyBindings();
    void DriveJoysticksByKeys();
    void DispatchPointers();
    void DeliverLook();
    void CancelPointer(int pointerId);
    static void Release(Button* button);

    struct Pointer {
        Ref<Component> handler;
        glm::vec2 pressPosition{0.0f};
    };

    World* world_;
    std::vector<UiElement> layout_;
    bool layoutFresh_ = false;
    std::map<int, Pointer> pointers_;
    std::map<std::string, Ref<Button>> pressedByAction_;
    std::vector<Ref<Button>> toPress_, toRelease_;
    glm::vec2 lookDelta_{0.0f};
    bool movementKeysHeld_ = false;
};

}  // namespace lk::ui
