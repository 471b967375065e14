#pragma once
// A volume that tells a map-1 pursuer whether the player is near it (ProccessSheriff's
// SetColliPlayer): at its end stop the pursuer runs on once the player is inside.
#include "platform/scene/Component.h"

class ProccessSheriff;

class SetColliderBrid : public lk::Component {
public:
    lk::Ref<ProccessSheriff> ps;

    void OnTriggerEnter(lk::Collider& other) override;
    void OnTriggerExit(lk::Collider& other) override;
};
