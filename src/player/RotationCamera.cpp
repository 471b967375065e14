/*
 * Adds up drag movement as two angles and subtracts them from the rotation stored by Start, which
 * must therefore run before the first drag.
 */
#include "player/RotationCamera.h"

#include "platform/scene/Reflection.h"

namespace {
constexpr float kPixelsPerDegree = 5.f;
}

void RotationCamera::Start() {
    if (const lk::Transform* target = playerTransform.get())
        startEuler_ = target->localEulerAngles();
}

void RotationCamera::OnDrag(const lk::ui::PointerEvent& e) {
    delta += e.delta.x / kPixelsPerDegree;
    delta2 += e.delta.y / kPixelsPerDegree;
    // Computed from the start angles, not the current ones: 50 pixels right in total puts the yaw
    // 10 degrees below its start.
    if (lk::Transform* target = playerTransform.get())
        target->SetLocalEulerAngles(startEuler_ - glm::vec3(delta2, delta, 0.f));
}

LK_REGISTER_COMPONENT(RotationCamera) {
    type.Field("playerTransform", &RotationCamera::playerTransform);
    type.Field("delta", &RotationCamera::delta);
    type.Field("delta2", &RotationCamera::delta2);
}
