#pragma once
// The demon bird of map 1. Switched on by the chase (Map1.SetChimJump), it leaps onto `target`
// while it grows; the landing shakes the camera, knocks the chair `ghe` over and kills a player
// holding fewer than 3 eggs. Otherwise the chase later sends it along its path (SetMove), and a
// waypoint event switches it to `pathManager`.
#include "platform/anim/Animator.h"
#include "platform/nav/PathFollower.h"
#include "platform/nav/WaypointPath.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

class ChimQuy : public lk::Component {
public:
    lk::Ref<lk::Transform> target;   // where the leap lands
    lk::Ref<lk::Animator> animator;  // status 1 landed, 2 on the path, 3 grown
    lk::Ref<lk::PathFollower> sm;
    lk::Ref<lk::WaypointPath> pathManager;
    lk::Ref<lk::Rigidbody> ghe;  // the body the landing pushes

    void OnEnable() override;

    void SetMove();
    void ChangePath();  // waypoint event

private:
    void Land();
    void SetAni(int status);
};
