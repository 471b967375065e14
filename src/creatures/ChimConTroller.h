#pragma once
// The bird of map 2 (Map2.ChimConTroller and Map2.VelmoBird): carried still by its parent until
// released, it follows a waypoint path; at the end of a path whose name ends in 1 it turns aside
// and hands control back to the player.
#include "platform/anim/Animator.h"
#include "platform/nav/PathFollower.h"
#include "platform/nav/WaypointPath.h"
#include "platform/scene/Component.h"

// What a map asks of a path-following bird.
class ChimProccess {
public:
    virtual ~ChimProccess() = default;
    virtual void MoveChim() = 0;
    virtual void SetPath(lk::Ref<lk::WaypointPath> path) = 0;
};

class ChimConTroller : public lk::Component, public ChimProccess {
public:
    lk::Ref<lk::PathFollower> sm;
    lk::Ref<lk::Animator> animator;  // status 0 standing, 1 moving

    void SetMoveMap2();  // the map-2 lift has arrived: off the parent and away
    void MoveChim() override;
    void SetPath(lk::Ref<lk::WaypointPath> path) override;
    void SetSave();       // resumed at the save spot: placed there and turned aside
    void FinishPath();    // waypoint event
    void RotationBird();  // a quarter turn, then control back to the player

private:
    void SetAni(int status);
};
