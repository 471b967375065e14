/*
 * Turns anchors, pivot and size into a rectangle plus a matrix from local units to screen pixels.
 * Place appends an element's own transform to its parent's matrix, so parents have to be placed
 * before their children. The result is stored through SetPlacement, and the screen queries read
 * that stored copy: a changed field shows in them only after the next layout pass.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"

namespace lk::ui {

namespace {
// The highest pass number recorded so far, shared by all rectangles.
uint64_t gLatestPass = 0;

glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) {
    const glm::vec3 r = m * glm::vec3(p, 1.0f);
    return {r.x, r.y};
}
}  // namespace

void RectTransform::PlaceIn(const Placement& parent, glm::vec2& pivotPosition,
                            glm::vec2& size) const {
    // With a parent of min (0,0) and size (1280,720), both anchors at (0.5,0.5) and sizeDelta
    // (100,100), low and high are both (640,360), so the size is (100,100).
    const glm::vec2 low = parent.min + anchorMin * parent.size;
    const glm::vec2 high = parent.min + anchorMax * parent.size;
    size = high - low + sizeDelta;
    pivotPosition = low + (high - low) * pivot + anchoredPosition;
}

Placement RectTransform::Place(const Placement& parent) const {
    glm::vec2 pivotPosition, size;
    PlaceIn(parent, pivotPosition, size);
    // The Transform's rotation about Z and its scale, about the pivot.
    const glm::vec3 right = transform().localRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    const float angle = std::atan2(right.y, right.x);
    const glm::vec3 scale = transform().localScale();
    const float c = std::cos(angle), s = std::sin(angle);
    glm::mat3 local(1.0f);
    // The columns are the turned and scaled axes, then the pivot's position, so local (0,0) is the
    // pivot.
    local[0] = glm::vec3(c * scale.x, s * scale.x, 0.0f);
    local[1] = glm::vec3(-s * scale.y, c * scale.y, 0.0f);
    local[2] = glm::vec3(pivotPosition, 1.0f);
    // Pivot (0.5,0.5) with size (100,40) puts the bottom-left corner at (-50,-20).
    return {parent.toScreen * local, -pivot * size, size};
}

bool RectTransform::laidOut() const {
    return pass_ != 0 && pass_ == gLatestPass;
}

ScreenRect RectTransform::screenRect() const {
    return ScreenBounds(placement_);
}

glm::vec2 RectTransform::LocalToScreen(glm::vec2 local) const {
    return Apply(placement_.toScreen, local);
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screen) const {
    return Apply(glm::inverse(placement_.toScreen), screen);
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
    return PlacementContains(placement_, screen);
}

void SetPlacement(RectTransform& rect, const Placement& placement, uint64_t pass) {
    rect.placement_ = placement;
    rect.pass_ = pass;
    gLatestPass = std::max(gLatestPass, pass);
}

uint64_t LatestLayoutPass() {
    return gLatestPass;
}

ScreenRect ScreenBounds(const Placement& p) {
    const glm::vec2 corners[4] = {p.min, p.min + glm::vec2(p.size.x, 0.0f),
                                  p.min + glm::vec2(0.0f, p.size.y), p.min + p.size};
    // Starts from a real corner; starting from zero would stretch the bounds to the screen's
    // origin.
    ScreenRect r{Apply(p.toScreen, corners[0]), Apply(p.toScreen, corners[0])};
    for (const glm::vec2& c : corners) {
        const glm::vec2 s = Apply(p.toScreen, c);
        r.min = glm::min(r.min, s);
        r.max = glm::max(r.max, s);
    }
    return r;
}

bool PlacementContains(const Placement& p, glm::vec2 screenPoint) {
    if (std::abs(glm::determinant(p.toScreen)) < 1e-12f) return false;  // scaled to nothing
    // Testing in local space keeps the answer exact for a rotated rectangle; its edges count as
    // inside.
    const glm::vec2 local = Apply(glm::inverse(p.toScreen), screenPoint);
    return local.x >= p.min.x && local.x <= p.min.x + p.size.x && local.y >= p.min.y &&
           local.y <= p.min.y + p.size.y;
}

LK_REGISTER_COMPONENT(RectTransform) {
    type.Field("anchorMin", &RectTransform::anchorMin);
    type.Field("anchorMax", &RectTransform::anchorMax);
    type.Field("pivot", &RectTransform::pivot);
    type.Field("anchoredPosition", &RectTransform::anchoredPosition);
    type.Field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace lk::ui
