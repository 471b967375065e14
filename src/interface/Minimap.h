#pragma once
// The maze minimap's tracker, on a tracked body: every physics step after SetData it places its
// marker inside the minimap as the body moves inside the maze's box (maze x to marker x, maze z to
// marker y; the maze's far corner lands on the minimap's far corner).
#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

class Minimap : public lk::Component {
public:
    lk::Ref<lk::ui::RectTransform> playerInMap;  // the marker
    lk::Ref<lk::ui::RectTransform> map2dEnd;     // the minimap's far corner
    lk::Ref<lk::Transform> map3dParent;          // the maze's origin corner
    lk::Ref<lk::Transform> map3dEnd;             // the maze's far corner
    glm::vec3 normalized{0.f};
    glm::vec3 mapped{0.f};
    bool IsRun = false;

    void FixedUpdate() override;

    void SetData(lk::Ref<lk::ui::RectTransform> point, lk::Ref<lk::ui::RectTransform> end2D,
                 lk::Ref<lk::Transform> parent, lk::Ref<lk::Transform> end);
    static glm::vec3 Divide(glm::vec3 a, glm::vec3 b) { return a / b; }
    static glm::vec3 Multiply(glm::vec3 a, glm::vec3 b) { return a * b; }
};
