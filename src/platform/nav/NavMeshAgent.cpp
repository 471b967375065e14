/*
 * Ties a scene object to an agent in the world's Navigation, addressed by id_. The public methods
 * look that Navigation up on each call and fall back to false, zero or no action without it.
 * Around a simulation step, BeforeStep passes changed parameters and outside moves in, and
 * AfterStep copies position and heading back out. placedAt_ links the two: it records the last
 * position exchanged, so a later difference shows that other code moved the object.
 */
#include "platform/nav/NavMeshAgent.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"

namespace lk {
namespace {
// Farther than this from where the agent last put it, its object was moved by other code.
constexpr float kMovedElsewhere = 1e-3f;
// Slower than this (horizontally) an agent keeps its heading.
constexpr float kTurningSpeed = 0.1f;
}  // namespace

NavAgentParams NavMeshAgent::params() const {
    return {radius, height, speed, acceleration, stoppingDistance};
}

Navigation* NavMeshAgent::navigation() const {
    // An unset id_ means there is no agent to ask about, so the methods built on this lookup take
    // their fallback without touching the system.
    NavigationSystem* system = id_ ? NavigationSystem::Of(world()) : nullptr;
    return system ? &system->navigation() : nullptr;
}

bool NavMeshAgent::SetDestination(glm::vec3 destination) {
    Navigation* nav = navigation();
    return nav && nav->SetDestination(id_, destination);
}

void NavMeshAgent::ResetPath() {
    if (Navigation* nav = navigation()) nav->ResetPath(id_);
}

void NavMeshAgent::SetStopped(bool stopped) {
    if (Navigation* nav = navigation()) nav->SetStopped(id_, stopped);
}

bool NavMeshAgent::isStopped() const {
    const Navigation* nav = navigation();
    return nav && nav->isStopped(id_);
}

bool NavMeshAgent::Warp(glm::vec3 position) {
    Navigation* nav = navigation();
    if (!nav || !nav->Warp(id_, position)) return false;
    // The object goes to where the navigation put the agent, which may differ from the requested
    // position. Recording it in placedAt_ keeps the next BeforeStep from taking this for an
    // outside move and warping again.
    transform().SetPosition(nav->position(id_));
    placedAt_ = transform().position();
    return true;
}

bool NavMeshAgent::hasPath() const {
    const Navigation* nav = navigation();
    return nav && nav->hasDestination(id_);
}

bool NavMeshAgent::pathPending() const {
    const Navigation* nav = navigation();
    return nav && nav->pathPending(id_);
}

glm::vec3 NavMeshAgent::destination() const {
    const Navigation* nav = navigation();
    return nav ? nav->destination(id_) : glm::vec3(0.0f);
}

float NavMeshAgent::remainingDistance() const {
    const Navigation* nav = navigation();
    return nav ? nav->remainingDistance(id_) : 0.0f;
}

bool NavMeshAgent::isOnNavMesh() const {
    const Navigation* nav = navigation();
    return nav && nav->isOnMesh(id_);
}

glm::vec3 NavMeshAgent::velocity() const {
    const Navigation* nav = navigation();
    return nav ? nav->velocity(id_) : glm::vec3(0.0f);
}

void NavMeshAgent::SetVelocity(glm::vec3 velocity) {
    if (Navigation* nav = navigation()) nav->SetVelocity(id_, velocity);
}

void NavMeshAgent::BeforeStep(Navigation& nav) {
    const NavAgentParams now = params();
    // Parameters are compared as a whole with the last set sent, so plain field writes need no
    // setter and unchanged ones cost no call.
    if (now != pushed_) {
        nav.SetAgentParams(id_, now);
        pushed_ = now;
    }
    const glm::vec3 at = transform().position();
    if (glm::distance(at, placedAt_) > kMovedElsewhere) {
        const bool hadPath = nav.hasDestination(id_);
        // The goal is read before Warp, because warping drops the path and the destination with
        // it.
        const glm::vec3 goal = nav.destination(id_);
        nav.Warp(id_, at);
        if (hadPath) nav.SetDestination(id_, goal);
        // Updated whatever Warp returned, so one outside move is handled once.
        placedAt_ = at;
    }
}

void NavMeshAgent::AfterStep(Navigation& nav, float dt) {
    if (!nav.isOnMesh(id_)) return;
    transform().SetPosition(nav.position(id_));
    // Read back from the transform instead of reusing the navigation's value, so BeforeStep
    // compares like with like even if setting and getting the position rounds it slightly.
    placedAt_ = transform().position();

    const glm::vec3 v = nav.velocity(id_);
    if (std::hypot(v.x, v.z) < kTurningSpeed) return;
    // Yaw 0 faces +Z and yaw 90 faces +X, so the heading of (x, z) is atan2(x, z).
    const float heading = glm::degrees(std::atan2(v.x, v.z));
    const float yaw = transform().eulerAngles().y;
    // From yaw 350 to heading 10 the plain difference is -340, and remainder makes it +20. At 120
    // deg/s and a 0.02 s step the turn is then clamped to 2.4, giving yaw 352.4.
    const float turn = std::remainder(heading - yaw, 360.0f);  // shortest way round
    // A negative angularSpeed counts as zero, which also keeps the lower bound given to clamp from
    // exceeding the upper one.
    const float maxTurn = std::max(0.0f, angularSpeed) * dt;
    transform().SetEulerAngles(glm::vec3(0.0f, yaw + std::clamp(turn, -maxTurn, maxTurn), 0.0f));
}

}  // namespace lk

using lk::NavMeshAgent;

LK_REGISTER_COMPONENT(NavMeshAgent) {
    type.Field("speed", &NavMeshAgent::speed);
    type.Field("angularSpeed", &NavMeshAgent::angularSpeed);
    type.Field("acceleration", &NavMeshAgent::acceleration);
    type.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    type.Field("radius", &NavMeshAgent::radius);
    type.Field("height", &NavMeshAgent::height);
    type.Method("SetDestination", &NavMeshAgent::SetDestination);
    type.Method("ResetPath", &NavMeshAgent::ResetPath);
    type.Method("SetStopped", &NavMeshAgent::SetStopped);
    type.Method("Warp", &NavMeshAgent::Warp);
}
