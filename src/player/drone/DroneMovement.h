#pragma once
// The drone's flying body: a character capsule moved in three dimensions along its camera
// target's right and forward axes, by the same on-screen joystick the player walks with (or the
// keyboard axes once Z has been pressed), without gravity: it hovers where it stops. On a
// desktop the `droneUp` and `droneDown` keys climb and sink straight up and down.
#include <glm/vec3.hpp>

#include "platform/physics/CharacterController.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Joystick.h"

class DroneMovement : public lk::Component {
public:
    lk::Ref<lk::CharacterController> controller;
    float speed = 15.f;                 // metres per second at full deflection
    glm::vec3 move{0.f};                // this frame's direction, before `speed`
    lk::Ref<lk::GameObject> camTarget;  // its right and forward axes give the flying directions
    bool editor = false;                // keyboard axes instead of the joystick (Z switches it on)
    bool canMove = false;               // the drone is being controlled (EventUi's mode switch)
    lk::Ref<lk::ui::Joystick> joystick;

    void Update() override;
};
