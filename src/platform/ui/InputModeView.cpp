/*
 * Switches graphics on or off to suit the input mode, walking down the object's children. The last
 * applied state is remembered, so calling Apply every frame costs a walk only when visibility
 * changes.
 */
#include "platform/ui/InputModeView.h"

#include "platform/render/EnabledSet.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"
#include "platform/ui/Graphic.h"

namespace lk::ui {

namespace {
void SetUnder(GameObject& object, bool on, bool recurse) {
    for (Graphic* g : object.GetComponents<Graphic>()) g->SetEnabled(on);
    if (!recurse) return;
    // A child with its own view is skipped with its whole subtree, since that view decides for
    // everything below it.
    for (const auto& child : object.children())
        if (!child->GetComponent<InputModeView>()) SetUnder(*child, on, true);
}
}  // namespace

bool InputModeView::ShownIn(InputMode mode) const {
    switch (mode) {
        case InputMode::Touch:
            return touch;
        case InputMode::KeyboardMouse:
            return keyboard;
        case InputMode::Gamepad:
            return gamepad;
    }
    // Reached only for a value outside the enumerators; the element then stays visible.
    return true;
}

void InputModeView::Apply(InputMode mode) {
    const int shown = ShownIn(mode) ? 1 : 0;
    if (shown == applied_) return;
    applied_ = shown;
    SetUnder(gameObject(), shown == 1, children);
}

void InputModeView::OnEnable() {
    EnabledSet<InputModeView>::Add(this);
    // Forgets the remembered state so that Apply cannot return early and the graphics are set
    // again.
    applied_ = -1;
    Apply(Input::mode());
}

void InputModeView::OnDisable() {
    EnabledSet<InputModeView>::Remove(this);
}

LK_REGISTER_COMPONENT(InputModeView) {
    type.Field("touch", &InputModeView::touch);
    type.Field("keyboard", &InputModeView::keyboard);
    type.Field("gamepad", &InputModeView::gamepad);
    type.Field("children", &InputModeView::children);
}

}  // namespace lk::ui
