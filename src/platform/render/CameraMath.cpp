/*
 * Turns a camera's position, rotation, field of view, clip planes and viewport into matrices,
 * picking rays and culling planes. The functions keep no state. Screen points are scaled to
 * viewport points before they become rays, and the culling planes are read off the product of the
 * projection and view matrices. The matrices clamp the lens values, while the ray and point
 * conversions read the camera's fields as given.
 */
#include "platform/render/CameraMath.h"

#include <algorithm>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace lk {

namespace {

float Aspect(const CameraView& camera) {
    return camera.viewport.y > 0
               ? static_cast<float>(camera.viewport.x) / static_cast<float>(camera.viewport.y)
               : 1.0f;
}

}  // namespace

glm::mat4 ViewMatrix(const CameraView& camera) {
    const glm::mat4 world =
        glm::translate(glm::mat4(1.0f), camera.position) * glm::mat4_cast(camera.rotation);
    return glm::inverse(world);
}

glm::mat4 ProjectionMatrix(const CameraView& camera) {
    // Keeps near above zero and far beyond near, so the depth terms never divide by zero: near 0
    // and far 0 become 0.0001 and 0.0001001.
    const float nearClip = std::max(camera.nearClip, 1e-4f);
    const float farClip = std::max(camera.farClip, nearClip * 1.001f);
    const float fov = glm::clamp(camera.fieldOfView, 0.1f, 179.0f);
    return glm::perspectiveLH_NO(glm::radians(fov), Aspect(camera), nearClip, farClip);
}

Ray ViewportPointToRay(const CameraView& camera, glm::vec2 viewportPoint) {
    // The point on the near plane, in camera space, then moved to the world.
    const float halfHeight = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    // At 90 degrees and a square viewport, the point (1, 0.5) gives (1, 0, 1).
    const glm::vec3 local{(viewportPoint.x * 2.0f - 1.0f) * halfHeight * Aspect(camera),
                          (viewportPoint.y * 2.0f - 1.0f) * halfHeight, 1.0f};
    Ray ray;
    ray.direction = glm::normalize(camera.rotation * local);
    // Scales the vector before normalising, so the origin's depth is exactly nearClip, also off
    // centre.
    ray.origin = camera.position + camera.rotation * (local * camera.nearClip);
    return ray;
}

Ray ScreenPointToRay(const CameraView& camera, glm::vec2 screenPoint) {
    const glm::vec2 size = glm::max(glm::vec2(camera.viewport), glm::vec2(1.0f));
    return ViewportPointToRay(camera, screenPoint / size);
}

glm::vec3 WorldToViewportPoint(const CameraView& camera, const glm::vec3& world) {
    const glm::vec3 local = glm::inverse(camera.rotation) * (world - camera.position);
    const float halfHeight = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const float depth = local.z;
    if (std::abs(depth) < 1e-6f) return {0.5f, 0.5f, 0.0f};
    // A negative depth flips both signs, so points behind the camera come out mirrored; check z
    // first.
    const glm::vec2 ndc{local.x / (depth * halfHeight * Aspect(camera)),
                        local.y / (depth * halfHeight)};
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, depth};
}

// Planes from the rows of projection × view (Gribb and Hartmann), for OpenGL's -1..1 depth.
Frustum ViewFrustum(const CameraView& camera) {
    const glm::mat4 m = ProjectionMatrix(camera) * ViewMatrix(camera);
    // glm indexes columns first, so a row is gathered across all four.
    auto row = [&m](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    Frustum frustum;
    for (int axis = 0; axis < 3; ++axis) {
        frustum.planes[2 * axis] = row(3) + row(axis);
        frustum.planes[2 * axis + 1] = row(3) - row(axis);
    }
    return frustum;
}

bool Frustum::Intersects(const Bounds& box) const {
    const glm::vec3 center = box.center();
    const glm::vec3 extents = box.extents();
    for (const glm::vec4& plane : planes) {
        const glm::vec3 normal(plane);
        // The planes are not unit length, but reach and distance scale alike, so the comparison
        // holds.
        const float reach = glm::dot(glm::abs(normal), extents);
        if (glm::dot(normal, center) + plane.w < -reach) return false;
    }
    return true;
}

}  // namespace lk
