#pragma once
// The tap-to-start step after the intro: the first press (a touch, or the mouse) while the HUD's
// start panel is up starts the mission, and this object switches itself off.
#include "platform/scene/Component.h"

class Tutorial : public lk::Component {
public:
    void Update() override;
};
