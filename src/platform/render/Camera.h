#pragma once
// The camera that draws the picture, at its object's pose, looking along its forward (+Z).
// Camera::main() is the one the game sees the world through; its rays are what the view probe
// casts. When a CameraBlender sits on the same object, the blender moves it to the live
// virtual camera and sets its lens.
#include "platform/render/CameraMath.h"
#include "platform/render/EnabledSet.h"

namespace lk {

class World;

class Camera : public InEnabledSet<Camera> {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // In the current world: the enabled camera tagged "MainCamera", else the first enabled one.
    static Camera* main();
    static Camera* MainIn(const World* world);

    CameraView view() const;  // pose, lens and the screen size
    int pixelWidth() const;
    int pixelHeight() const;

    // Screen points in pixels from the bottom-left corner; viewport points 0..1 from there.
    Ray ScreenPointToRay(glm::vec2 screenPoint) const;
    Ray ViewportPointToRay(glm::vec2 viewportPoint) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;  // z: distance in front
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
};

}  // namespace lk
