#pragma once
// The night-vision screen filter: while enabled on an active object (the game keeps it on the
// camera and switches it for drone mode), the picture turns green, grainy and vignetted.
#include "platform/scene/Component.h"

namespace lk {

class World;

class NightVision : public Component {
public:
    ~NightVision() override;

    static bool AnyOn(const World* world);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace lk
