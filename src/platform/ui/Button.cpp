/*
 * Turns presses and releases into clicks and tints the target graphic by state. Pointer handlers,
 * disabling and the frame update all end in ApplyLook, which works the tint out afresh from
 * interactable and pressed_, so a field changed directly shows by the next update.
 */
#include "platform/ui/Button.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"

namespace lk::ui {

Graphic* Button::target() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return GetComponent<Graphic>();
}

void Button::ApplyLook() {
    Graphic* g = target();
    if (!g) return;
    // Not interactable wins over pressed: a button switched off while held shows disabledColor.
    g->SetTint(!interactable ? disabledColor : pressed_ ? pressedColor : normalColor);
}

void Button::SetPressed(bool pressed) {
    pressed_ = pressed && interactable;
    ApplyLook();
}

bool Button::Click() {
    if (!isActiveAndEnabled() || !interactable) return false;
    onClick.Invoke();
    return true;
}

void Button::Update() {
    ApplyLook();
}

void Button::OnDisable() {
    SetPressed(false);
}

void Button::OnPointerDown(const PointerEvent&) {
    SetPressed(true);
}

void Button::OnPointerUp(const PointerEvent& e) {
    // SetPressed clears pressed_, so the old value is taken first. A release without an accepted
    // press never clicks.
    const bool wasPressed = pressed_;
    SetPressed(false);
    if (wasPressed && e.overTarget) Click();
}

LK_REGISTER_COMPONENT(Button) {
    type.Field("interactable", &Button::interactable);
    type.Field("targetGraphic", &Button::targetGraphic);
    type.Field("normalColor", &Button::normalColor);
    type.Field("pressedColor", &Button::pressedColor);
    type.Field("disabledColor", &Button::disabledColor);
    type.Field("onClick", &Button::onClick);
    type.Method("SetInteractable", &Button::SetInteractable);
    type.Method("Click", &Button::Click);
}

}  // namespace lk::ui
