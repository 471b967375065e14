#pragma once
// Small mechanisms the maps' puzzles are built from: the tip of a power wire that must reach its
// socket without touching a live part (`DayDienProccess`), the steering-wheel sockets
// (`SetVoLang`) and the two-wheel door puzzle (`RotationVoLang`), the tipping beam
// (`CanController`), the pushed stone (`Store`) and the roaming claw (`GapThuMini2`). The stair
// repaired with the hammer is in Stair.h.
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/nav/PathFollower.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Component.h"
#include "platform/ui/Joystick.h"
#include "player/Items.h"

// The tip of a wire, with a trigger volume: a socket ("DayDien") stops the drag and, when it is
// the wire's own, connects it; a live part ("Elec") shocks the player to death.
class DayDienProccess : public lk::Component {
public:
    lk::Ref<Items> Parent;  // the wire; its DayDien is the wire's identity

    void OnTriggerEnter(lk::Collider& other) override;

private:
    lk::Sequence Shock();
};

// A steering-wheel socket (item kind VoLangSet).
class SetVoLang : public lk::Component {
public:
    bool Iset = false;                   // a wheel is mounted
    lk::Ref<lk::GameObject> VoLang;      // the mounted wheel
    lk::Ref<lk::GameObject> VoLangHide;  // the empty socket

    void SetVoLangAc();  // mounts a wheel; the probe no longer sees the socket
};

// The two-wheel view: joystick 0 turns wheel 1, joystick 1 wheel 2, each by its deflection in
// degrees per frame. Wheel 1 turned one way and wheel 2 the other, each by at least 337.5
// degrees and held there together, slide both doors open; a released wheel springs back 1
// degree per frame and its door follows.
class RotationVoLang : public lk::Component {
public:
    std::vector<lk::Ref<lk::ui::Joystick>> FixedJoysticks;
    std::vector<lk::Ref<lk::Transform>> Volangs;  // 0 wheel 1; 1 and 2 the parts of wheel 2
    float fill1 = 0, fill2 = 0;                   // accumulated turn, degrees
    bool CheckMove1 = false, CheckMove2 = false;  // away from rest, springing back when released
    std::vector<lk::Ref<lk::Transform>> Doors = std::vector<lk::Ref<lk::Transform>>(2);
    float ZDoor1 = 0;  // door 1's local z, -0.08 .. 0
    float ZDoor2 = 0;  // door 2's local z, 0 .. 0.08
    bool IsWin = false;
    lk::Ref<lk::AudioSource> aus;  // the turning sound

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void Run(bool status);

private:
    float Deflection(size_t joystick) const;
    void TurnWheel1(float degrees);
    void TurnWheel2(float degrees);
    void UpdateDoor1();
    void UpdateDoor2();
};

// A beam that tips when an item lands on it, its end pieces counter-rotating to stay level.
class CanController : public lk::Component {
public:
    lk::Ref<lk::Transform> canMain, can1, can2;
    float rotation = 30;               // degrees
    lk::Ref<lk::GameObject> Wall;      // blocks the way until the beam tips
    lk::Ref<lk::GameObject> tutorial;  // shown when it tips

    void OnCollisionEnter(lk::Collision& collision) override;
};

// A stone pushed along its path (item kind Stone).
class Store : public lk::Component {
public:
    lk::Ref<lk::PathFollower> sm;
    lk::Ref<lk::GameObject> Tutorial;

    void MoveObject();
};

// The claw of mini-level 2, roaming for ever over the area of `rend`'s bounds: a pause, a move
// to a random point at its height, a dip down and back up.
class GapThuMini2 : public lk::Component {
public:
    lk::Ref<lk::Renderer> rend;

    void Start() override;

private:
    lk::Sequence Roam();
};
