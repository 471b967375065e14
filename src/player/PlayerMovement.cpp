#include "player/PlayerMovement.h"

#include <algorithm>
#include <cmath>

#include "audiovisual/AudioManagers.h"
#include "core/ConstName.h"
#include "interface/UiManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Reflection.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Joystick.h"
#include "player/EventUi.h"

namespace {

constexpr float kLift = 0.1f;           // vertical input of every walking frame, before speed
constexpr float kMaxFallSpeed = 100.f;  // |velocity.y| bound, m/s
constexpr float kLadderLatch = 0.5f;    // seconds IsMoveUp lags behind ladder mode
constexpr float kCrouchTime = 0.5f;
constexpr float kFirstWalkDelay = 1.f;
constexpr float kJumpAnimation = 1.f;  // seconds the idle pose holds after a take-off

// Ladder volumes carry their end in the last character of their name: 0 the foot, 1 the top.
bool LadderEnd(const lk::GameObject& volume, char end) {
    const std::string& name = volume.name();
    return !name.empty() && name.back() == end;
}

}  // namespace

// ---- operations other code calls --------------------------------------------------------------

void PlayerMovement::Jump() {
    IsThangDoc = false;
    if (isGrounded) StartSequence(JumpRoutine(2.f, true));
}

void PlayerMovement::StartJumpX2() {
    StartSequence(JumpRoutine(8.f, false));
}

void PlayerMovement::SetAni(int status) {
    if (status == idStatus) return;
    idStatus = status;
    if (lk::Animator* body = ani.get()) body->SetInteger(ConstName::Status, status);
    // The controller hand walks along only while the HUD shows the controller item held.
    const UiManager* ui = UiManager::ins.get();
    if (lk::Animator* hand = aniDk.get();
        hand && ui && ui->dieuKhien && ui->dieuKhien->activeSelf())
        hand->SetInteger(ConstName::Status, status);
    if (status == 1 && !IsFirst) StartSequence(FirstWalk());
}

void PlayerMovement::setMove() {
    if (lk::ui::Joystick* stick = joystick.get()) stick->ResetInput();
    SetAni(0);
}

void PlayerMovement::SetPausePlayer(bool pause, float time) {
    StartSequence(PausePlayer(pause, time));
}

void PlayerMovement::SetCoillisionPlayer(float time, float vex) {
    StartSequence(CoillisionPlayer(time, vex));
}

void PlayerMovement::SetVelocity() {
    SetCoillisionPlayer(0.f, 2.f);
    SetCoillisionPlayer(2.f, 0.f);
}

void PlayerMovement::SetThangDoc(bool Status) {
    velocity.y = 0.f;
    move.x = 0.f;
    IsThangDoc = Status;
}

void PlayerMovement::SetDownUp(bool IsDown) {
    if (SetDown == IsDown) return;
    SetDown = IsDown;
    const float from = IsDown ? kStandHeight : kCrouchHeight;
    const float to = IsDown ? kCrouchHeight : kStandHeight;
    crouch_.Kill();  // a crouch cut short by standing up: only the newer tween writes the height
    crouch_ = lk::Tweens::FromTo<float>(this, from, to, kCrouchTime, [this](const float& h) {
        if (lk::CharacterController* body = controller.get()) body->height = h;
    });
}

void PlayerMovement::SetMoveUp(bool isMoveUp) {
    StartSequence(MoveUp(isMoveUp));
}

// ---- frame and triggers -----------------------------------------------------------------------

void PlayerMovement::OnEnable() {
    canMove = true;
}

void PlayerMovement::Update() {
    if (!CheckMovePlayer) return;
    if (lk::Input::GetKeyDown(lk::Scancode::A)) editor = true;  // keyboard testing, stays on
    const float dt = lk::Time::deltaTime();
    if (canMove) {
        float h = 0.f, v = 0.f;
        if (editor) {
            h = lk::Input::GetAxis("Horizontal");
            v = lk::Input::GetAxis("Vertical");
        } else if (const lk::ui::Joystick* stick = joystick.get()) {
            h = stick->Horizontal();
            v = stick->Vertical();
        }
        glm::vec3 right(1, 0, 0), forward(0, 0, 1), up(0, 1, 0);
        if (const lk::GameObject* target = camTarget.get()) {
            right = target->transform().right();
            forward = target->transform().forward();
            up = target->transform().up();
        }
        if (IsElevator)
            move = {h * right.x + v * forward.x, h * right.y + v * forward.y, 0.f};
        else if (IsThangDoc)
            move = {0.f, v * up.y, 0.f};
        else
            move = {h * right.x + v * forward.x, kLift, h * right.z + v * forward.z};
        SetAni(h != 0.f || v != 0.f ? 1 : 0);
        MoveBody(move * speed * dt);
        const lk::Transform* foot = groundCheck.get();
        isGrounded = lk::Physics::CheckSphere(foot ? foot->position() : transform().position(),
                                              distance, groundLayer);
    }
    // On the ground the vertical speed is held, not reset: the speed of the landing keeps
    // pressing the capsule down, and walking off a ledge falls on at that speed. (The jump key
    // presses the HUD's Jump button, which calls Jump: it is not read here a second time.)
    if (!isGrounded && !IsThangDoc)
        velocity.y = std::clamp(velocity.y + gravity * dt, -kMaxFallSpeed, kMaxFallSpeed);
    if (!IsThangDoc) MoveBody(velocity * dt);
}

