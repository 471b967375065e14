#pragma once
// The on-screen joystick. Its object's rectangle is the touch area (it needs a raycast-target
// graphic, usually a transparent Image); `background` is the joystick's ring, a direct child,
// and `handle` the knob inside the ring.
//
// Floating (the default): the ring is hidden until a pointer goes down in the area, appears
// centred there and hides again on release. Fixed: the ring stays where the scene puts it.
// Dragging sets Horizontal and Vertical in -1..1: the pointer's offset from the ring's centre
// divided by the ring's radius, clamped to the unit circle (0 inside the dead zone). The handle
// follows, up to handleRange radii. Releasing brings both back to 0.
//
// While it is shown and no pointer holds it, the movement keys (moveUp/Down/Left/Right, Input.h)
// drive the values too, unless `keys` is off.
#include <glm/vec2.hpp>

#include "platform/render/EnabledSet.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace lk::ui {

class Joystick : public InEnabledSet<Joystick>, public PointerHandler {
public:
    float handleRange = 1.0f;  // handle travel in ring radii
    float deadZone = 0.0f;     // deflections up to this (0..1) read 0
    bool floating = true;
    bool keys = true;
    Ref<RectTransform> background;
    Ref<RectTransform> handle;

    float Horizontal() const { return input_.x; }
    float Vertical() const { return input_.y; }
    glm::vec2 Direction() const { return input_; }
    // A pointer holds it (the first one; others are ignored).
    bool pressed() const { return pressed_; }

    // Sets the deflection (clamped to the unit circle, dead zone applied) and moves the handle.
    void SetInput(glm::vec2 value);
    // Back to rest: deflection 0, handle centred, the ring of a floating joystick hidden. A
    // pointer still held keeps driving it.
    void ResetInput();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

private:
    float handleTravel() const;  // ring radius in the ring's units
    void ShowBackground(bool shown);

    glm::vec2 input_{0.0f};
    glm::vec2 center_{0.0f};  // screen pixels, while pressed
    float radius_ = 1.0f;     // screen pixels, while pressed
    bool pressed_ = false;
    int pointerId_ = 0;
};

}  // namespace lk::ui
