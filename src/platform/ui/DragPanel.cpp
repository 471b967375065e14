/*
 * Sums the drag of one holding pointer per frame. Pointer events and direct AddDrag calls feed the
 * same sum, which is stamped with the frame number it belongs to.
 */
#include "platform/ui/DragPanel.h"

#include "platform/render/EnabledSet.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace lk::ui {

uint64_t DragPanel::currentFrame() const {
    const World* w = world();
    return w ? w->time().frameCount : 0;
}

glm::vec2 DragPanel::frameDelta() const {
    // Nothing clears delta_ when a frame ends; a stale stamp makes it read as zero until the next
    // AddDrag restarts the sum.
    return deltaFrame_ == currentFrame() ? delta_ : glm::vec2(0.0f);
}

void DragPanel::AddDrag(glm::vec2 pixels) {
    const uint64_t frame = currentFrame();
    if (deltaFrame_ != frame) {
        deltaFrame_ = frame;
        delta_ = glm::vec2(0.0f);
    }
    delta_ += pixels;
}

void DragPanel::OnDisable() {
    InEnabledSet::OnDisable();
    // Lets go of the pointer, or a panel disabled mid-drag would ignore new presses once enabled
    // again.
    pointerId_ = kNone;
}

void DragPanel::OnPointerDown(const PointerEvent& e) {
    if (pressed()) return;  // one finger turns the view; a second one is ignored
    pointerId_ = e.pointerId;
    position_ = e.position;
}

void DragPanel::OnDrag(const PointerEvent& e) {
    if (e.pointerId != pointerId_) return;
    position_ = e.position;
    AddDrag(e.delta);
}

void DragPanel::OnPointerUp(const PointerEvent& e) {
    if (e.pointerId == pointerId_) pointerId_ = kNone;
}

LK_REGISTER_COMPONENT(DragPanel) {
    type.Field("look", &DragPanel::look);
}

}  // namespace lk::ui
