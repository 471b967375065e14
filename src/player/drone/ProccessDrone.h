#pragma once
// The drone's contact handler: a drone button (tag "DroneMove", item kind NutBamDrone) the drone
// flies into is pressed once, with its sound and, when the item has one, its reward pop-up.
#include "platform/scene/Component.h"

class ProccessDrone : public lk::Component {
public:
    void OnTriggerEnter(lk::Collider& other) override;
};
