#pragma once
// A trigger volume that makes the player crouch (IsDown) or stand up (not IsDown) on entry:
// crouch volumes line the way into a low passage, stand volumes its way out.
#include "platform/scene/Component.h"

class DownUpPlayer : public lk::Component {
public:
    bool IsDown = false;

    void OnTriggerEnter(lk::Collider& other) override;
};
