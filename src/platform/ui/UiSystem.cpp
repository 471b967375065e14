/*
 * Turns one step's input into HUD events in a fixed order: scripted presses, key bindings,
 * joysticks driven by keys, pointers, then look motion. Pointers are hit-tested against a layout
 * cached for the step, and the handler that took a press is remembered by pointer id, so later
 * drags and the release go back to it. Controls are kept as Refs between steps and checked for
 * null when used, since a scene can change in the meantime.
 */
#include "platform/ui/UiSystem.h"

#include "platform/input/Input.h"
#include "platform/render/EnabledSet.h"
#include "platform/render/Screen.h"
#include "platform/runtime/Time.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/DragPanel.h"
#include "platform/ui/InputModeView.h"
#include "platform/ui/Joystick.h"

namespace lk::ui {

namespace {
// The handler still able to take its pointer's events: a control switched off meanwhile has
// already let go of it (in its OnDisable).
PointerHandler* LiveHandler(const Ref<Component>& handler) {
    Component* c = handler.get();
    return c && c->isActiveAndEnabled() ? dynamic_cast<PointerHandler*>(c) : nullptr;
}
}  // namespace

void UiSystem::PreUpdate(float) {
    for (InputModeView* view : EnabledSet<InputModeView>::In(world_)) view->Apply(Input::mode());
    // Only marks the layout stale; it is rebuilt on first use, so a step in which no pointer goes
    // down or up runs no layout here.
    layoutFresh_ = false;
    ApplyScriptedPresses();
    ApplyKeyBindings();
    DriveJoysticksByKeys();
    DispatchPointers();
    DeliverLook();
}

const std::vector<UiElement>& UiSystem::Layout() {
    if (!layoutFresh_) {
        layout_ = LayoutCanvases(*world_, Screen::size());
        layoutFresh_ = true;
    }
    return layout_;
}

Component* UiSystem::HandlerAt(glm::vec2 screenPoint) {
    // Forces a new layout, because objects may have moved since the cached one was built.
    layoutFresh_ = false;
    return PointerHandlerAt(Layout(), screenPoint);
}

void UiSystem::PressButton(Button& button) {
    // Only queued: the button goes down in the next PreUpdate and is released in the one after.
    toPress_.push_back(Ref<Button>(button));
}

void UiSystem::Release(Button* button) {
    if (!button) return;
    // Read before SetPressed(false) changes it; a button that lost its press in the meantime is
    // released without a click.
    const bool wasPressed = button->pressed();
    button->SetPressed(false);
    if (wasPressed && IsOnCanvas(button->gameObject())) button->Click();
}

void UiSystem::ApplyScriptedPresses() {
    // Releases come before presses, so a button pressed in this step stays down until the next
    // one. In the other order it would go down and click within the same step.
    for (const Ref<Button>& b : toRelease_) Release(b.get());
    toRelease_.clear();
    for (const Ref<Button>& b : toPress_)
        if (Button* button = b.get()) {
            button->SetPressed(true);
            toRelease_.push_back(b);
        }
    toPress_.clear();
}

Button* UiSystem::FindShownButton(const std::vector<std::string>& names) const {
    // The names are in order of preference: a button that is hidden or not interactable gives way
    // to the next name.
    for (const std::string& name : names) {
        GameObject* o = world_->FindActiveByName(name);
        Button* b = o ? o->GetComponent<Button>() : nullptr;
        if (b && b->isActiveAndEnabled() && b->interactable && IsOnCanvas(*o)) return b;
    }
    return nullptr;
}

void UiSystem::ApplyKeyBindings() {
    for (const KeyBinding& binding : Input::bindings().actions) {
        const bool down = Input::GetActionDown(binding.action);
        if (down && binding.action == Action::CaptureMouse) {
            Input::SetMouseCaptured(!Input::mouseCaptured());
            // Capturing the mouse ends its current press, so a control it was holding does not
            // stay held.
            if (Input::mouseCaptured()) CancelPointer(kMousePointerId);
        }
        if (down && binding.releasesMouse) Input::SetMouseCaptured(false);
        // Comes after the mouse handling, which has to work for bindings without buttons too.
        if (binding.buttons.empty()) continue;
        if (down) {
            if (Button* b = FindShownButton(binding.buttons)) {
                b->SetPressed(true);
                // The button is remembered because by the time the key goes up, the same names may
                // lead to a different one.
                pressedByAction_[binding.action] = Ref<Button>(b);
            }
        }
        if (Input::GetActionUp(binding.action)) {
            auto it = pressedByAction_.find(binding.action);
            if (it == pressedByAction_.end()) continue;
            Button* b = it->second.get();
            // The entry is removed before the click runs, so the press is already settled for
            // whatever the click sets off.
            pressedByAction_.erase(it);
            Release(b);
        }
    }
}

void UiSystem::DriveJoysticksByKeys() {
    const glm::vec2 keys{Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
    const bool held = Input::GetAction(Action::MoveUp) || Input::GetAction(Action::MoveDown) ||
                      Input::GetAction(Action::MoveLeft) || Input::GetAction(Action::MoveRight) ||
                      Input::gamepadStick(false) != glm::vec2(0.0f);
    if (held || movementKeysHeld_)  // after the last key goes up the joysticks go back to rest
        for (Joystick* j : EnabledSet<Joystick>::In(world_))
            if (j->keys && !j->pressed()) j->SetInput(keys);
    movementKeysHeld_ = held;
}

void UiSystem::DispatchPointers() {
    for (const PointerInput& p : Input::pointerEvents()) {
        switch (p.phase) {
            case PointerPhase::Down: {
                Component* handler = PointerHandlerAt(Layout(), p.position);
                // Recorded even when nothing was hit: a pointer that went down on empty space gets
                // no handler later, even if it slides onto a control.
                pointers_[p.pointerId] = {Ref<Component>(handler), p.position};
                if (auto* h = dynamic_cast<PointerHandler*>(handler))
                    h->OnPointerDown({p.pointerId, p.position, {}, p.position, true});
                break;
            }
            case PointerPhase::Move: {
                auto it = pointers_.find(p.pointerId);
                if (it == pointers_.end()) break;
                if (PointerHandler* h = LiveHandler(it->second.handler))
                    h->OnDrag({p.pointerId, p.position, p.delta, it->second.pressPosition, true});
                break;
            }
            case PointerPhase::Up: {
                auto it = pointers_.find(p.pointerId);
                if (it == pointers_.end()) break;
                // Copied because erase invalidates the iterator, and erased before the call so
                // that a CancelPointer from inside the handler finds nothing to release twice.
                const Pointer pointer = it->second;
                pointers_.erase(it);
                if (PointerHandler* h = LiveHandler(pointer.handler)) {
                    const bool over =
                        PointerHandlerAt(Layout(), p.position) == pointer.handler.get();
                    h->OnPointerUp({p.pointerId, p.position, {}, pointer.pressPosition, over});
                }
                break;
            }
        }
    }
}

void UiSystem::CancelPointer(int pointerId) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    const Pointer pointer = it->second;
    pointers_.erase(it);
    // Reported at the press position with overTarget false, which lets the handler tell a
    // cancelled press from one released over it.
    if (PointerHandler* h = LiveHandler(pointer.handler))
        h->OnPointerUp({pointerId, pointer.pressPosition, {}, pointer.pressPosition, false});
}

DragPanel* UiSystem::lookPanel() const {
    // The first enabled panel with look set receives all the motion.
    for (DragPanel* panel : EnabledSet<DragPanel>::In(world_))
        if (panel->look) return panel;
    return nullptr;
}

void UiSystem::DeliverLook() {
    glm::vec2 delta = lookDelta_;
    // Cleared before the early return and the panel lookup, so motion that finds no panel is
    // dropped rather than saved up for a later jump.
    lookDelta_ = glm::vec2(0.0f);
    if (Input::mouseCaptured()) delta += Input::mouseDelta();
    // The right stick drags the look panel at a speed that grows with its lean, as a finger
    // moving steadily over it would.
    delta += Input::gamepadStick(true) * kStickLookPixelsPerSecond * Time::unscaledDeltaTime();
    // The stick's share is speed times unscaled frame time, so it does not change with the frame
    // rate or the game's time scale.
    if (delta == glm::vec2(0.0f)) return;
    if (DragPanel* panel = lookPanel()) panel->AddDrag(delta);
}

}  // namespace lk::ui
