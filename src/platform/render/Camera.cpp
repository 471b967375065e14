/*
 * Picks the main camera of a world and converts points and rays between screen, viewport and
 * world. Each conversion takes a fresh view() snapshot of pose, lens and screen size and hands it
 * to the free functions of the same name, so a moved camera or resized screen counts from the next
 * call.
 */
#include "platform/render/Camera.h"

#include "platform/render/EnabledSet.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace lk {

Camera* Camera::main() {
    return MainIn(World::CurrentOrNull());
}

Camera* Camera::MainIn(const World* world) {
    const std::vector<Camera*> cameras = EnabledSet<Camera>::In(world);
    for (Camera* c : cameras) {
        // With several tagged cameras, the first in the set's order wins.
        if (c->gameObject().CompareTag("MainCamera")) return c;
    }
    return cameras.empty() ? nullptr : cameras.front();
}

CameraView Camera::view() const {
    CameraView v;
    v.position = transform().position();
    v.rotation = transform().rotation();
    v.fieldOfView = fieldOfView;
    v.nearClip = nearClipPlane;
    v.farClip = farClipPlane;
    v.viewport = Screen::size();
    return v;
}

int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint) const {
    return lk::ScreenPointToRay(view(), screenPoint);
}

Ray Camera::ViewportPointToRay(glm::vec2 viewportPoint) const {
    return lk::ViewportPointToRay(view(), viewportPoint);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    return lk::WorldToViewportPoint(view(), world);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    // Only x and y are scaled to pixels; z stays a distance. On a 1920 pixel wide screen, viewport
    // x 0.25 becomes 480.
    return {v.x * Screen::width(), v.y * Screen::height(), v.z};
}

LK_REGISTER_COMPONENT(Camera) {
    type.Field("fieldOfView", &Camera::fieldOfView);
    type.Field("nearClipPlane", &Camera::nearClipPlane);
    type.Field("farClipPlane", &Camera::farClipPlane);
}

}  // namespace lk
