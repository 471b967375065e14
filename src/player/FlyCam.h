#pragma once
// The player camera's physics body: kinematic and a trigger until a flying obstacle hits the
// player, then thrown as a free body.
#include <glm/vec3.hpp>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"

class FlyCam : public lk::Component {
public:
    lk::Ref<lk::Rigidbody> rb;
    lk::Ref<lk::Collider> col;

    // The collider stops being a trigger, the body stops being kinematic, `Force` is added once.
    void SetFlyCam(glm::vec3 Force);
};
