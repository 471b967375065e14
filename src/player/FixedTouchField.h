#pragma once
// The HUD's look panel: how far the finger that pressed it moved since the last frame.
#include <glm/vec2.hpp>

#include "platform/scene/Component.h"

class FixedTouchField : public lk::Component {
public:
    glm::vec2 TouchDist{0.f};   // screen pixels since the previous frame, y up; 0 while released
    glm::vec2 PointerOld{0.f};  // the finger's screen position in the previous frame
    int PointerId = 0;
    bool Pressed = false;

    void Update() override;
};
