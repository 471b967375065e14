#pragma once
// Moving platforms: the lift that ends map 1 (`ThangMay`), the two-stop lift of map 2 and its
// arrival ride (`ControllerElevator`), the ladder a drone button drops (`MoveElevator`), the
// cable car (`CallCap`) and its riding camera (`TruotCam`). Path followers' end-of-path events
// are bound in the scene to `FinishPath` (`SetFinishPath` for ControllerElevator).
//
// The player rides a platform parented to it (ProccessPlayer.SetStartGame2 / FinishMap), its
// body frozen, so the capsule follows the car exactly instead of being carried by contact.
#include <vector>

#include "platform/nav/PathFollower.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"

class Btn_OpenDoor;
class ControllerDoor;

// The map 1 finishing lift, with a trigger volume covering its floor.
class ThangMay : public lk::Component {
public:
    lk::Ref<::Btn_OpenDoor> Btn_OpenDoor;  // its call button
    bool checkOpen = false;                // the ride has started
    bool CheckPlayer = false;              // the player stands on it

    void OnTriggerEnter(lk::Collider& other) override;
    void OnTriggerExit(lk::Collider& other) override;

    lk::Sequence SetElevator();  // the finishing ride; nothing unless the player is aboard
    void SetElevatorAni();
};

// What a lift started by a map offers.
class InterfaceMoveEle {
public:
    virtual ~InterfaceMoveEle() = default;
    virtual void MoveElevator() = 0;
};

class ControllerElevator : public lk::Component, public InterfaceMoveEle {
public:
    lk::Ref<lk::Transform> Elevator;  // the car of the arrival lift
    bool Reverse = false;             // the next trip runs the path backwards
    lk::Ref<lk::PathFollower> sm;
    std::vector<lk::MaterialRef> materials;               // 0 frame, 1 idle lamp, 2 moving lamp
    std::vector<lk::Ref<lk::MeshRenderer>> MeshRenderer;  // the call-button lamps
    bool isMove = false;
    bool CheckPlayer = false;
    int id = 0;  // the button of the current trip; 1 is the one inside the car

    void OnTriggerEnter(lk::Collider& other) override;
    void OnTriggerExit(lk::Collider& other) override;

    void MoveElevator() override;  // the arrival ride into map 2
    void StartMove(int id);
    void SetFinishPath();
    void TurnLight(bool IsMove);
};

// A two-section ladder that drops down.
class MoveElevator : public lk::Component {
public:
    lk::Ref<lk::Transform> thang1, thang2;
    lk::Ref<lk::Transform> target1, target2, target3, target4;
    float time1 = 0.5f;
    float time2 = 0.125f;

    void Move();
};

class CallCap : public lk::Component {
public:
    lk::Ref<lk::PathFollower> sm;
    bool Reverse = false;
    lk::Ref<ControllerDoor> CanGat;  // the lever

    void MovePath();
    void FinishPath();
};

class TruotCam : public lk::Component {
public:
    lk::Ref<lk::PathFollower> sm;

    void OnEnable() override;
    void FinishPath();
};
