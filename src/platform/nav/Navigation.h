#pragma once
// The live navigation of a world: the baked meshes in use (one Detour tile each, so maps come and
// go without rebaking the others), nearest-point and path queries over all of them, and a
// DetourCrowd of agents walking on them.
//
// Meshes and agents are named by ids of id tables (platform/core/IdTable.h): an id of something
// removed is stale and every call with it does nothing (getters return zero values). Distances in
// metres, speeds in m/s, times in seconds. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/IdTable.h"

#include "platform/nav/NavMeshData.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;

namespace lk {

struct NavMeshTag;
struct NavAgentTag;
using NavMeshId = TableId<NavMeshTag>;
using NavAgentId = TableId<NavAgentTag>;

struct NavMeshHit {
    glm::vec3 position{0.0f};  // the nearest point on a mesh; (0, 0, 0) when none was found
    float distance = 0.0f;     // from the sampled point to `position`
    bool hit = false;
};

enum class NavPathStatus { Complete, Partial, Invalid };

struct NavAgentParams {
    float radius = 0.5f;            // kept from walls and other agents [> 0]
    float height = 2.0f;            // [> 0]
    float speed = 3.5f;             // top speed along the path [>= 0]
    float acceleration = 8.0f;      // m/s², also the braking [>= 0]
    float stoppingDistance = 0.0f;  // brakes to stand this far (along its path) from the goal
    bool operator==(const NavAgentParams&) const = default;
};

class Navigation {
public:
    // Room for this many agents at once; AddAgent beyond it fails with an error line.
    static constexpr int kMaxAgents = 256;
    // Meshes in use at once (maps loaded together).
    static constexpr int kMaxMeshes = 32;

    Navigation();
    ~Navigation();
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    // ---- meshes ----
    NavMeshId AddMesh(const NavMeshData& data);  // an empty id (and an error line) on failure
    void RemoveMesh(NavMeshId id);
    bool HasMesh(NavMeshId id) const;
    int meshCount() const;

    // ---- queries over every mesh ----
    // The nearest mesh point within `maxDistance` of `point` (straight-line distance).
    NavMeshHit SamplePosition(glm::vec3 point, float maxDistance) const;
    // Corners of the shortest path from the mesh point nearest `from` to the one nearest `to`
    // (each searched within a few metres); Partial when `to` cannot be reached and the path
    // ends at the reachable point closest to it.
    NavPathStatus CalculatePath(glm::vec3 from, glm::vec3 to,
                                std::vector<glm::vec3>* corners) const;

    // ---- agents ----
    // An agent stands at `position`, placed on the nearest mesh point within 2 m across and
    // 1.5 m up or down; with no mesh there it is off the mesh and stands still until a mesh
    // added or found under it by an Update takes it.
    NavAgentId AddAgent(glm::vec3 position, const NavAgentParams& params);
    void RemoveAgent(NavAgentId id);
    bool HasAgent(NavAgentId id) const;
    int agentCount() const;

    void SetAgentParams(NavAgentId id, const NavAgentParams& params);
    NavAgentParams agentParams(NavAgentId id) const;
    // Plans a path to the mesh point nearest `destination` (searched within a few metres);
    // false, and nothing changes, when there is none or the agent is off the mesh.
    bool SetDestination(NavAgentId id, glm::vec3 destination);
    void ResetPath(NavAgentId id);  // forgets the destination; the agent brakes to a stop
    // A stopped agent brakes and stands but keeps its path; unstopping walks on along it.
    void SetStopped(NavAgentId id, bool stopped);
    bool isStopped(NavAgentId id) const;
    // Moves the agent to the mesh point nearest `position` at once, dropping its path.
    bool Warp(NavAgentId id, glm::vec3 position);

    bool hasDestination(NavAgentId id) const;
    glm::vec3 destination(NavAgentId id) const;  // the snapped destination
    // Still planning: the path to the latest destination is not known yet.
    bool pathPending(NavAgentId id) const;
    // Length of the path still to walk; the straight line while the path is pending; 0 without
    // a destination, and 0 within 5 cm of the path's end (an agent stops there).
    float remainingDistance(NavAgentId id) const;
    bool isOnMesh(NavAgentId id) const;
    glm::vec3 position(NavAgentId id) const;
    glm::vec3 velocity(NavAgentId id) const;
    // Replaces the current velocity; the agent steers on from it within its acceleration.
    void SetVelocity(NavAgentId id, glm::vec3 velocity);

    // Steps every agent by `dt` seconds.
    void Update(float dt);

private:
    struct MeshSlot;
    struct AgentSlot;

    AgentSlot* Agent(NavAgentId id);
    const AgentSlot* Agent(NavAgentId id) const;
    bool Plan(AgentSlot& agent, glm::vec3 destination);
    void Place(AgentSlot& agent, glm::vec3 position);
    void PlaceIfStranded(AgentSlot& agent);
    bool FollowsCorridor(const AgentSlot& agent) const;
    glm::vec3 PathEnd(const AgentSlot& agent) const;
    float PathDistance(const AgentSlot& agent) const;
    float CachedRemaining(const AgentSlot& agent) const;
    float GoalSpeedLimit(const AgentSlot& agent) const;
    void PushParams(AgentSlot& agent);

    std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> mesh_;
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query_;
    std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd_;
    IdTable<NavMeshId, MeshSlot> meshes_;
    IdTable<NavAgentId, AgentSlot> agents_;
};

}  // namespace lk
