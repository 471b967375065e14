#pragma once
// The look controller: turns a camera target by the finger's drag over the HUD's touch panel,
// with the pitch clamped. Other code aims the view by writing `tempCamTarget` (the look resumes
// from there) and suspends the look with `moveCamPath`. A second instance turns the drone's
// camera.
#include <glm/vec2.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

class FixedTouchField;

class SetCamControl : public lk::Component {
public:
    glm::vec2 tempCamTarget{0.f};  // x pitch, y yaw, degrees
    float minCamAngle = -15.f;     // lowest pitch: looking up
    float maxCamAngle = 60.f;      // highest pitch: looking down
    // Degrees per pixel per second of a 60 fps frame: a drag of n pixels turns n × s / 60
    // degrees at any frame rate. The stored setting on Start.
    float sensitivityCam = 30.f;
    lk::Ref<FixedTouchField> touchField;
    lk::Ref<lk::Transform> camTarget;
    bool moveCamPath = false;  // true suspends the look (scripted camera, drone mode)

    void Start() override;
    void Update() override;
};
