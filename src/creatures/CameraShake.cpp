/*
 * Offers two one-shot effects, a tween that shakes this object's own transform and a push on a
 * linked body, both also registered by name for calls from scene data.
 */
#include "creatures/CameraShake.h"

#include "platform/scene/Reflection.h"
#include "platform/tween/Tweens.h"

LK_REGISTER_COMPONENT(CameraShake) {
    type.Field("rb", &CameraShake::rb);
    type.Field("vec1", &CameraShake::vec1);
    type.Field("vec2", &CameraShake::vec2);
    type.Method("ShakeCamera", &CameraShake::ShakeCamera);
    type.Method("Fly", &CameraShake::Fly);
}

void CameraShake::Awake() {
    instance = this;
}

void CameraShake::ShakeCamera(float dur, float pow) {
    constexpr int kVibrato = 10;
    constexpr float kRandomness = 90.f;
    lk::Tweens::ShakePosition(transform(), dur, pow, kVibrato, kRandomness, false, true)
        .SetEase(lk::Ease::InOutSine);
}

void CameraShake::Fly(glm::vec3 a) {
    // With no body linked the call does nothing.
    if (lk::Rigidbody* body = rb.get()) body->AddForce(a);
}
