#pragma once
// A HUD button: a press and a release over it invoke onClick (bound in scene data or added in
// code). While pressed its target graphic shows pressedColor, while not interactable
// disabledColor; the colour multiplies the graphic's own, which game code keeps for itself.
#include <glm/vec4.hpp>

#include "platform/scene/Event.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

namespace lk::ui {

class Button : public Component, public PointerHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // null: the graphic on the button's own object
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Event onClick;

    void SetInteractable(bool value) { interactable = value; }
    bool pressed() const { return pressed_; }
    // The pressed look (pointers, bound keys and scenarios press and release through this).
    void SetPressed(bool pressed);
    // Invokes onClick if the button is active, enabled and interactable; false otherwise.
    bool Click();

    void Update() override;  // keeps the state colour in step with interactable
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

private:
    Graphic* target() const;
    void ApplyLook();
    bool pressed_ = false;
};

}  // namespace lk::ui
