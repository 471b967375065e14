/*
 * Poses the held wire anew each frame from a ray through the pointer. SetDay starts a drag, Update
 * passes the wall hit to Stretch, and PauseDay or Drop ends it. Day is the whole state: while it
 * is null, Update does nothing.
 */
#include "levels/maps/DayDienMap1.h"

#include <cmath>
#include <optional>

#include "core/ConstName.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Reflection.h"

namespace {

constexpr float kReach = 6.f;
constexpr float kDegrees = 57.29578f;
constexpr float kRestDepth = 0.2f;  // a wire's own length at rest (local z scale)
constexpr float kThickness = 0.4f;

// Where the primary pointer (the left mouse button unless the mouse looks, or the first
// finger) is held down this frame.
std::optional<glm::vec2> PrimaryPointerHeld() {
    // A held first finger wins over the mouse; one that ended this frame counts as released.
    for (const lk::Touch& touch : lk::Input::touches())
        if (touch.fingerId == 0 && touch.phase != lk::TouchPhase::Ended) return touch.position;
    if (!lk::Input::mouseCaptured() && lk::Input::GetMouseButton(lk::MouseButton::Left))
        return lk::Input::mousePosition();
    return std::nullopt;
}

}  // namespace

void DayDienMap1::SetDay(lk::Ref<lk::Transform> day, lk::Ref<lk::Transform> chil) {
    Day = day;
    Chil = chil;
}

void DayDienMap1::Update() {
    if (!Day) return;
    const std::optional<glm::vec2> pointer = PrimaryPointerHeld();
    if (!pointer) {
        PauseDay();
        return;
    }
    lk::Camera* camera = lk::Camera::main();
    if (!camera) return;
    const lk::Ray ray = camera->ViewportPointToRay(*pointer / glm::vec2(lk::Screen::size()));
    const int wall = lk::Layers::Mask({ConstName::WallLayer});
    // A ray that misses the wall leaves the wire held in its last pose.
    if (lk::Physics::Raycast(ray.origin, ray.direction, hit, kReach, wall)) Stretch(hit.point);
}

void DayDienMap1::Stretch(const glm::vec3& point) {
    lk::Transform* day = Day.get();
    if (!day) return;
    const glm::vec3 origin = day->position();
    const glm::vec3 d = glm::normalize(point - origin);
    const float pitch = std::atan2(d.z, d.y) * kDegrees;
    const float yaw = std::atan2(d.z, d.x) * kDegrees;
    // The length is measured across the panel (z and y) only.
    const float length =
        0.5f * glm::length(glm::vec2(point.z, point.y) - glm::vec2(origin.z, origin.y));
    day->SetLocalScale({kThickness, kThickness, length});
    // Cancels the parent's stretch in the child. A point 0.8 away in z and 0.6 in y gives length
    // 0.5, so the child gets 0.2 / 0.5 = 0.4 and the product stays 0.2.
    if (lk::Transform* chil = Chil.get())
        chil->SetLocalScale({1.f, 1.f, length > 0.f ? 1.f / (length / kRestDepth) : 1.f});
    // A direction straight along -z gives pitch -90 + 90 = 0 and yaw -90, the same angles as the
    // rest pose.
    day->SetLocalEulerAngles({pitch + 90.f, yaw, 0.f});
}

void DayDienMap1::PauseDay() {
    if (lk::Transform* day = Day.get()) {
        day->SetLocalScale({kThickness, kThickness, kRestDepth});
        day->SetLocalEulerAngles({0.f, -90.f, 0.f});
    }
    if (lk::Transform* chil = Chil.get()) chil->SetLocalScale({1.f, 1.f, 1.f});
    Day = nullptr;
    Chil = nullptr;
}

// With Day null the next Update returns before its release check, so lifting the pointer no longer
// runs PauseDay.
void DayDienMap1::Drop() {
    Day = nullptr;
    Chil = nullptr;
}

LK_REGISTER_COMPONENT(DayManager) {
    type.Field("chil", &DayManager::chil);
}

LK_REGISTER_COMPONENT(DayDienMap1) {
    type.Field("Day", &DayDienMap1::Day);
    type.Field("Chil", &DayDienMap1::Chil);
    type.Method("PauseDay", &DayDienMap1::PauseDay);
}
