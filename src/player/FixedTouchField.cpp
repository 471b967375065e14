/*
 * Copies the drag state of the DragPanel on the same object into public fields, at most once per
 * frame, and registers those fields by name.
 */
#include "player/FixedTouchField.h"

#include "platform/runtime/Time.h"
#include "platform/scene/Reflection.h"
#include "platform/ui/DragPanel.h"

void FixedTouchField::Measure() {
    const uint64_t frame = lk::Time::frameCount();
    // A second call in the same frame keeps the first reading, so all readers see one value.
    if (frame == measuredFrame_) return;
    measuredFrame_ = frame;
    const lk::ui::DragPanel* panel = GetComponent<lk::ui::DragPanel>();
    Pressed = panel && panel->pressed();
    // After release PointerId and PointerOld keep their last values, so they count only while
    // Pressed is true.
    if (Pressed) {
        PointerId = panel->pointerId();
        PointerOld = panel->pointerPosition();
    }
    TouchDist = panel ? panel->frameDelta() : glm::vec2(0.f);
}

void FixedTouchField::Update() {
    Measure();
}

LK_REGISTER_COMPONENT(FixedTouchField) {
    type.Field("TouchDist", &FixedTouchField::TouchDist);
    type.Field("PointerOld", &FixedTouchField::PointerOld);
    type.Field("PointerId", &FixedTouchField::PointerId);
    type.Field("Pressed", &FixedTouchField::Pressed);
}
