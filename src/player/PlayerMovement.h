#pragma once
// The player's walking body: a character capsule moved by the on-screen joystick relative to the
// camera target's heading, under gravity, with jumps, a ladder mode, a lift mode and crouching.
//
// Modes: walking (default); lift (`IsElevator`, between "elevator" and "line" volumes); ladder
// (`IsThangDoc`, from a foot volume to a top volume, or until a jump); frozen (`CheckMovePlayer`
// false: nothing at all happens); input-less (`canMove` false: gravity and the free `velocity`
// go on, the joystick is ignored). Crouching (`SetDown`) is independent of them all.
//
// Sections: fields · operations other code calls · frame and triggers · sequences
#include <glm/vec3.hpp>

#include "platform/runtime/Sequence.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace lk {
class Animator;
class CharacterController;
class Collider;
namespace ui {
class Joystick;
}
}  // namespace lk

class PlayerMovement : public lk::Component {
public:
    // ---- fields ----
    lk::Ref<lk::CharacterController> controller;  // its height follows crouching
    float speed = 15.f;                           // metres per second at full joystick deflection
    glm::vec3 move{0.f};                          // this frame's input direction, before `speed`
    float gravity = -30.f;                        // m/s², must be negative
    float jumpHeight = 2.f;                       // metres
    // Free motion every frame: y the vertical speed, x a sideways push from timed sequences.
    glm::vec3 velocity{0.f};
    lk::Ref<lk::GameObject> camTarget;   // its right, forward and up axes steer the walk
    lk::Ref<lk::Transform> groundCheck;  // the foot point of the ground test
    int groundLayer = 1;                 // layer mask (bit per layer) of what counts as ground
    bool isGrounded = false;
    float distance = 0.4f;  // radius of the ground test sphere
    bool editor = false;    // keyboard axes instead of the joystick (the A key switches it on)
    bool canMove = true;    // joystick input moves the body; set on every enable
    bool CheckMovePlayer = true;         // master switch: false freezes everything
    lk::Ref<lk::Animator> ani;           // body and hands, "status" 0 idle / 1 walking
    lk::Ref<lk::Animator> aniDk;         // the hand holding the controller item, "status" as `ani`
    lk::Ref<lk::ui::Joystick> joystick;  // the floating variant
    bool SetDown = false;                // crouched
    bool IsElevator = false;             // lift mode
    bool IsFirst = false;                // the first-walk tutorial step is done
    bool IsThangDoc = false;             // ladder mode
    int idStatus = 0;                    // last "status" sent to the animators
    bool IsMoveUp = false;               // ladder latch, follows ladder mode 0.5 s late

    static constexpr float kStandHeight = 4.24f;
    static constexpr float kCrouchHeight = 2.f;

    // ---- operations other code calls ----
    void Jump();         // leaves the ladder; jumps when grounded
    void StartJumpX2();  // four times the height, grounded or not
    void SetAni(int status);
    void setMove();  // control taken away: joystick back to rest and hidden, idle animation
    // After `time` s: CheckMovePlayer = `pause` (false freezes, true releases), idle animation.
    void SetPausePlayer(bool pause, float time);
    void SetCoillisionPlayer(float time, float vex);  // after `time` s: velocity.x = vex
    void SetVelocity();                               // a sideways push of 2 m/s for 2 s
    void SetThangDoc(bool Status);
    void SetDownUp(bool IsDown);    // crouch (true) or stand up (false) over 0.5 s
    void SetMoveUp(bool isMoveUp);  // after 0.5 s: IsMoveUp = isMoveUp

    // ---- frame and triggers ----
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(lk::Collider& other) override;
    void OnTriggerExit(lk::Collider& other) override;

private:
    void MoveBody(const glm::vec3& motion);
    lk::Sequence JumpRoutine(float takeOffFactor, bool resetsLadderLatch);
    lk::Sequence PausePlayer(bool pause, float time);
    lk::Sequence CoillisionPlayer(float time, float vex);
    lk::Sequence MoveUp(bool isMoveUp);
    lk::Sequence FirstWalk();

    lk::Tween crouch_;
};
