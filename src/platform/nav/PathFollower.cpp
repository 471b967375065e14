#include "platform/nav/PathFollower.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"

namespace lk {

int PathFollower::StartIndex(const WaypointPath& onPath) const {
    const int count = onPath.waypointCount();
    const int along = std::clamp(startPoint, 0, count - 1);
    return direction_ > 0 ? along : count - 1 - along;
}

void PathFollower::StartMove() {
    const WaypointPath* onPath = path.get();
    if (!onPath || onPath->waypointCount() == 0) {
        Log::Warning("PathFollower on " + gameObject().path() + ": no path with waypoints");
        return;
    }
    ++version_;
    ++trip_;
    moving_ = true;
    paused_ = false;
    direction_ = reverse ? -1 : 1;
    target_ = StartIndex(*onPath);
    if (!moveToPath) transform().SetPosition(onPath->WaypointPosition(target_));
}

void PathFollower::Pause() {
    if (!moving_ || paused_) return;
    paused_ = true;
    ++version_;
}

void PathFollower::Resume() {
    if (!moving_ || !paused_) return;
    paused_ = false;
    ++version_;
}

void PathFollower::Stop() {
    moving_ = false;
    paused_ = false;
    ++version_;
    ++trip_;
}

void PathFollower::SetPath(Ref<WaypointPath> newPath) {
    path = newPath;
    Stop();
}

void PathFollower::ResetToStart() {
    Stop();
    const WaypointPath* onPath = path.get();
    if (!onPath || onPath->waypointCount() == 0) return;
    direction_ = reverse ? -1 : 1;
    currentPoint = StartIndex(*onPath);
    transform().SetPosition(onPath->WaypointPosition(currentPoint));
}

void PathFollower::Update() {
    if (!moving_ || paused_) return;
    const float dt = Time::deltaTime();
    if (!(dt > 0)) return;
    const WaypointPath* onPath = path.get();
    if (!onPath || onPath->waypointCount() == 0) {  // the path went away under the trip
        moving_ = false;
        return;
    }
    float travel = std::max(0.0f, speed) * dt;
    const unsigned version = version_;
    // At most one lap per frame, so waypoints lying on top of each other cannot spin for ever.
    for (int arrivals = 0; arrivals <= onPath->waypointCount(); ++arrivals) {
        target_ = std::clamp(target_, 0, onPath->waypointCount() - 1);
        const glm::vec3 at = transform().position();
        const glm::vec3 goal = onPath->WaypointPosition(target_);
        const float gap = glm::distance(at, goal);
        Face(goal - at);
        if (gap > travel) {
            transform().SetPosition(at + (goal - at) * (travel / gap));
            return;
        }
        transform().SetPosition(goal);
        travel -= gap;
        if (!Arrive(*onPath) || version_ != version) return;
    }
}

// Invokes the waypoint's events and picks the next waypoint; false when the trip ends here or a
// handler took it over. A handler that only pauses (or pauses and resumes) the trip leaves it
// heading for the next waypoint, so resuming does not reach this one, and fire it, again.
bool PathFollower::Arrive(const WaypointPath& onPath) {
    const unsigned version = version_;
    const unsigned trip = trip_;
    currentPoint = target_;
    if (target_ < static_cast<int>(onWaypoint.size())) onWaypoint[target_].Invoke();
    if (trip_ != trip) return false;

    const int count = onPath.waypointCount();
    const int last = direction_ > 0 ? count - 1 : 0;
    if (target_ != last) {
        target_ += direction_;
        return version_ == version;
    }
    onPathEnd.Invoke();
    if (trip_ != trip) return false;
    if (loopType == PathLoopType::None || count == 1) {
        moving_ = false;
        paused_ = false;
        return false;
    }
    if (loopType == PathLoopType::Loop) {
        target_ = direction_ > 0 ? 0 : count - 1;
    } else {
        reverse = !reverse;
        direction_ = -direction_;
        target_ += direction_;
    }
    return version_ == version;
}

void PathFollower::Face(glm::vec3 direction) {
    if (!orientToPath || std::hypot(direction.x, direction.z) < 1e-5f) return;
    // Yaw 0 faces +Z and yaw 90 faces +X, so the heading of (x, z) is atan2(x, z).
    transform().SetEulerAngles(glm::vec3(0, glm::degrees(std::atan2(direction.x, direction.z)), 0));
}

}  // namespace lk

using lk::PathFollower;

LK_REGISTER_COMPONENT(PathFollower) {
    type.Field("path", &PathFollower::path);
    type.Field("speed", &PathFollower::speed);
    type.Field("moveToPath", &PathFollower::moveToPath);
    type.Field("startPoint", &PathFollower::startPoint);
    type.Field("reverse", &PathFollower::reverse);
    type.Field("loopType", &PathFollower::loopType);
    type.Field("orientToPath", &PathFollower::orientToPath);
    type.Field("onWaypoint", &PathFollower::onWaypoint);
    type.Field("onPathEnd", &PathFollower::onPathEnd);
    type.Field("currentPoint", &PathFollower::currentPoint);
    type.Method("StartMove", &PathFollower::StartMove);
    type.Method("Pause", &PathFollower::Pause);
    type.Method("Resume", &PathFollower::Resume);
    type.Method("Stop", &PathFollower::Stop);
    type.Method("ChangeSpeed", &PathFollower::ChangeSpeed);
    type.Method("SetPath", &PathFollower::SetPath);
    type.Method("ResetToStart", &PathFollower::ResetToStart);
}
