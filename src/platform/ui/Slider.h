#pragma once
// A horizontal HUD slider: pressing or dragging across its rectangle sets the value; the fill
// rectangle stretches to the value and the handle sits at it (by their anchors, left to right).
// onValueChanged runs after each change; its listeners read `value`.
#include "platform/scene/Event.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace lk::ui {

class Slider : public Component, public PointerHandler {
public:
    float value = 0.0f;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool interactable = true;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event onValueChanged;

    // Clamps to [minValue, maxValue]; onValueChanged runs when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;

    void Update() override;  // the fill and handle follow `value`, however it was written
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

private:
    void ApplyVisuals();
    void SetFromPointer(glm::vec2 screen);
};

}  // namespace lk::ui
