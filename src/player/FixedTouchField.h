#pragma once
// The look source: how far the finger holding the HUD's look panel (the lk::ui::DragPanel on
// this object) moved since the last frame. A captured mouse drags the panel without pressing it,
// so its motion shows in TouchDist while Pressed stays false.
#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/scene/Component.h"

class FixedTouchField : public lk::Component {
public:
    glm::vec2 TouchDist{0.f};   // screen pixels since the previous frame, y up; 0 without drag
    glm::vec2 PointerOld{0.f};  // the finger's screen position, while pressed
    int PointerId = 0;          // the finger holding the panel, while pressed
    bool Pressed = false;

    // Reads this frame's drag from the panel, once per frame whoever asks first: the look
    // controller may run before this component's Update and still sees this frame's drag.
    void Measure();
    void Update() override;

private:
    uint64_t measuredFrame_ = UINT64_MAX;
};
