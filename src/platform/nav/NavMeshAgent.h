#pragma once
// Walks its object over the navigation meshes of the world's NavigationSystem: give it a
// destination and, step by step, it moves the object's position along the path and turns it
// (yaw only) toward where it is going. Fields may be changed at any time; they take effect at the
// next step (once a frame, NavigationSystem).
//
// While the component is disabled the object is not an agent at all: it has no path, and queries
// read as zero. Enabled again, it stands wherever its object is. An object moved by other code
// is taken to its new place (keeping its destination).
#include <glm/glm.hpp>

#include "platform/nav/Navigation.h"
#include "platform/nav/NavigationSystem.h"

namespace lk {

class NavigationSystem;

class NavMeshAgent : public InNavigation<NavMeshAgent> {
public:
    static constexpr const char* kWithoutNavigation = "the agent stands still";

    float speed = 3.5f;             // m/s
    float angularSpeed = 120.0f;    // deg/s of turning toward the direction of travel
    float acceleration = 8.0f;      // m/s², speeding up and braking
    float stoppingDistance = 0.0f;  // it brakes to stand this far (along the path) from the goal
    float radius = 0.5f;
    float height = 2.0f;

    // Plans a path to the mesh point nearest `destination`; false (nothing changes) when there
    // is none near it, or the agent is disabled or off the mesh.
    bool SetDestination(glm::vec3 destination);
    void ResetPath();
    // Stopped, it brakes and stands but keeps its path; unstopped it walks on along it.
    void SetStopped(bool stopped);
    bool isStopped() const;
    // Puts the agent (and its object) on the mesh point nearest `position` at once, dropping
    // its path; false when there is no mesh there.
    bool Warp(glm::vec3 position);

    bool hasPath() const;
    bool pathPending() const;
    glm::vec3 destination() const;
    // Path length still to walk (the straight line while planning); 0 without a destination.
    float remainingDistance() const;
    bool isOnNavMesh() const;
    glm::vec3 velocity() const;
    void SetVelocity(glm::vec3 velocity);

private:
    friend class NavigationSystem;
    NavAgentParams params() const;
    Navigation* navigation() const;
    void BeforeStep(Navigation& navigation);
    void AfterStep(Navigation& navigation, float dt);

    NavAgentId id_;
    NavAgentParams pushed_;
    glm::vec3 placedAt_{0.0f};  // where this component last put its object
};

}  // namespace lk
