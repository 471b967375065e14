#pragma once
// The night-vision screen filter: while enabled on an active object (the game keeps it on the
// camera and switches it for drone mode), the picture turns green, grainy and vignetted.
#include "platform/render/EnabledSet.h"

namespace lk {

class World;

class NightVision : public InEnabledSet<NightVision> {
public:
    static bool AnyOn(const World* world);
};

}  // namespace lk
