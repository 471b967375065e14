#pragma once
// Camera matrices and rays. Left-handed: the camera looks along its +Z, +X is to the right of
// the picture and +Y up. Viewport points run from (0, 0) at the bottom-left of the picture to
// (1, 1) at the top-right; screen points are pixels with the same origin (y up).
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/RenderFrame.h"

namespace lk {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

glm::mat4 ViewMatrix(const CameraView& camera);
// OpenGL clip space (depth -1..1); the aspect ratio comes from the camera's viewport.
glm::mat4 ProjectionMatrix(const CameraView& camera);

// A ray from the near clip plane through a viewport point, along the view.
Ray ViewportPointToRay(const CameraView& camera, glm::vec2 viewportPoint);
Ray ScreenPointToRay(const CameraView& camera, glm::vec2 screenPoint);

// The six planes of what the camera sees, to leave out of a frame what lies outside.
struct Frustum {
    glm::vec4 planes[6];  // xyz inward normal, w offset: inside where dot(n, p) + w >= 0
    // False only when the box lies wholly outside one plane (a box near a corner may pass).
    bool Intersects(const Bounds& box) const;
};
Frustum ViewFrustum(const CameraView& camera);

// Viewport x, y of a world point, and z its distance in front of the camera (negative behind).
glm::vec3 WorldToViewportPoint(const CameraView& camera, const glm::vec3& world);

}  // namespace lk
