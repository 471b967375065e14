#pragma once
// Map 1's wire dragging. While the power panel is in view a tapped wire (tag "Day") is taken;
// as long as the pointer is held the wire turns toward, and stretches to, the point of the panel
// wall (layer "wall", 6 m) under the pointer; letting go snaps it back to its rest pose. A wire
// whose tip reaches a socket is dropped at once (DayDienProccess) and keeps its stretched pose.
#include "platform/physics/Physics.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

// On each wire: its stretchable child.
class DayManager : public lk::Component {
public:
    lk::Ref<lk::Transform> chil;
};

class DayDienMap1 : public lk::Component {
public:
    lk::Ref<lk::Transform> Day;   // the wire being dragged
    lk::Ref<lk::Transform> Chil;  // its stretchable child
    lk::RaycastHit hit;

    void Update() override;

    void SetDay(lk::Ref<lk::Transform> day, lk::Ref<lk::Transform> chil);
    void PauseDay();  // back to the rest pose, nothing held
    // The tip has reached a socket: the wire stays as it is.
    void Drop();

private:
    void Stretch(const glm::vec3& point);
};
