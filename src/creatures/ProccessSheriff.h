#pragma once
// A map-1 pursuer ("sheriff"): walks or runs along a waypoint path on the PathFollower of its
// object. Its two sensor volumes (ProccessInteracBot) make it stop and turn to watch the player
// or turn back and go on; map scripts switch its path, speed and animation; waypoint events turn
// it round at path ends, make it look at the demon bird, jump, and board the map's lift.
//
// "SetBot" volumes that its own collider (on a kinematic Rigidbody) meets stop it: the digit in
// the volume's last character says which kind. At the end stop of path 4 it waits for the
// player to come near (SetColliderBrid), and gives the player 10 s to pass story point 3 before
// the demon bird kills the player.
//
// Path k is entry k of the map's `paths` (MapController.Ins.Map1), compared by the name of its
// scene object. The pursuer does not kill by itself: a "GameOver" volume carried on it (a name
// ending in 0) does, through the player's trigger table.
//
// Turns are rotation tweens of `timeRo` s; their completions read `checkMove` as it is then, so
// a turn held back by a sensor's pause catches up with where the player went meanwhile.
#include <functional>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/nav/PathFollower.h"
#include "platform/nav/WaypointPath.h"
#include "platform/runtime/Sequence.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

class ProccessInteracBot;

class ProccessSheriff : public lk::Component {
public:
    lk::Ref<lk::PathFollower> sm;
    std::vector<lk::Ref<ProccessInteracBot>> ProccessInteracBotl;  // entries 0 and 1 are used
    lk::Ref<lk::Transform> Target;  // what the pursuer looks at while CheckLook
    bool CheckLook = false;
    bool checkMove = true;  // the player is where the pursuer may walk on (entry sensors)
    bool CheckStart = false;
    float timeRo = 1.f;  // seconds of every turn
    lk::Ref<lk::Animator> anim;
    glm::vec3 BotRotaion{0.f};              // the heading saved before a turn
    lk::Ref<lk::WaypointPath> pathManager;  // the path ChangePath() switches away from
    bool IsVelmo = false;                   // skips the demon-bird look and the jump
    bool IsPlayer = false;                  // the player is inside the near volume
    bool CheckPause = true;                 // false once stopped at the end stop
    lk::Ref<lk::Transform> TargetFly;       // where the jump lands
    bool IsMove = false;                    // on the final run
    lk::Ref<lk::GameObject> CheckCollider;  // switched off on boarding the lift

    void Update() override;
    void OnTriggerEnter(lk::Collider& other) override;

    void StartMove();
    void MoveBird();
    void ChangePath(lk::Ref<lk::WaypointPath> path, int ani, int speed, int index);
    void SetColliPlayer(bool status);
    void PauseMove(int SetAniStay);
    void SetResume();
    void SetAni(int status);
    void SetPath(lk::Ref<lk::WaypointPath> path);
    void SetPathContainer(lk::Ref<lk::WaypointPath> path);

    // ---- waypoint events ----
    void RotationSheriff();  // turn round at a path end; the trip back runs reversed
    void SetPoint();         // the demon-bird look at waypoint 0 of path 2
    void RotationBrid(lk::Ref<lk::Transform> tar);
    void finishPath(int ani);
    void ChangePath();  // on to path 3, or the jump at path 5
    void finishMap();   // board the lift at the end of path 4

private:
    bool OnPath(int k) const;  // the current path is the map's path k
    void SetSensors(bool on);
    void SetSensor(int index, bool on);
    // Saves the heading, pauses and turns to face `target` over timeRo s; then `done`.
    void TurnToFace(const lk::Transform& target, std::function<void()> done);
    void TurnTo(glm::vec3 euler, float duration, std::function<void()> done);
    void Setparent();
    void RunOn();  // the final run: status 3, resumed
    lk::Sequence WaitForPlayer();
    lk::Sequence EndStopTimeout();
    lk::Sequence LookAtBird();
};
