#pragma once
// The player's scripted control: the one way scripted moments take walking and looking away
// from the player and give them back, and the camera turns that hand the view back afterwards.
// Sits on the player's object beside PlayerMovement; GameController keeps it as ProccessPlayer.
//
// Every operation that waits runs as a timed sequence owned by this component, so a caller that
// is switched off meanwhile does not cut a handover short. Sequences started close together
// finish in the order of their waits; the last to finish decides the state.
#include <functional>

#include "platform/runtime/Sequence.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

class PlayerMovement;
class SetCamControl;

class ProccessPlayer : public lk::Component {
public:
    lk::Ref<lk::GameObject> Camera;  // the player's camera object, turned by the camera turns
    lk::Ref<PlayerMovement> pm;
    lk::Ref<SetCamControl> sc;      // the player's look controller
    lk::Ref<lk::GameObject> light;  // the player's torch, switched by light volumes
    bool IsWin = false;             // set by the lift button at the end of map 1
    bool CheckFinishMap1 = false;   // story point 3 has been reached

    // After `time` s: walking and the joystick (`status` true gives them back, false takes them
    // away), the HUD's move controls, and looking (suspended while control is away).
    void ContinueMovePlayer(bool status, float time);
    void StartContinueMove(bool status, float time);  // the same, under the name scenes bind
    // Both handovers at once: typically (false, 0, true, t) freezes now and releases after t s.
    void SetContinue(bool status1, float time1, bool status2, float time2);
    // At once: joystick input on or off, the joystick reset and the walk animation stopped.
    void SetMovePlayer(bool status);
    // After `time` s: the map-1 wiring view (true hides the move controls, takes walking away
    // and suspends looking; false gives them back).
    void SetNoiDayMap1(bool status, float time);
    // Takes control away now; after `Time` s turns the view towards `target` (yaw and pitch)
    // over 1 s; with `callBack` gives control back when the turn ends.
    void StartRotationCameraXY(lk::Ref<lk::Transform> target, float Time, bool callBack);
    // Story point 2: freezes the player now and releases it after 8.5 s.
    void SetPlayPoint2();
    // Turns the camera to face backwards over 1 s, then calls `ac` (the demon-bird death).
    void ChimQuyAttack(std::function<void()> ac);
    // Rides: after `time` s the player's transform is parented to `parent` (none detaches it).
    void SetParentPlayer(lk::Ref<lk::Transform> parent, float time);
    // Parents the player to `parent` now; `IsMove` false freezes the body (lifts).
    void SetStartGame2(lk::Ref<lk::Transform> parent, bool IsMove);
    // The end of map 1: parented to the lift, control taken away and the capsule's collider off.
    void FinishMap(lk::Ref<lk::Transform> parent);

private:
    lk::Sequence ContinueMove(bool status, float time);
    lk::Sequence NoiDayMap1(bool status, float time);
    lk::Sequence RotationCameraXY(lk::Ref<lk::Transform> target, float Time, bool callBack);
    lk::Sequence ParentPlayer(lk::Ref<lk::Transform> parent, float time);
};
