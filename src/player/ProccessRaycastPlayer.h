#pragma once
// A one-shot volume: when the player walks into its trigger (a collider tagged "Player_Tag"),
// its own object is deactivated for the rest of the scene.
#include "platform/scene/Component.h"

class ProccessRaycastPlayer : public lk::Component {
public:
    void OnTriggerEnter(lk::Collider& other) override;
};
