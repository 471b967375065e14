/*
 * Publishes itself through a static reference on Awake, so that other code can reach setAni
 * without a scene lookup.
 */
#include "player/drone/SetAniDrone.h"

#include "core/ConstName.h"
#include "platform/scene/Reflection.h"

void SetAniDrone::Awake() {
    instance = this;
}

void SetAniDrone::setAni() {
    if (lk::Animator* model = ani.get()) model->SetInteger(ConstName::Status, 1);
}

LK_REGISTER_COMPONENT(SetAniDrone) {
    type.Field("ani", &SetAniDrone::ani);
    type.Method("setAni", &SetAniDrone::setAni);
}
