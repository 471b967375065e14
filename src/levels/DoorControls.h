#pragma once
// The small door and switch pieces: the lever of a room door (`ControllerDoor`), the wooden
// door's animation (`WoodDoor`), the volume that opens a door when a bird flies in
// (`SetClosedDoor`), the light and lever switches (`Switch`), the light zones that trade the
// main light for the player's torch (`SetLight`), and the glass pane that shatters (`SetBreak`).
// Every animation is driven through its animator's "status".
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"

class OpenDoor;

// A lever and the door it drives; the cable car drives its lever alone.
class ControllerDoor : public lk::Component {
public:
    lk::Ref<lk::Animator> ani;        // the door
    lk::Ref<lk::Animator> CanGatAni;  // the lever

    void OpenDoor();          // both to status 1
    void SetAni(int status);  // the lever alone
};

class WoodDoor : public lk::Component {
public:
    lk::Ref<lk::Animator> Ani;

    void SetAni(int status);
};

// A volume a bird flies into: opens its door and switches itself off.
class SetClosedDoor : public lk::Component {
public:
    lk::Ref<::OpenDoor> OpenDoor;

    void OnTriggerEnter(lk::Collider& other) override;
};

// A switch thrown by the interact button or a tap. `idSwitch`: 0 the light switch of
// mini-level 1, 1 a lever whose cable end swings out and back and which resets after 2 s, 2 the
// light switch of mini-level 4; the mesh's slot 1 shows `Openmat` thrown and `Closedmat` idle.
class Switch : public lk::Component {
public:
    lk::Ref<lk::Animator> switchAni;
    int idSwitch = 0;
    lk::Ref<lk::MeshRenderer> mesh;
    lk::MaterialRef Openmat;
    lk::MaterialRef Closedmat;
    lk::Ref<lk::Transform> CanDay;  // the lever's cable end

    void OpenSwitch();
    void UnLockSwitch();
    void ClosedCanGat();

private:
    void SetStateMaterial(const lk::MaterialRef& state);
    lk::Sequence ResetLever();
};

// Entered by the player: `IsOn` turns the main light up and the torch off, otherwise the reverse.
class SetLight : public lk::Component {
public:
    bool IsOn = false;
    lk::Ref<lk::Light> lightMain;

    void OnTriggerEnter(lk::Collider& other) override;
};

// A glass pane of kinematic shards.
class SetBreak : public lk::Component {
public:
    std::vector<lk::Ref<lk::Rigidbody>> bodys;

    void SetBreakGame();  // the shards fall free, each pushed its own way
};
