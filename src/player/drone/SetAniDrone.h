#pragma once
// The drone model's animator switch: "status" 1 once the drone is unlocked.
#include "platform/anim/Animator.h"
#include "platform/scene/Component.h"

class SetAniDrone : public lk::Component {
public:
    static inline lk::Ref<SetAniDrone> instance;

    lk::Ref<lk::Animator> ani;

    void Awake() override;
    void setAni();
};