void PlayerMovement::MoveBody(const glm::vec3& motion) {
    if (lk::CharacterController* body = controller.get()) body->Move(motion);
}

void PlayerMovement::OnTriggerEnter(lk::Collider& other) {
    const lk::GameObject& volume = other.gameObject();
    if (volume.CompareTag(ConstName::elevator)) IsElevator = true;
    if (volume.CompareTag(ConstName::line)) IsElevator = false;
    if (volume.CompareTag(ConstName::ThangDoc) && !IsMoveUp && LadderEnd(volume, '0')) {
        SetThangDoc(true);
        SetMoveUp(true);
    }
}

void PlayerMovement::OnTriggerExit(lk::Collider& other) {
    const lk::GameObject& volume = other.gameObject();
    if (volume.CompareTag(ConstName::ThangDoc) && IsMoveUp && LadderEnd(volume, '1')) {
        SetThangDoc(false);
        SetMoveUp(false);
    }
}

// ---- sequences --------------------------------------------------------------------------------

// `takeOffFactor` × −gravity × jumpHeight is the square of the take-off speed: 2 reaches
// jumpHeight, 8 four times as high.
lk::Sequence PlayerMovement::JumpRoutine(float takeOffFactor, bool resetsLadderLatch) {
    SetAni(0);
    if (resetsLadderLatch) IsMoveUp = false;
    if (AudioManagers* audio = AudioManagers::Ins.get()) audio->SetSfx(audio->Jump, 1.f);
    const float squared = -takeOffFactor * gravity * jumpHeight;
    if (squared <= 0.f)
        lk::Log::Warning("PlayerMovement: gravity " + std::to_string(gravity) +
                         " is not negative, a jump has no upward speed");
    velocity.y = std::sqrt(std::max(0.f, squared));
    co_await lk::Wait(kJumpAnimation);
    if (canMove) SetAni(1);  // the next frame corrects it to the real input
}

lk::Sequence PlayerMovement::PausePlayer(bool pause, float time) {
    co_await lk::Wait(time);
    CheckMovePlayer = pause;
    SetAni(0);
}

lk::Sequence PlayerMovement::CoillisionPlayer(float time, float vex) {
    co_await lk::Wait(time);
    velocity.x = vex;
}

lk::Sequence PlayerMovement::MoveUp(bool isMoveUp) {
    co_await lk::Wait(kLadderLatch);
    IsMoveUp = isMoveUp;
}

// Every start of walking before the tutorial step is done starts one of these. After 1 s it
// hands the first walk to the tutorial, IsFirst = EventUi.instance.SetTutorial() (which advances
// the tutorial once however many arrive); that call joins here with the interaction pipeline's
// EventUi, and until then IsFirst stays false.
lk::Sequence PlayerMovement::FirstWalk() {
    co_await lk::Wait(kFirstWalkDelay);
    if (EventUi* events = EventUi::instance.get()) IsFirst = events->SetTutorial();
}

LK_REGISTER_COMPONENT(PlayerMovement) {
    type.Field("controller", &PlayerMovement::controller);
    type.Field("speed", &PlayerMovement::speed);
    type.Field("move", &PlayerMovement::move);
    type.Field("gravity", &PlayerMovement::gravity);
    type.Field("jumpHeight", &PlayerMovement::jumpHeight);
    type.Field("velocity", &PlayerMovement::velocity);
    type.Field("camTarget", &PlayerMovement::camTarget);
    type.Field("groundCheck", &PlayerMovement::groundCheck);
    type.Field("groundLayer", &PlayerMovement::groundLayer);
    type.Field("isGrounded", &PlayerMovement::isGrounded);
    type.Field("distance", &PlayerMovement::distance);
    type.Field("editor", &PlayerMovement::editor);
    type.Field("canMove", &PlayerMovement::canMove);
    type.Field("CheckMovePlayer", &PlayerMovement::CheckMovePlayer);
    type.Field("ani", &PlayerMovement::ani);
    type.Field("aniDk", &PlayerMovement::aniDk);
    type.Field("joystick", &PlayerMovement::joystick);
    type.Field("SetDown", &PlayerMovement::SetDown);
    type.Field("IsElevator", &PlayerMovement::IsElevator);
    type.Field("IsFirst", &PlayerMovement::IsFirst);
    type.Field("IsThangDoc", &PlayerMovement::IsThangDoc);
    type.Field("idStatus", &PlayerMovement::idStatus);
    type.Field("IsMoveUp", &PlayerMovement::IsMoveUp);
    type.Method("Jump", &PlayerMovement::Jump);
    type.Method("StartJumpX2", &PlayerMovement::StartJumpX2);
    type.Method("SetAni", &PlayerMovement::SetAni);
    type.Method("setMove", &PlayerMovement::setMove);
    type.Method("SetPausePlayer", &PlayerMovement::SetPausePlayer);
    type.Method("SetCoillisionPlayer", &PlayerMovement::SetCoillisionPlayer);
    type.Method("SetVelocity", &PlayerMovement::SetVelocity);
    type.Method("SetThangDoc", &PlayerMovement::SetThangDoc);
    type.Method("SetDownUp", &PlayerMovement::SetDownUp);
    type.Method("SetMoveUp", &PlayerMovement::SetMoveUp);
}
