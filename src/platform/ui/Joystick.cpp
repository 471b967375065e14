/*
 * Turns one pointer's position relative to the ring into an input vector of length at most 1 and
 * moves the handle to match. A press fixes the centre and radius in screen pixels, drags divide by
 * them, and release or disabling returns the input to zero. A floating ring is moved under the
 * pointer on press and hidden again on release.
 */
#include "platform/ui/Joystick.h"

#include <glm/glm.hpp>

#include "platform/render/EnabledSet.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"

namespace lk::ui {

void Joystick::SetInput(glm::vec2 value) {
    const float length = glm::length(value);
    // Input past the dead zone is not rescaled: with a dead zone of 0.2 it steps from 0 to just
    // over 0.2. Longer vectors keep their direction, so (3, 4) becomes (0.6, 0.8).
    if (length <= deadZone || length == 0.0f)
        input_ = glm::vec2(0.0f);
    else
        input_ = length > 1.0f ? value / length : value;
    if (RectTransform* h = handle.get())
        h->anchoredPosition = input_ * handleTravel() * handleRange;
}

void Joystick::ResetInput() {
    SetInput(glm::vec2(0.0f));
    if (floating) ShowBackground(false);
}

float Joystick::handleTravel() const {
    const RectTransform* ring = background.get();
    if (!ring) return 0.0f;
    // Half the ring's width, so full input puts the handle's anchor on the rim when handleRange is
    // 1. Before the first layout the size must come from sizeDelta.
    return 0.5f * (ring->laidOut() ? ring->rectSize().x : ring->sizeDelta.x);
}

void Joystick::ShowBackground(bool shown) {
    if (RectTransform* ring = background.get()) ring->gameObject().SetActive(shown);
}

// A floating ring waits hidden for a press: from the first frame (Start, once code has set the
// fields) and whenever the joystick is shown again (it may have been hidden mid-press).
void Joystick::Start() {
    if (floating) ShowBackground(false);
}

void Joystick::OnEnable() {
    InEnabledSet::OnEnable();
    if (floating) ShowBackground(false);
}

void Joystick::OnDisable() {
    InEnabledSet::OnDisable();
    pressed_ = false;
    // Not ResetInput, which would also switch the ring's object off; OnEnable hides a floating
    // ring instead.
    SetInput(glm::vec2(0.0f));
}

void Joystick::OnPointerDown(const PointerEvent& e) {
    auto* area = GetComponent<RectTransform>();
    RectTransform* ring = background.get();
    // A second finger is ignored while one holds the stick, and without a layout there is no
    // rectangle to measure against.
    if (pressed_ || !area || !area->laidOut()) return;
    pressed_ = true;
    pointerId_ = e.pointerId;
    // The area itself serves as the ring when no background is set.
    center_ = area->screenRect().center();
    radius_ = 0.5f * area->screenRect().size().x;
    if (ring) {
        glm::vec2 pivotPosition, size;
        ring->PlaceIn(area->placement(), pivotPosition, size);
        if (floating) {
            // Centre the ring under the pointer, in the area's units.
            const glm::vec2 wanted = area->ScreenToLocal(e.position) + (ring->pivot - 0.5f) * size;
            // Shifts by the difference, because anchoredPosition counts from the anchors while
            // both positions here are in the area's units. A ring 200 wide with pivot 0 gets its
            // pivot 100 left of the pointer.
            ring->anchoredPosition += wanted - pivotPosition;
            pivotPosition = wanted;
            ShowBackground(true);
        }
        const glm::vec2 ringCenter = pivotPosition + (glm::vec2(0.5f) - ring->pivot) * size;
        center_ = area->LocalToScreen(ringCenter);
        // Measured between two converted points, so the area's scale and rotation are included.
        radius_ =
            glm::length(area->LocalToScreen(ringCenter + glm::vec2(0.5f * size.x, 0.0f)) - center_);
    }
    // The press counts as the first drag: a fixed ring touched off centre steers at once, while a
    // floating one starts at zero.
    OnDrag(e);
}

void Joystick::OnDrag(const PointerEvent& e) {
    // The radius test prevents a division by zero for a ring or area without width.
    if (!pressed_ || e.pointerId != pointerId_ || radius_ <= 0.0f) return;
    SetInput((e.position - center_) / radius_);
}

void Joystick::OnPointerUp(const PointerEvent& e) {
    if (!pressed_ || e.pointerId != pointerId_) return;
    pressed_ = false;
    ResetInput();
}

LK_REGISTER_COMPONENT(Joystick) {
    type.Field("handleRange", &Joystick::handleRange);
    type.Field("deadZone", &Joystick::deadZone);
    type.Field("floating", &Joystick::floating);
    type.Field("keys", &Joystick::keys);
    type.Field("background", &Joystick::background);
    type.Field("handle", &Joystick::handle);
    type.Method("ResetInput", &Joystick::ResetInput);
    type.Method("Horizontal", &Joystick::Horizontal);
    type.Method("Vertical", &Joystick::Vertical);
}

}  // namespace lk::ui
