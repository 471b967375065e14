#pragma once
// A maze pursuer ("kagaru") on the navigation crowd. It wanders between random points around its
// two centres in turn, resting 2 to 3 s at each; a ray straight ahead from 1 m up looks for the
// player (a hunt: it grows to 4x and chases the player's position every physics step) and for
// the other pursuers (it gives way, standing 2 s, and cannot give way again for 12 s). Reaching
// its own numbered "ColliderKagaru" volume while hunting shrinks it to 2.5x and sends it back to
// wandering; touching the player kills.
//
// The prefab carries the agent, a kinematic trigger on its own object (the player and the volumes
// meet it) and a solid body tagged "Kagaru" that the others' rays see; a ray never hits the body
// it starts inside, so it does not see itself. Nothing moves while `IsRun` is false (SetRun).
#include <vector>

#include <glm/glm.hpp>

#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Sequence.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

class KagaruController : public lk::Component {
public:
    lk::Ref<lk::NavMeshAgent> agent;
    bool isRun = true;  // wandering
    lk::Ref<lk::Transform> centrePoint;
    std::vector<lk::Ref<lk::Transform>> ListCenter;  // entries 0 and 1 are used
    float range = 5.f;                               // of the wandering area, m
    float distance = 10.f;                           // of the sight ray, m
    int idKagu = 1;                                  // the digit of its own volume
    lk::Ref<lk::Transform> Target;                   // the player's camera turns to it on a kill
    bool SetMove = false;                            // in its 12 s give-way period
    glm::vec3 point{0.f};                            // the wander destination
    bool checkRun = true;                            // a new destination may be chosen
    bool checkDistance = false;                      // arrival is being watched
    int id = -1;                                     // -1 or 1: which centre is next
    lk::Ref<lk::Animator> ani;                       // "status": 0 standing, 1 moving, 2 attacking
    lk::RaycastHit hit;
    bool CheckMovePlayer = false;   // hunting
    bool CheckMovePlayer2 = true;   // a hunt may start
    lk::Ref<lk::Transform> Player;  // the player hunted
    bool IsRun = true;              // master switch of the physics step

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(lk::Collider& other) override;

    void SetRun();
    void SetMovePlayer();
    void ScaleKagaru(float scale);
    void SetAni(int status);
    lk::Transform* GetCenter();
    bool RandomPoint(glm::vec3 center, float range, glm::vec3& result) const;

private:
    void SetLook();
    lk::Sequence Rest();
    lk::Sequence GiveWay();
    lk::Sequence Kill();
    lk::Sequence Continue();
    lk::Tween scaleTween_;  // one size change at a time: a new one replaces the last
};
