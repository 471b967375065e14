/*
 * Turns joystick or keyboard axes into a direction along the camera target's axes, adds the climb
 * keys, and moves the character controller by the result each frame.
 */
#include "player/drone/DroneMovement.h"

#include "platform/input/Input.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Reflection.h"

void DroneMovement::Update() {
    if (lk::Input::GetKeyDown(lk::Scancode::Z)) editor = true;  // keyboard testing, stays on
    // Z is read before this check, so it takes effect even while the drone is not being
    // controlled.
    if (!canMove) return;
    float h = 0.f, v = 0.f;
    if (editor) {
        h = lk::Input::GetAxis("Horizontal");
        v = lk::Input::GetAxis("Vertical");
    } else if (const lk::ui::Joystick* stick = joystick.get()) {
        h = stick->Horizontal();
        v = stick->Vertical();
    }
    // World axes serve when no camera target is set.
    glm::vec3 right(1, 0, 0), forward(0, 0, 1);
    if (const lk::GameObject* target = camTarget.get()) {
        right = target->transform().right();
        forward = target->transform().forward();
    }
    // All three components: pushing forward while the camera looks up climbs.
    move = h * right + v * forward;
    // Holding both keys gives 1 - 1 = 0, so they cancel out.
    const float climb = (lk::Input::GetAction("droneUp") ? 1.f : 0.f) -
                        (lk::Input::GetAction("droneDown") ? 1.f : 0.f);
    move.y += climb;
    // Scaling by frame time keeps the pace independent of frame rate: a length of 1 at speed 15
    // moves 0.25 m in 1/60 s.
    if (lk::CharacterController* body = controller.get())
        body->Move(move * speed * lk::Time::deltaTime());
}

LK_REGISTER_COMPONENT(DroneMovement) {
    type.Field("controller", &DroneMovement::controller);
    type.Field("speed", &DroneMovement::speed);
    type.Field("move", &DroneMovement::move);
    type.Field("camTarget", &DroneMovement::camTarget);
    type.Field("editor", &DroneMovement::editor);
    type.Field("canMove", &DroneMovement::canMove);
    type.Field("joystick", &DroneMovement::joystick);
}
