#pragma once
// The player's trigger reactions and scripted control. Sits on the player's object beside
// PlayerMovement; GameController keeps it as ProccessPlayer.
//
// Trigger volumes are dispatched by tag through `actions`, filled on the first frame; for 1 s
// after that nothing fires (a volume the player stands in then fires only when entered again).
// Volumes carry their numbers in their names: save points the last two characters (a leading "L"
// marks a chapter start), story points the last character (or the last two after a leading
// "X"), drone boxes the two characters after the first "P"; a name without its number has no
// effect.
//
// Every operation that waits runs as a timed sequence owned by this component, so a caller that
// is switched off meanwhile does not cut a handover short. Sequences started close together
// finish in the order of their waits; the last to finish decides the state.
//
// Sections: fields · handing control over · camera turns · platforms and the end of map 1 ·
//           deaths · trigger handlers
#include <functional>
#include <map>
#include <string>

#include "platform/runtime/Sequence.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

class PlayerMovement;
class SetCamControl;
class FlyCam;

class ProccessPlayer : public lk::Component {
public:
    // ---- fields ----
    lk::Ref<lk::GameObject> Camera;  // the player's camera object, turned by the camera turns
    using Handler = void (ProccessPlayer::*)(lk::GameObject& volume);
    std::map<std::string, Handler> actions;  // trigger table: volume tag -> handler
    lk::Ref<PlayerMovement> pm;
    lk::Ref<SetCamControl> sc;      // the player's look controller
    bool CheckDelay = false;        // volumes fire only once this is true, 1 s after the start
    lk::Ref<lk::Transform> target;  // what the camera looks at while IsCheckLookat
    bool IsCheckLookat = false;
    lk::Ref<lk::GameObject> light;  // the player's torch, switched by light volumes
    bool IsWin = false;             // set by the lift button at the end of map 1
    bool CheckFinishMap1 = false;   // story point 3 has been reached
    lk::Ref<FlyCam> cam;            // the camera's physics body

    void Start() override;
    void Update() override;
    void OnTriggerEnter(lk::Collider& other) override;

    // ---- handing control over ----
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
    void SetCam(bool status, float time);  // after `time` s: looking suspended (true) or not

    // ---- camera turns ----
    // Take control away now; after `Time` s turn the view towards `target` over 1 s. With
    // `callBack`, RotationCamera gives looking back (walking stays frozen) and RotationCameraXY
    // gives all control back.
    void StartRotationCamera(lk::Ref<lk::Transform> target, float Time, bool callBack);
    void StartRotationCameraXY(lk::Ref<lk::Transform> target, float Time, bool callBack);
    void SetLookAt();     // keep the camera on map 1's finish target
    void SetLookVelmo();  // map 2's arrival: turn to its target 1, then walk free

    // ---- platforms and the end of map 1 ----
    // After `time` s the player's transform gets `parent` (none detaches it).
    void SetParentPlayer(lk::Ref<lk::Transform> parent, float time);
    void ProccessSavePoint3(lk::Ref<lk::Transform> parent);  // ride a platform for 4.5 s
    void SetMoveElevator(lk::Ref<lk::Transform> parent, float time, bool Move);
    void SetStartGame2(lk::Ref<lk::Transform> parent, bool IsMove);
    void FinishMap(lk::Ref<lk::Transform> parent);  // map 1's lift: frozen for good

    // ---- deaths ----
    void SetChimQuyAttackPlayer();  // the demon-bird death
    // Turns the camera to face backwards over 1 s, then calls `ac` (the demon-bird death).
    void ChimQuyAttack(std::function<void()> ac);
    // Story point 2: the bird jumps, the player is held for 8.5 s, the demon shot with 3 eggs.
    void SetPlayPoint2();

    // ---- trigger handlers (by volume tag) ----
    void PointSave(lk::GameObject& volume);
    void SetPlayer(lk::GameObject& volume);
    void SetGameOver(lk::GameObject& volume);
    void SetFlyCamera(lk::GameObject& volume);
    void SetJumpFly(lk::GameObject& volume);
    void SetGameWin(lk::GameObject& volume);
    void BoxDrone(lk::GameObject& volume);
    void SetCamera(lk::GameObject& volume);

private:
    lk::Sequence ContinueMove(bool status, float time);
    lk::Sequence NoiDayMap1(bool status, float time);
    lk::Sequence CamAfter(bool status, float time);
    lk::Sequence RotationCamera(lk::Ref<lk::Transform> target, float Time, bool callBack);
    lk::Sequence RotationCameraXY(lk::Ref<lk::Transform> target, float Time, bool callBack);
    lk::Sequence ParentPlayer(lk::Ref<lk::Transform> parent, float time);
    lk::Sequence DemonTimer();
    void TurnCamera(const glm::vec3& euler, std::function<void()> done);
};

// The number in a volume's name that its handler reads, or -1 when the name does not carry it.
int TwoDigitsAtEnd(const std::string& name);        // "L03" -> 3
int StoryPointCode(const std::string& name);        // "Point7" -> 7, "X10" -> 10
int TwoDigitsAfterFirstP(const std::string& name);  // "BoxP05" -> 5
