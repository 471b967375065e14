#pragma once
// The camera shake of the pursuers' kills and the demon bird's landing: shakes the position of
// the object it sits on (the player's camera). The one in the scene publishes itself as
// `instance` when it is created.
#include <glm/glm.hpp>

#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"

class CameraShake : public lk::Component {
public:
    static inline lk::Ref<CameraShake> instance;

    lk::Ref<lk::Rigidbody> rb;  // the body Fly pushes
    glm::vec3 vec1{0.f}, vec2{0.f};

    void Awake() override;

    // `dur` s with strength `pow`: 10 shakes, randomness 90, fading out, ease in-out sine.
    void ShakeCamera(float dur, float pow);
    void Fly(glm::vec3 a);  // the force `a` on rb, once
};
