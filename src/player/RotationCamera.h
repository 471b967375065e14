#pragma once
// A simpler drag-to-turn panel kept beside the look controller: each drag over it turns
// `playerTransform` against the drag, a fifth of a degree per pixel (a drag right turns it left,
// a drag up tilts it up), from the rotation it had when the panel started.
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"
#include "platform/ui/PointerHandler.h"

class RotationCamera : public lk::Component, public lk::ui::PointerHandler {
public:
    lk::Ref<lk::Transform> playerTransform;
    float delta = 0.f;   // accumulated horizontal drag / 5, degrees
    float delta2 = 0.f;  // accumulated vertical drag / 5, degrees

    void Start() override;
    void OnDrag(const lk::ui::PointerEvent& e) override;

private:
    glm::vec3 startEuler_{0.f};
};
