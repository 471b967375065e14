/*
 * Releases the held physics body: the collider turns solid and kinematic mode ends before the
 * force, because a kinematic body ignores forces.
 */
#include "player/FlyCam.h"

#include "platform/scene/Reflection.h"

void FlyCam::SetFlyCam(glm::vec3 Force) {
    if (lk::Collider* collider = col.get()) collider->isTrigger = false;
    if (lk::Rigidbody* body = rb.get()) {
        body->isKinematic = false;
        body->AddForce(Force);
    }
}

LK_REGISTER_COMPONENT(FlyCam) {
    type.Field("rb", &FlyCam::rb);
    type.Field("col", &FlyCam::col);
    type.Method("SetFlyCam", &FlyCam::SetFlyCam);
}
