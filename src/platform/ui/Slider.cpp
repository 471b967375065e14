/*
 * Keeps a value inside its range, shows it through the anchors of the fill and handle, and sets it
 * from the pointer. Presses and drags share one path, SetFromPointer to SetValue, so both clamp
 * and notify alike.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"

namespace lk::ui {

void Slider::SetValueWithoutNotify(float v) {
    // The limits are sorted because std::clamp needs low <= high; a slider running from 10 down to
    // 0 therefore works too.
    value = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    ApplyVisuals();
}

void Slider::SetValue(float v) {
    const float before = value;
    SetValueWithoutNotify(v);
    // Compared after clamping: setting 5 on a 0..1 slider already at 1 notifies nobody.
    if (value != before) onValueChanged.Invoke();
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero below.
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::ApplyVisuals() {
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin.x = 0.0f;
        fill->anchorMax.x = t;
    }
    if (RectTransform* handle = handleRect.get()) handle->anchorMin.x = handle->anchorMax.x = t;
}

void Slider::Update() {
    ApplyVisuals();
}

void Slider::SetFromPointer(glm::vec2 screen) {
    auto* rect = GetComponent<RectTransform>();
    if (!interactable || !rect || !rect->laidOut() || rect->rectSize().x <= 0.0f) return;
    const glm::vec2 local = rect->ScreenToLocal(screen);
    // With rectMin.x -100 and width 200, local x 50 gives 0.75, which is 7.5 in a 0..10 range.
    const float t = std::clamp((local.x - rect->rectMin().x) / rect->rectSize().x, 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    SetFromPointer(e.position);
}
void Slider::OnDrag(const PointerEvent& e) {
    SetFromPointer(e.position);
}

LK_REGISTER_COMPONENT(Slider) {
    type.Field("value", &Slider::value);
    type.Field("minValue", &Slider::minValue);
    type.Field("maxValue", &Slider::maxValue);
    type.Field("interactable", &Slider::interactable);
    type.Field("fillRect", &Slider::fillRect);
    type.Field("handleRect", &Slider::handleRect);
    type.Field("onValueChanged", &Slider::onValueChanged);
    type.Method("SetValue", &Slider::SetValue);
}

}  // namespace lk::ui
